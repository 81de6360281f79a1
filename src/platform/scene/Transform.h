#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {

class GameObject;

// Position, rotation and scale of a scene object, relative to its parent. World values are
// composed as translate * rotate * scale down the chain (no shear) and cached until a local value
// along the chain changes.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    // local values
    [[nodiscard]] const Vec3& localPosition() const { return localPosition_; }
    [[nodiscard]] const Quat& localRotation() const { return localRotation_; }
    [[nodiscard]] const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    [[nodiscard]] Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }

    // world values
    [[nodiscard]] const Vec3& position() const;
    [[nodiscard]] const Quat& rotation() const;
    [[nodiscard]] const Vec3& lossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    [[nodiscard]] Vec3 eulerAngles() const { return ToEuler(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }

    [[nodiscard]] Vec3 forward() const { return rotation() * VecForward; }
    [[nodiscard]] Vec3 right() const { return rotation() * VecRight; }
    [[nodiscard]] Vec3 up() const { return rotation() * VecUp; }
    void LookAt(const Vec3& worldPoint, const Vec3& up = VecUp);
    void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const Vec3& localEulerDegrees) {
        SetLocalRotation(localRotation_ * Euler(localEulerDegrees));
    }

    [[nodiscard]] Mat4 localToWorldMatrix() const;
    [[nodiscard]] Mat4 worldToLocalMatrix() const;
    [[nodiscard]] Vec3 TransformPoint(const Vec3& localPoint) const;
    [[nodiscard]] Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    [[nodiscard]] Vec3 TransformDirection(const Vec3& localDirection) const;
    [[nodiscard]] Vec3 InverseTransformDirection(const Vec3& worldDirection) const;

    // hierarchy
    [[nodiscard]] Transform* parent() const { return parent_; }
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    [[nodiscard]] Transform& root();
    [[nodiscard]] bool IsChildOf(const Transform& other) const;  // true for itself too
    // The first direct child with this name, or a path "a/b/c" of names.
    [[nodiscard]] Transform* Find(std::string_view path) const;
    // Keeps the world placement by default, as the game expects when it reparents loot.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    void DetachChildren();
    [[nodiscard]] int GetSiblingIndex() const;

    // Goes up whenever the world placement may have changed since it was last read, a move of
    // an ancestor or a new parent included. Equal counts mean an unchanged placement.
    [[nodiscard]] std::uint32_t changeCount() const { return changeCount_; }

private:
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;

    GameObject* owner_;
    // Near the front, beside the owner: the physics step reads it of every collider each step.
    std::uint32_t changeCount_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_{0.0f};
    mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vec3 worldScale_{1.0f};
};

}  // namespace platform
