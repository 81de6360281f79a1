/*
 * Scales objects and reads or draws their box colliders, for the looks to share.
 */
#include "level/looks/Parts.h"

#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace level::looks {

// Multiplies the present scale instead of setting it, so repeated calls compound.
void Enlarge(platform::GameObject& object, float by) {
    object.transform().SetLocalScale(object.transform().localScale() * by);
}

platform::Vec3 ColliderSize(const platform::GameObject& object, const platform::Vec3& otherwise) {
    const auto* box = object.GetComponent<platform::BoxCollider>();
    return box != nullptr ? box->size() : otherwise;
}

// Draws the box at the collider's own centre, so an offset collider still matches. Callers must
// expect null when there is no collider.
platform::MeshRenderer* AsCollider(platform::GameObject& object, const platform::Vec4& colour) {
    const auto* box = object.GetComponent<platform::BoxCollider>();
    if (box == nullptr) {
        return nullptr;
    }
    return &platform::AddPart(object, platform::Shape::Box, colour, box->size(), box->center());
}

}  // namespace level::looks
