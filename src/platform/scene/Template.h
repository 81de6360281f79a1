#pragma once

#include <functional>
#include <string>
#include <utility>

namespace platform {

class GameObject;

// An object template: a builder that fills a fresh root object with components and children.
// Cloning runs the builder, places the root, and only then runs the hierarchy's creation steps,
// so the builder can wire references freely.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool IsSet() const { return static_cast<bool>(build_); }
    explicit operator bool() const { return IsSet(); }
    void Build(GameObject& root) const {
        if (build_) {
            build_(root);
        }
    }

private:
    std::string name_;
    Builder build_;
};

}  // namespace platform
