#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace platform {

class Collider;
class GameObject;
class Scene;
class Transform;

// What an animation event (or any caller by name) passes to a named operation.
struct OperationCall {
    std::string_view name;
    std::string_view clip;  // the clip that raised it, if any
    float weight = 1.0f;    // the raising clip's blend weight, 0..1
    float floatValue = 0.0f;
    int intValue = 0;
    std::string_view stringValue;
};

// Base of every behaviour attached to a scene object. The scene calls the protected lifecycle
// steps (see Scene.h for their order); nothing else calls them.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    // The running system of type T (physics, navigation, ui...), reached through the scene.
    template <class T>
    [[nodiscard]] T& System() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created: it receives every-frame steps.
    [[nodiscard]] bool isActiveAndEnabled() const { return active_; }
    [[nodiscard]] bool IsCreated() const { return created_; }
    [[nodiscard]] bool IsStarted() const { return started_; }
    [[nodiscard]] bool IsDestroying() const;
    [[nodiscard]] std::string TypeName() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Routines hosted here stop when this object is deactivated or this component destroyed.
    // Starting one on an inactive object logs a warning and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Named operations, called by animation events and by buttons bound in the scene.
    void DefineOperation(std::string name, std::function<void(const OperationCall&)> operation);
    // Calls the operation if this component defines it; returns whether it did.
    bool CallOperation(std::string_view name, const OperationCall& call);
    [[nodiscard]] bool HasOperation(std::string_view name) const;

protected:
    Component();

    // once, when the object is first active in the hierarchy after its hierarchy is built
    virtual void OnCreate() {}
    // each time the component becomes enabled on an active object, and after creation
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // once, just before the first every-frame step
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    // every frame after all updates, routines, tweens and animators
    virtual void OnLateUpdate() {}
    // physics contacts of a trigger pair that involves one of this object's colliders
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerLeave(Collider& /*other*/) {}
    // once, at the end of the frame in which the component or its object was destroyed
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;

    GameObject* owner_;
    std::uint64_t order_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool active_ = false;
    bool started_ = false;
    bool pendingCreation_ = false;
    bool queuedForStart_ = false;
    bool destroyMarked_ = false;
    bool dead_ = false;
    std::vector<std::pair<std::string, std::function<void(const OperationCall&)>>> operations_;
};

namespace detail {
// The object a component under construction belongs to (see GameObject::AddComponent).
inline GameObject* constructingOwner = nullptr;
}  // namespace detail

}  // namespace platform

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

inline Transform& Component::transform() const {
    return owner_->transform();
}

inline Scene& Component::scene() const {
    return owner_->scene();
}

template <class T>
T& Component::System() const {
    return owner_->scene().System<T>();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace platform
