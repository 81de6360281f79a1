#pragma once

// The scene: every object of the running game, and the one place that fixes the order of their
// lifecycle steps.
//
// Creation. Objects made inside a construction scope (a clone, a scene build) get no creation
// steps until the outermost scope closes. Then the required references (Required.h) of every
// component added in it are checked first: the first one left empty raises MissingReference
// ("PlayerData._inventory is not set") and nothing of the build is kept. Otherwise, in the order
// the components were added, each component of an object active in the hierarchy runs OnCreate
// and, if enabled, OnActivate. A component on an inactive object is created when its object first
// becomes active. A scope left by an exception keeps nothing of what it built. Outside a scope,
// AddComponent runs the steps at once.
//
// Activation. Activating an object runs OnActivate parents first (pre-order, components in the
// order added); deactivating runs OnDeactivate children first, in exactly the reverse order, and
// stops the routines hosted by every component under it. Disabling a single component runs its
// OnDeactivate but leaves its routines alone.
//
// Frames. OnStart runs once for each newly active component, in creation order, before any
// OnUpdate of the frame; a component made during the updates starts in the next frame. OnUpdate
// and OnLateUpdate run for started, active components in creation order. The scene keeps a list
// per step of the running components whose type has that step, so one without the step, or one
// that does not run, costs nothing per frame.
//
// Destruction. Destroy() only marks: at the end of the frame each marked hierarchy runs
// OnDeactivate (for its active components) and then OnDestroy (for its created components),
// both children first in reverse order; then its objects are freed and every handle to them reads
// empty. Destroying twice is harmless; a delayed destroy counts scaled time. Work that a step
// queues while this runs is processed in the same pass.
//
// Failures. A step that throws ends there: it is logged at error level as
// "<Type>.<Step> on '<object>': <what>" and the rest of the pass goes on.
//
// Reload. Reloading the active scene happens at the end of the frame: Reloading is raised, every
// root object not marked to survive reloads is destroyed at once, then the scene's builder runs in
// a construction scope.
//
// Systems. The scene holds the shared pieces of the run (settings, time, log, random numbers,
// routines, input) and the running systems by type, so a component reaches its system through its
// scene (`scene().System<Physics>()`) and nothing below the engine needs the engine.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Guarded.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Template.h"

namespace platform {

class Collider;
class Component;
class GameObject;
class Input;
class Log;
class Random;
class Routines;
class Time;
class Transform;
struct EngineSettings;

// The shared pieces of one run, owned by the engine and reached through the scene.
struct SceneContext {
    const EngineSettings& settings;
    Time& time;
    Log& log;
    Random& random;
    Routines& routines;
    Input& input;
};

namespace detail {
std::size_t NextSystemId();
// A small dense number per system type, the index of its slot in the scene.
template <class T>
std::size_t SystemId() {
    static const std::size_t id = NextSystemId();
    return id;
}
}  // namespace detail

class Scene {
public:
    using Builder = std::function<void(Scene& scene)>;

    explicit Scene(const SceneContext& context);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // the run's shared pieces
    [[nodiscard]] const EngineSettings& settings() const { return context_.settings; }
    [[nodiscard]] Time& time() const { return context_.time; }
    [[nodiscard]] Log& log() const { return context_.log; }
    [[nodiscard]] Random& random() const { return context_.random; }
    [[nodiscard]] Routines& routines() const { return context_.routines; }
    [[nodiscard]] Input& input() const { return context_.input; }

    // systems: each running system is added once, by the engine, before any object is made
    template <class T>
    void AddSystem(T& system);
    // The running system of type T; raises std::logic_error when none was added.
    template <class T>
    [[nodiscard]] T& System() const;
    template <class T>
    [[nodiscard]] bool HasSystem() const;

    // objects
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Builds a template's hierarchy at a world position and rotation, under a parent, and runs
    // its creation steps before returning.
    GameObject& Clone(const Template& source, const Vec3& position, const Quat& rotation,
                      Transform* parent = nullptr);
    GameObject& Clone(const Template& source, Transform* parent = nullptr);
    void Destroy(GameObject& object, float delaySeconds = 0.0f);
    void Destroy(Component& component, float delaySeconds = 0.0f);
    // Keeps a root object (and its children) through reloads. A child marks its root.
    void MarkSurvivesReload(GameObject& object);

    // While a scope is open, new components wait for their creation steps. Closing the
    // outermost one checks the required references and runs the steps, or raises
    // MissingReference (see the rules above).
    class ConstructionScope {
    public:
        explicit ConstructionScope(Scene& scene);
        ~ConstructionScope() noexcept(false);
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Scene& scene_;
        // what the scene had built when the scope opened, and the exceptions in flight then
        std::size_t objectsBefore_;
        std::size_t componentsBefore_;
        int uncaught_;
    };

    // scenes
    void Register(const std::string& name, Builder builder);
    [[nodiscard]] bool HasScene(std::string_view name) const;
    // Loads a registered scene: at once between frames, at the end of the frame during one.
    void Load(const std::string& name);
    void Reload();
    [[nodiscard]] const std::string& ActiveName() const { return activeName_; }
    [[nodiscard]] int LoadCount() const { return loadCount_; }
    // Raised just before the objects of the old scene are destroyed by a reload or load.
    Event<Scene> Reloading;
    // Raised after a scene's builder and creation steps have run.
    Event<Scene> Loaded;

    // queries
    // Live objects in creation order (those marked for destruction included).
    [[nodiscard]] std::vector<GameObject*> Objects() const;
    [[nodiscard]] std::vector<GameObject*> Roots() const;
    [[nodiscard]] std::size_t ObjectCount() const;
    // The first live object with this name, active or not.
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    [[nodiscard]] std::vector<GameObject*> FindAll(std::string_view name) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The components of each concrete type (by detail::ComponentTypeId), each list in creation
    // order; those gone stay in until the end of the frame frees them.
    [[nodiscard]] const std::vector<std::vector<Component*>>& ComponentsByType() const {
        return byType_;
    }

    // Calls a trigger step on every active component of the object (physics reports).
    enum class TriggerPhase { Enter, Stay, Leave };
    void DispatchTrigger(GameObject& object, TriggerPhase phase, Collider& other);

    // frame phases, called by the engine in this order
    void BeginFrame() { inFrame_ = true; }
    [[nodiscard]] bool InFrame() const { return inFrame_; }
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    // Delayed destruction, end-of-frame destruction, then any pending load; ends the frame.
    void EndFrame();
    // Destroys everything now, survivors included (engine shutdown).
    void DestroyAll();

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Attach(GameObject& object, std::unique_ptr<Component> component, std::uint8_t frameSteps,
                std::uint32_t typeId);
    // Notes a component just gone, for FreeDead.
    void NoteGone(Component& component);
    void EndConstruction(std::size_t objectsBefore, std::size_t componentsBefore, bool failed);
    // Destroys, without a step, what open scopes built since these marks.
    void DiscardBuild(std::size_t objectsBefore, std::size_t componentsBefore);
    void Sync(Component& component);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Component& component, bool enabled);
    void OnParentChanged(GameObject& object);
    void RefreshHierarchy(GameObject& object);
    [[nodiscard]] bool IsQueuedForDestruction(const Component& component) const;
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void FreeDead();
    void LoadNow(const std::string& name);
    void CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) const;

    template <class F>
    void Step(Component& component, const char* step, F&& call);
    // The components that take an every-frame step: those of a type with the step that run
    // (active and started), and some that stopped since the last walk, in creation order.
    struct StepList {
        std::uint8_t step = 0;    // detail::UpdateStep or LateUpdateStep
        std::uint8_t listed = 0;  // the matching detail::ListedFor… flag
        std::vector<Component*> components;
        bool walking = false;
        std::size_t cursor = 0;  // the one being called, while walking
    };
    // A component that runs now joins the list of each step its type has, in its place.
    void Enlist(Component& component);
    void Enlist(StepList& list, Component& component);
    template <class F>
    void RunFrameStep(StepList& list, const char* step, F&& call);
    [[noreturn]] static void NoSystem(const std::type_info& type);

    SceneContext context_;
    std::vector<void*> systems_;  // by detail::SystemId
    std::vector<std::unique_ptr<GameObject>> objects_;
    StepList updaters_;  // set up in the constructor
    StepList lateUpdaters_;
    bool listedGone_ = false;  // a component in a step list is gone: FreeDead takes it out
    std::vector<std::vector<Component*>> byType_;  // by detail::ComponentTypeId
    // what FreeDead has to sweep: types with gone components, objects that lost some
    std::vector<std::uint32_t> goneTypes_;
    std::vector<bool> typeHasGone_;
    std::vector<GameObject*> lostComponents_;
    bool objectsGone_ = false;
    std::vector<Component*> pendingCreation_;
    std::vector<GameObject*> built_;  // objects made in the open scopes
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;  // Destroy() called: the end of the frame comes
    struct Delayed {
        Handle<Object> target;
        bool isObject;
        double dueAt;
    };
    std::vector<Delayed> delayed_;
    int constructionDepth_ = 0;
    std::uint64_t nextOrder_ = 1;
    bool anyDead_ = false;

    std::map<std::string, Builder, std::less<>> builders_;
    std::string activeName_;
    std::string pendingLoad_;
    bool loadPending_ = false;
    int loadCount_ = 0;
    bool inFrame_ = false;
};

}  // namespace platform

#include "platform/scene/GameObject.h"

namespace platform {

template <class T>
void Scene::AddSystem(T& system) {
    const std::size_t id = detail::SystemId<T>();
    if (systems_.size() <= id) {
        systems_.resize(id + 1, nullptr);
    }
    systems_[id] = &system;
}

template <class T>
T& Scene::System() const {
    const std::size_t id = detail::SystemId<T>();
    if (id >= systems_.size() || systems_[id] == nullptr) {
        NoSystem(typeid(T));
    }
    return *static_cast<T*>(systems_[id]);
}

template <class T>
bool Scene::HasSystem() const {
    const std::size_t id = detail::SystemId<T>();
    return id < systems_.size() && systems_[id] != nullptr;
}

template <class F>
void Scene::Step(Component& component, const char* step, F&& call) {
    // A failing step ends there, as a failing frame step would; the game goes on.
    Guarded(
        log(), [&] { return component.CallSite(step); }, call);
}

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto& object : objects_) {
        if (object->stage_ == ObjectStage::Gone ||
            (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        if (T* found = object->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (object->stage_ == ObjectStage::Gone ||
            (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (component->stage_ == ComponentStage::Gone) {
                continue;
            }
            if (T* match = detail::As<T>(component.get())) {
                found.push_back(match);
            }
        }
    }
    return found;
}

}  // namespace platform
