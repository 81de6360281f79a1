#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

class Object;

namespace detail {
// Shared by an object and every handle to it. The object clears `target` in its destructor;
// the block itself lives until the last handle lets go. Single-threaded, so counts are plain.
struct Life {
    Object* target = nullptr;
    std::uint32_t refs = 1;
};
inline void Retain(Life* life) {
    if (life != nullptr) {
        ++life->refs;
    }
}
// Out of line, so that the compiler's use-after-free analysis does not follow the last release
// into the callers' code (a false alarm with handles copied and cleared in one function).
void FreeLife(Life* life);
inline void Release(Life* life) {
    if (life != nullptr && --life->refs == 0) {
        FreeLife(life);
    }
}
}  // namespace detail

// Base of everything the scene owns (objects, transforms, components): gives them an identity
// that weak handles can test after the object is gone.
class Object {
public:
    Object() : life_(new detail::Life{this, 1}) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        life_->target = nullptr;
        detail::Release(life_);
    }

    [[nodiscard]] detail::Life* life() const { return life_; }

private:
    detail::Life* life_;
};

// A non-owning reference that reads as empty once its target has been destroyed, so "if it
// still exists" is a plain test: `if (handle) handle->Do();`.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : life_(target != nullptr ? target->life() : nullptr), ptr_(target) {
        detail::Retain(life_);
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : Handle(other.get()) {}

    Handle(const Handle& other) : life_(other.life_), ptr_(other.ptr_) { detail::Retain(life_); }
    Handle(Handle&& other) noexcept : life_(other.life_), ptr_(other.ptr_) {
        other.life_ = nullptr;
        other.ptr_ = nullptr;
    }
    Handle& operator=(const Handle& other) {
        if (this != &other) {
            detail::Retain(other.life_);
            detail::Release(life_);
            life_ = other.life_;
            ptr_ = other.ptr_;
        }
        return *this;
    }
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            detail::Release(life_);
            life_ = other.life_;
            ptr_ = other.ptr_;
            other.life_ = nullptr;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    ~Handle() { detail::Release(life_); }

    [[nodiscard]] T* get() const {
        return life_ != nullptr && life_->target != nullptr ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    detail::Life* life_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace platform
