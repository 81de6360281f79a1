#include "platform/scene/GameObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    layer_ = std::clamp(layer, 0, LayerCount - 1);
}

void GameObject::SetActive(bool active) {
    scene_->SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    scene_->Attach(*this, std::move(component));
}

}  // namespace platform
