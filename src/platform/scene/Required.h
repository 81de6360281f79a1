#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Object.h"
#include "platform/scene/Template.h"

namespace platform {

class Component;

namespace detail {

// A reference a component cannot work without, as the scene's check sees it. It enrols with the
// component being made, so it must be a member of one.
class RequiredSlot {
public:
    RequiredSlot(const RequiredSlot&) = delete;
    RequiredSlot& operator=(const RequiredSlot&) = delete;

    [[nodiscard]] const char* name() const { return name_; }
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    // "<Type>.<name> is not set", how MissingReference names it
    [[nodiscard]] std::string Missing() const;

protected:
    explicit RequiredSlot(const char* name);
    ~RequiredSlot() = default;
    // Raises MissingReference naming it.
    [[noreturn]] void ThrowMissing() const;

private:
    const char* name_;
    const Component* owner_;
};

}  // namespace detail

// A reference its component cannot work without: a Handle that carries its own name,
//
//     platform::Required<Inventory> _inventory{"_inventory"};
//
// Set it like a Handle, in the builder. When the construction scope the component was made in
// closes, before any creation step runs, the scene raises MissingReference for the first one left
// empty ("PlayerData._inventory is not set") and makes nothing of that build. So a component can
// rely on its required references from OnCreate on; a target that may be destroyed while the
// component lives (one on another object) still has to be tested, as with any Handle. Reaching
// through an empty one (`->`, `*`) raises the same MissingReference instead of reading null.
template <class T>
class Required : public Handle<T>, private detail::RequiredSlot {
public:
    explicit Required(const char* name) : RequiredSlot(name) {}

    T* operator->() const { return Target(); }
    T& operator*() const { return *Target(); }

    Required& operator=(const Required& other) {
        Handle<T>::operator=(other);
        return *this;
    }
    Required& operator=(const Handle<T>& target) {
        Handle<T>::operator=(target);
        return *this;
    }
    Required& operator=(T* target) {
        Handle<T>::operator=(Handle<T>(target));
        return *this;
    }
    Required& operator=(std::nullptr_t) {
        Handle<T>::Reset();
        return *this;
    }

    using RequiredSlot::name;

private:
    [[nodiscard]] bool IsEmpty() const override { return !*this; }
    [[nodiscard]] T* Target() const {
        T* target = this->get();
        if (target == nullptr) {
            ThrowMissing();
        }
        return target;
    }
};

// A template its component cannot work without (a gun's bullet, a spawner's monster).
template <>
class Required<Template> : public Template, private detail::RequiredSlot {
public:
    explicit Required(const char* name) : RequiredSlot(name) {}

    Required& operator=(const Template& source) {
        Template::operator=(source);
        return *this;
    }

    using RequiredSlot::name;

private:
    [[nodiscard]] bool IsEmpty() const override { return !IsSet(); }
};

}  // namespace platform
