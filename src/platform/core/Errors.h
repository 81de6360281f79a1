#pragma once

#include <stdexcept>
#include <string>

#include "platform/core/Object.h"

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

// A reference the scene should have set is empty: a fault in the level, reported as an error of
// the step that needed it.
class MissingReference : public std::logic_error {
public:
    explicit MissingReference(const std::string& what) : std::logic_error(what) {}
};

// The target of a reference the scene must set, or MissingReference naming it.
template <class T>
T& Required(const Handle<T>& handle, const char* owner, const char* field) {
    T* target = handle.get();
    if (target == nullptr) {
        throw MissingReference(std::string(owner) + "." + field + " is not set");
    }
    return *target;
}

}  // namespace platform
