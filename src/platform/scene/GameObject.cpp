/*
 * Scene objects hand activation and component attachment to their scene, which keeps the state of
 * the whole hierarchy consistent.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // Out-of-range layers are clamped, not refused: 40 becomes 31 and -1 becomes 0.
    layer_ = std::clamp(layer, 0, LayerCount - 1);
}

void GameObject::SetActive(bool active) {
    scene_->SetActive(*this, active);
}

// Null fails every cast and gives an empty view. Otherwise the view points into the object's own
// name, so renaming or freeing the object invalidates it.
std::string_view SceneObjectName(const Object* object) {
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) {
        return gameObject->name();
    }
    if (const auto* transform = dynamic_cast<const Transform*>(object)) {
        return transform->gameObject().name();
    }
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        return component->gameObject().name();
    }
    return {};
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameSteps,
                        std::uint32_t typeId) {
    scene_->Attach(*this, std::move(component), frameSteps, typeId);
}

}  // namespace platform
