#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Transform.h"

namespace platform {

class Component;
class Scene;

// How far a scene object has come towards its end. It only moves forward.
enum class ObjectStage : std::uint8_t {
    Alive,
    Marked,  // Destroy() was called; the end of the frame destroys it and its children
    Dying,   // its hierarchy's destruction steps are running
    Gone,    // destroyed: the scene frees it at the end of the frame
};

// A scene object: a name, a layer, an active flag, a transform and components. The scene owns
// every object; destroying one (deferred to the end of the frame) destroys its children too.
class GameObject : public Object {
public:
    static constexpr int LayerCount = 32;

    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    [[nodiscard]] Scene& scene() const { return *scene_; }

    [[nodiscard]] const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    [[nodiscard]] ObjectStage stage() const { return stage_; }
    // Destroy() was called on it or its hierarchy is being destroyed (or has been).
    [[nodiscard]] bool IsDestroying() const { return stage_ != ObjectStage::Alive; }
    [[nodiscard]] bool SurvivesReload() const { return survivesReload_; }
    // Its place in the order objects and components were made in, scene-wide: a later one is
    // larger, and the scene keeps its objects in this order.
    [[nodiscard]] std::uint64_t order() const { return order_; }

    // Adds a component. Outside a clone or a scene build its creation steps run at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, std::uint8_t frameSteps,
                std::uint32_t typeId);

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    ObjectStage stage_ = ObjectStage::Alive;
    bool survivesReload_ = false;
    std::uint64_t order_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// The name of the scene object that an engine object is or belongs to (the object itself, its
// transform, one of its components), or empty for anything else: for messages.
[[nodiscard]] std::string_view SceneObjectName(const Object* object);

}  // namespace platform

#include "platform/scene/Component.h"

namespace platform {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    GameObject* const previous = detail::constructingOwner;
    Component* const previousComponent = detail::constructingComponent;
    detail::constructingOwner = this;
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(std::forward<Args>(args)...);
    } catch (...) {
        detail::constructingOwner = previous;
        detail::constructingComponent = previousComponent;
        throw;
    }
    detail::constructingOwner = previous;
    detail::constructingComponent = previousComponent;
    component->CheckRequiredAreMembers(component.get(), sizeof(T));
    T& ref = *component;
    Attach(std::move(component), detail::FrameStepsOf<T>(), detail::ComponentTypeId<T>());
    return ref;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (component->stage_ == ComponentStage::Gone) {
            continue;
        }
        if (auto* match = detail::As<T>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->stage_ == ComponentStage::Gone) {
            continue;
        }
        if (auto* match = detail::As<T>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const Transform* child : transform_.children()) {
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) {
        return found;
    }
    for (T* own : GetComponents<T>()) {
        found.push_back(own);
    }
    for (const Transform* child : transform_.children()) {
        for (T* inChild : child->gameObject().GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(inChild);
        }
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform_; t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace platform
