#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

// An argument outside the values an operation accepts; names the parameter and the value.
class ArgumentOutOfRange : public std::out_of_range {
public:
    ArgumentOutOfRange(std::string parameter, long long value)
        : std::out_of_range("argument '" + parameter +
                            "' is out of range: " + std::to_string(value)),
          parameter_(std::move(parameter)),
          value_(value) {}

    [[nodiscard]] const std::string& parameter() const { return parameter_; }
    [[nodiscard]] long long value() const { return value_; }

private:
    std::string parameter_;
    long long value_;
};

// A reference the scene should have set is empty: a fault in the level's builder, raised when the
// scene's build ends (see platform::Required) or by the step that needed it.
class MissingReference : public std::logic_error {
public:
    explicit MissingReference(const std::string& what) : std::logic_error(what) {}
};

}  // namespace platform
