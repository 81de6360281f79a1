/*
 * Keeps local values as the truth and derives world values from them on demand. Setters write a
 * local value and mark the subtree dirty; the next world read pulls the parent's world values, so
 * a run of writes costs one recomputation. World setters convert their argument through the parent
 * into local values, and reparenting uses the same conversion to hold an object in place. The
 * scene is told once the new links and values are set.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

// A dirty transform has only dirty descendants: a child is made clean only after its parent.
// So a change reaches a clean transform only through here, and counting here counts them all.
void Transform::MarkDirty() {
    if (dirty_) {
        return;
    }
    dirty_ = true;
    ++changeCount_;
    for (Transform* child : children_) {
        child->MarkDirty();
    }
}

// The parent's getters clean the chain above before this transform becomes clean, which keeps the
// rule that a clean transform has no dirty ancestor. With a parent at (10, 0, 0), scale 2 and no
// rotation, a local position of (1, 0, 0) gives world (12, 0, 0).
void Transform::UpdateWorld() const {
    if (!dirty_) {
        return;
    }
    if (parent_ == nullptr) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    } else {
        const Vec3& parentPosition = parent_->position();
        const Quat& parentRotation = parent_->rotation();
        const Vec3& parentScale = parent_->lossyScale();
        worldPosition_ = parentPosition + parentRotation * (parentScale * localPosition_);
        worldRotation_ = glm::normalize(parentRotation * localRotation_);
        worldScale_ = parentScale * localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // Renormalise only what needs it, so that writing back a rotation read earlier is exact.
    localRotation_ = UnitQuat(rotation);
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkDirty();
}

const Vec3& Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

const Quat& Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

const Vec3& Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

namespace {
// Undoes a scale per axis. A position on an axis scaled to 0 cannot be recovered, so that axis
// yields 0 rather than infinity or NaN.
Vec3 SafeDivide(const Vec3& v, const Vec3& by) {
    return {by.x != 0.0f ? v.x / by.x : 0.0f, by.y != 0.0f ? v.y / by.y : 0.0f,
            by.z != 0.0f ? v.z / by.z : 0.0f};
}
}  // namespace

// Runs UpdateWorld's formula backwards: take off the parent's position, then its rotation, then
// its scale. Under an unrotated parent at x = 10 with scale 2, world x = 12 becomes local x = (12
// - 10) / 2 = 1.
void Transform::SetPosition(const Vec3& position) {
    if (parent_ == nullptr) {
        SetLocalPosition(position);
        return;
    }
    const Vec3 relative = glm::inverse(parent_->rotation()) * (position - parent_->position());
    SetLocalPosition(SafeDivide(relative, parent_->lossyScale()));
}

void Transform::SetRotation(const Quat& rotation) {
    if (parent_ == nullptr) {
        SetLocalRotation(rotation);
        return;
    }
    SetLocalRotation(glm::inverse(parent_->rotation()) * rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 direction = worldPoint - position();
    // Within about one millionth of a unit there is no usable direction, so the rotation is left
    // as it is.
    if (glm::dot(direction, direction) > 1e-12f) {
        SetRotation(LookRotation(direction, up));
    }
}

Mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    Mat4 m = glm::mat4_cast(worldRotation_);
    // Scaling the columns of the rotation matrix gives rotate * scale, so a point is scaled first,
    // as in TransformPoint.
    m[0] *= worldScale_.x;
    m[1] *= worldScale_.y;
    m[2] *= worldScale_.z;
    m[3] = Vec4(worldPosition_, 1.0f);
    return m;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * (worldScale_ * localPoint);
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
    UpdateWorld();
    return SafeDivide(glm::inverse(worldRotation_) * (worldPoint - worldPosition_), worldScale_);
}

Vec3 Transform::TransformDirection(const Vec3& localDirection) const {
    return rotation() * localDirection;
}

Vec3 Transform::InverseTransformDirection(const Vec3& worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &other) {
            return true;
        }
    }
    return false;
}

// Matches the part before the first slash and hands the rest down. Siblings may share a name: for
// "a/b", if the first "a" has no "b" below it, the next "a" is tried.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this)) {
        // A transform cannot become its own descendant.
        const std::string& name = owner_->name();
        const std::string& target = parent->owner_->name();
        owner_->scene().log().Error(
            "Transform '" + name + "': cannot take '" + target + "' as its parent, " +
            (parent == this ? "which is itself" : "which lies below it") + "; kept " +
            (parent_ != nullptr ? "under '" + parent_->owner_->name() + "'" : "at the root"));
        return;
    }
    // Read before the links change, while the old parent still defines the placement. The reads
    // also leave this transform clean, so MarkDirty below is sure to count the change and reach
    // the children.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_ == nullptr) {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        } else {
            localPosition_ = SafeDivide(
                glm::inverse(parent_->rotation()) * (worldPosition - parent_->position()),
                parent_->lossyScale());
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRotation);
            localScale_ = SafeDivide(worldScale, parent_->lossyScale());
        }
    }
    // The fields above are written without the setters, so one call covers all three. It is needed
    // even when the local values stay as they were, since the new parent alone changes the world
    // placement.
    MarkDirty();
    owner_->scene().OnParentChanged(*owner_);
}

void Transform::DetachChildren() {
    // SetParent takes the child out of children_, which would invalidate a range loop. Taking the
    // last one shrinks the list each round, and each child keeps its world placement.
    while (!children_.empty()) {
        children_.back()->SetParent(nullptr);
    }
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

}  // namespace platform
