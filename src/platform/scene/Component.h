#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"

namespace platform {

class Collider;
class GameObject;
class Scene;
class Transform;
namespace detail {
class RequiredSlot;
}

// What an animation event (or any caller by name) passes to a named operation.
struct OperationCall {
    std::string_view name;
    std::string_view clip;  // the clip that raised it, if any
    float weight = 1.0f;    // the raising clip's blend weight, 0..1
    float floatValue = 0.0f;
    int intValue = 0;
    std::string_view stringValue;
};

// How far a component has come through its life. It only moves forward; enabled and active are
// kept beside it, and a Destroy() call waiting for the end of the frame is the scene's to know.
enum class ComponentStage : std::uint8_t {
    Building,    // added in an open construction scope: no step runs until the scope closes
    Pending,     // not created yet: waits for its object to be active in the hierarchy
    Created,     // OnCreate ran; OnStart comes in the next start pass while it is active
    Started,     // OnStart ran; it receives the every-frame steps while it is active
    Destroying,  // its destruction steps are running
    Gone,        // destroyed: no step reaches it, and the scene frees it at the end of the frame
};

// Base of every behaviour attached to a scene object. The scene calls the protected lifecycle
// steps (see Scene.h for their order); nothing else calls them.
// Its base takes less than a cache line: the every-frame walk reads a line or two of it for the
// flags it checks, the call and the first members of its type.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const { return *scene_; }
    // The running system of type T (physics, navigation, ui...), reached through the scene.
    template <class T>
    [[nodiscard]] T& System() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and created: it receives every-frame steps.
    [[nodiscard]] bool isActiveAndEnabled() const { return active_; }
    [[nodiscard]] ComponentStage stage() const { return stage_; }
    // OnCreate ran and the component is not gone yet (its destruction steps may be running).
    [[nodiscard]] bool IsCreated() const {
        return stage_ >= ComponentStage::Created && stage_ < ComponentStage::Gone;
    }
    // OnStart ran and destruction has not begun.
    [[nodiscard]] bool IsStarted() const { return stage_ == ComponentStage::Started; }
    // Its place in the order components were made in, scene-wide: a later one is larger.
    [[nodiscard]] std::uint64_t order() const { return order_; }
    // Its concrete type's number (detail::ComponentTypeId, from 1), or 0 before it is attached.
    [[nodiscard]] std::uint32_t typeId() const { return typeId_; }
    // Destroyed, or its object or the component itself is waiting for the end of the frame to be.
    [[nodiscard]] bool IsDestroying() const;
    [[nodiscard]] std::string TypeName() const;
    // "<type>.<step> on '<object>'", how a failing step of this component is named in the log.
    [[nodiscard]] std::string CallSite(std::string_view step) const;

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

    // The every-frame steps reach only the components whose type has its own OnUpdate or
    // OnLateUpdate (see detail::FrameStepsOf); an override need not call the base step.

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
    friend class detail::RequiredSlot;

    // Raises std::logic_error unless every required reference enrolled lies in [begin, begin +
    // size), the memory of the component just made: one that is not a member would be checked
    // after it is gone.
    void CheckRequiredAreMembers(const void* begin, std::size_t size) const;

    // What few components have, apart from what every frame reads.
    struct Extras {
        std::vector<std::pair<std::string, std::function<void(const OperationCall&)>>> operations;
        std::vector<const detail::RequiredSlot*> required;  // members, in declaration order
    };
    Extras& extras();

    // What the every-frame walk reads first, together.
    Scene* scene_;  // the owner's
    ComponentStage stage_ = ComponentStage::Pending;
    bool enabled_ = true;
    bool active_ = false;       // OnActivate ran and OnDeactivate has not
    std::uint8_t steps_ = 0;    // detail::FrameSteps: those of its type, and the lists it is in
    std::uint32_t typeId_ = 0;  // its concrete type's list in the scene (detail::ComponentTypeId)
    GameObject* owner_;
    std::uint64_t order_ = 0;         // creation order, scene-wide
    std::unique_ptr<Extras> extras_;  // made when first needed
};

namespace detail {
// The object a component under construction belongs to, and the component itself once its base
// is made (see GameObject::AddComponent): its required references enrol with it.
inline GameObject* constructingOwner = nullptr;
inline Component* constructingComponent = nullptr;

std::uint32_t NextComponentTypeId();
// A small dense number per concrete component type, the index of its list in the scene.
template <class T>
std::uint32_t ComponentTypeId() {
    static const std::uint32_t id = NextComponentTypeId();
    return id;
}

// The every-frame steps a component type has of its own.
enum FrameSteps : std::uint8_t {
    NoFrameSteps = 0,
    UpdateStep = 1,
    LateUpdateStep = 2,
    // in the scene's list of the step (kept with the component)
    ListedForUpdate = 4,
    ListedForLateUpdate = 8,
};

// Reads from T's type whether it overrides each step: a step found in Component itself is the
// empty default. Derived from T only to be allowed to name its protected steps; never made.
template <class T>
struct FrameStepProbe : T {
    using Step = void (Component::*)();
    static constexpr bool inheritsUpdate = requires {
        requires std::is_same_v<decltype(&FrameStepProbe::OnUpdate), Step>;
    };
    static constexpr bool inheritsLateUpdate = requires {
        requires std::is_same_v<decltype(&FrameStepProbe::OnLateUpdate), Step>;
    };
};

// A type the probe cannot read (a final one, or one that makes a step private) is taken to have
// both steps, which costs it only the calls of the empty defaults.
template <class T>
constexpr std::uint8_t FrameStepsOf() {
    if constexpr (std::is_final_v<T>) {
        return UpdateStep | LateUpdateStep;
    } else {
        return (FrameStepProbe<T>::inheritsUpdate ? NoFrameSteps : UpdateStep) |
               (FrameStepProbe<T>::inheritsLateUpdate ? NoFrameSteps : LateUpdateStep);
    }
}

// dynamic_cast<T*> that remembers: whether a component converts to T, and where in it the T
// lies, depend on its concrete type alone, so after the first sight of a type the answer is read
// by the type's number. A component not attached yet has no number and is cast each time.
template <class T>
T* As(Component* component) {
    if constexpr (std::is_same_v<T, Component>) {
        return component;
    } else {
        constexpr std::ptrdiff_t Unknown = PTRDIFF_MIN;
        constexpr std::ptrdiff_t Unrelated = PTRDIFF_MIN + 1;
        // by type number: the offset from the component to its T, or one of the two above
        thread_local std::vector<std::ptrdiff_t> offsets;
        const std::uint32_t type = component->typeId();
        if (type == 0) {
            return dynamic_cast<T*>(component);
        }
        if (type >= offsets.size()) {
            offsets.resize(type + 1, Unknown);
        }
        std::ptrdiff_t& offset = offsets[type];
        if (offset == Unknown) {
            T* match = dynamic_cast<T*>(component);
            offset = match == nullptr
                         ? Unrelated
                         : reinterpret_cast<char*>(match) - reinterpret_cast<char*>(component);
        }
        if (offset == Unrelated) {
            return nullptr;
        }
        return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
}

}  // namespace detail

}  // namespace platform

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

inline Transform& Component::transform() const {
    return owner_->transform();
}

template <class T>
T& Component::System() const {
    return scene_->System<T>();
}

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace platform
