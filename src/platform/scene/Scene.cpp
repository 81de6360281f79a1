/*
 * Moves each component through its stages and keeps every object and component in creation order
 * by stamping them from one counter. Sync is the hub: attaching, enabling, activating, reparenting
 * and the closing of a construction scope all lead to it, and it compares the state a component
 * should have with the one it has. A first activation goes from there to the start queue, which
 * RunStarts empties into the per-step lists that the update walks follow. Stage and flag changes
 * come before the step they belong to, because a step may call back into the scene.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeName.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"

namespace platform {

namespace detail {
// Ids count up from 0 and index systems_ directly; SystemId<T>() keeps its result in a static, so
// a type draws one number once.
std::size_t NextSystemId() {
    static std::size_t next = 0;
    return next++;
}
// Since ids drawn here begin at 1, slot 0 of byType_ stays empty.
std::uint32_t NextComponentTypeId() {
    static std::uint32_t next = 1;  // 0: not attached yet
    return next++;
}
}  // namespace detail

Scene::Scene(const SceneContext& context) : context_(context) {
    // Each list pairs two bits of a component's steps_: step says that its type has the step,
    // listed that the component is in the list now.
    updaters_.step = detail::UpdateStep;
    updaters_.listed = detail::ListedForUpdate;
    lateUpdaters_.step = detail::LateUpdateStep;
    lateUpdaters_.listed = detail::ListedForLateUpdate;
    // The scene's routines are hosted by components.
    context_.routines.SetHostCallSite([](const Object& host) {
        // Hosts arrive as plain Object, so the cast yields null for one that is no Component, and
        // the fixed text is used instead.
        const auto* component = dynamic_cast<const Component*>(&host);
        return component != nullptr ? component->CallSite("routine") : std::string("Routine");
    });
}

// Destroying in the body keeps all members of the scene alive for the last steps. The context is
// held by reference and must outlive the scene, since failing steps are logged through it.
Scene::~Scene() {
    DestroyAll();
}

// System<T>() ends here both when the id lies beyond systems_ and when its slot is null.
void Scene::NoSystem(const std::type_info& type) {
    throw std::logic_error("no " + ShortTypeName(type) + " system runs in this scene");
}

namespace {
// Components live apart on the heap: asking for the one a few places ahead while this one runs
// hides most of the wait for its memory.
constexpr std::size_t PrefetchAhead = 8;
// Only a hint to the processor: it does not fault, even if the second address asked for lies past
// the end of a small component.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
}  // namespace

// The outer loop exists to enter the try block again after a throw; without one, the inner loop
// does the whole walk. Sizes are read anew each time because a step may add to the list.
template <class F>
void Scene::RunFrameStep(StepList& list, const char* step, F&& call) {
    // One guard around the whole walk rather than one per call: a throw is logged, ends that
    // component's step only, and the walk resumes after it. A component that comes to run again
    // during the walk joins the list in its place (the cursor kept on the one being called), so
    // it is called this frame if the walk has not passed it, as a list of all would have it.
    // Components added during the walk are not in it: they have not started.
    std::vector<Component*>& components = list.components;
    // A reference, not a copy: Enlist moves list.cursor when it inserts before the running
    // component, and this loop has to follow.
    std::size_t& i = list.cursor;
    bool stopped = false;
    list.walking = true;
    i = 0;
    while (i < components.size()) {
        try {
            for (; i < components.size(); ++i) {
                if (i + PrefetchAhead < components.size()) {
                    // its base and the first members of its own type, a line or two
                    const auto* ahead =
                        reinterpret_cast<const char*>(components[i + PrefetchAhead]);
                    Prefetch(ahead);
                    Prefetch(ahead + 64);
                }
                Component& component = *components[i];
                // Stopping a component does not take it off the list, so each entry is tested just
                // before its call.
                if (component.active_ && component.stage_ == ComponentStage::Started) {
                    call(component);
                } else {
                    stopped = true;
                }
            }
        } catch (...) {
            // Still the component that threw, even if its step enlisted others before it. The
            // increment below is what keeps the walk from calling it again without end.
            LogFailure(log(), components[i]->CallSite(step), std::current_exception());
            ++i;
        }
    }
    list.walking = false;
    if (stopped) {
        // Those that stopped leave; they join again when they run again.
        std::erase_if(components, [&](Component* component) {
            // Tested again because a component skipped earlier in the walk may have been switched
            // back on by a later one; it then keeps its place and its flag.
            if (component->active_ && component->stage_ == ComponentStage::Started) {
                return false;
            }
            // Without clearing the flag, Enlist would take the component as still listed and it
            // would never be called again.
            component->steps_ &= static_cast<std::uint8_t>(~list.listed);
            return true;
        });
    }
}

void Scene::Enlist(Component& component) {
    if ((component.steps_ & detail::UpdateStep) != 0) {
        Enlist(updaters_, component);
    }
    if ((component.steps_ & detail::LateUpdateStep) != 0) {
        Enlist(lateUpdaters_, component);
    }
}

void Scene::Enlist(StepList& list, Component& component) {
    // A component that stops and resumes between two walks is still in the list, and the flag
    // prevents a second entry and a double call.
    if ((component.steps_ & list.listed) != 0) {
        return;
    }
    component.steps_ |= list.listed;
    std::vector<Component*>& components = list.components;
    // A component newer than the last entry goes at the end, which is behind the cursor's reach,
    // so no correction is needed.
    if (components.empty() || components.back()->order_ < component.order_) {
        components.push_back(&component);
        return;
    }
    const auto at =
        std::upper_bound(components.begin(), components.end(), component.order_,
                         [](std::uint64_t order, const Component* c) { return order < c->order_; });
    const auto index = static_cast<std::size_t>(at - components.begin());
    components.insert(at, &component);
    // With orders 3, 7, 9 and the cursor at 1 (on 7), inserting 5 lands at index 1 and moves the
    // cursor to 2, still on 7; 5 waits for the next walk. Inserting 8 lands at index 2 and leaves
    // the cursor, so 8 is called in this walk.
    if (list.walking && index <= list.cursor) {
        ++list.cursor;
    }
}

// ---------------------------------------------------------------------------------------------
// objects

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& ref = *object;
    // Objects and components share this counter, so order values are unique across both.
    ref.order_ = nextOrder_++;
    objects_.push_back(std::move(object));
    // Noted before the parent is set: if that throws inside a scope, DiscardBuild still finds the
    // object.
    if (constructionDepth_ > 0) {
        built_.push_back(&ref);
    }
    if (parent != nullptr) {
        ref.transform().SetParent(parent, false);
    }
    return ref;
}

GameObject& Scene::Clone(const Template& source, const Vec3& position, const Quat& rotation,
                         Transform* parent) {
    ConstructionScope scope(*this);
    GameObject& root = CreateObject(source.name(), parent);
    source.Build(root);
    // The scope closes on return, after this line, so creation steps see the final placement.
    // Inside another open scope they wait for that one to close.
    root.transform().SetPositionAndRotation(position, rotation);
    return root;
}

GameObject& Scene::Clone(const Template& source, Transform* parent) {
    ConstructionScope scope(*this);
    GameObject& root = CreateObject(source.name(), parent);
    source.Build(root);
    return root;
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
    // An object already marked or further gone is left alone, so it enters the queue once.
    if (object.stage_ != ObjectStage::Alive) {
        return;
    }
    // Zero and negative delays mark at once. A delayed object stays Alive until then and can still
    // be destroyed sooner; the entry holds a handle rather than a pointer for that case.
    if (delaySeconds > 0.0f) {
        delayed_.push_back({Handle<Object>(&object), true, DueAt(time().Now(), delaySeconds)});
        return;
    }
    object.stage_ = ObjectStage::Marked;
    destroyObjects_.push_back(&object);
}

void Scene::Destroy(Component& component, float delaySeconds) {
    // Components have no marked stage, so the queue itself is searched for an earlier request.
    if (component.stage_ >= ComponentStage::Destroying || IsQueuedForDestruction(component)) {
        return;
    }
    if (delaySeconds > 0.0f) {
        delayed_.push_back({Handle<Object>(&component), false, DueAt(time().Now(), delaySeconds)});
        return;
    }
    destroyComponents_.push_back(&component);
}

bool Scene::IsQueuedForDestruction(const Component& component) const {
    return std::find(destroyComponents_.begin(), destroyComponents_.end(), &component) !=
           destroyComponents_.end();
}

void Scene::MarkSurvivesReload(GameObject& object) {
    // LoadNow looks at the flag on roots only, so marking the child itself would have no effect.
    GameObject& root = object.transform().root().gameObject();
    if (&root != &object) {
        log().Warning("Only root objects survive reloads; marking '" + root.name() + "' for '" +
                      object.name() + "'");
    }
    root.survivesReload_ = true;
}

// The two sizes serve as marks: whatever lies beyond them in built_ and pendingCreation_ when the
// scope closes was added within it.
Scene::ConstructionScope::ConstructionScope(Scene& scene)
    : scene_(scene),
      objectsBefore_(scene.built_.size()),
      componentsBefore_(scene.pendingCreation_.size()),
      uncaught_(std::uncaught_exceptions()) {
    ++scene_.constructionDepth_;
}

// Destructors are noexcept by default, and MissingReference leaving one would end the program.
// Counts are compared because a scope may open while an exception is already in flight: 1 then and
// 1 now is a normal close, 2 now is a failure.
Scene::ConstructionScope::~ConstructionScope() noexcept(false) {
    scene_.EndConstruction(objectsBefore_, componentsBefore_,
                           std::uncaught_exceptions() > uncaught_);
}

void Scene::EndConstruction(std::size_t objectsBefore, std::size_t componentsBefore, bool failed) {
    // Lowered first, so that whatever the steps below create outside a new scope is handled at
    // once instead of joining a finished build.
    --constructionDepth_;
    // A failed inner scope removes only its own part, and returns before the check that could
    // raise a second exception during unwinding.
    if (failed) {
        DiscardBuild(objectsBefore, componentsBefore);
        return;
    }
    // An inner scope that succeeds leaves its entries in both lists for the outermost one.
    if (constructionDepth_ > 0) {
        return;
    }
    for (const Component* component : pendingCreation_) {
        // Components already being destroyed are not checked, nor are those without extras_, where
        // the required slots are kept.
        if (component->stage_ != ComponentStage::Building || component->IsDestroying() ||
            component->extras_ == nullptr) {
            continue;
        }
        for (const detail::RequiredSlot* slot : component->extras_->required) {
            if (slot->IsEmpty()) {
                // The text is taken before DiscardBuild destroys the component that holds the
                // slot. Both marks are 0 because no scope is left open, so all entries belong to
                // this build.
                const std::string missing = slot->Missing();
                DiscardBuild(0, 0);
                throw MissingReference(missing);
            }
        }
    }
    built_.clear();
    std::vector<Component*> batch;
    // Steps may open scopes of their own, which fill and empty pendingCreation_ again; the batch
    // is moved out so that this loop is not disturbed.
    batch.swap(pendingCreation_);
    // The whole batch leaves Building before any step runs, since Sync ignores that stage. If the
    // first component's OnCreate activates another's object, that one can be created right then,
    // and its own turn below finds nothing to do.
    for (Component* component : batch) {
        if (component->stage_ == ComponentStage::Building) {
            component->stage_ = ComponentStage::Pending;
        }
    }
    for (Component* component : batch) {
        Sync(*component);
    }
}

void Scene::DiscardBuild(std::size_t objectsBefore, std::size_t componentsBefore) {
    // With 5 objects built and a mark of 3, the last 2 are copied here and cut from built_ before
    // anything is destroyed.
    const std::vector<GameObject*> objects(
        built_.begin() + static_cast<std::ptrdiff_t>(objectsBefore), built_.end());
    const std::vector<Component*> components(
        pendingCreation_.begin() + static_cast<std::ptrdiff_t>(componentsBefore),
        pendingCreation_.end());
    built_.resize(objectsBefore);
    pendingCreation_.resize(componentsBefore);
    const auto madeHere = [&](const GameObject* object) {
        return std::find(objects.begin(), objects.end(), object) != objects.end();
    };
    // A component added to an older object is destroyed alone; those on objects made in the build
    // go with their objects.
    for (Component* component : components) {
        if (!madeHere(component->owner_)) {
            DestroyNow(*component);
        }
    }
    // Only the topmost discarded objects are destroyed here, as an object whose parent is also
    // discarded goes with that parent.
    for (GameObject* object : objects) {
        const Transform* parent = object->transform_.parent();
        if (parent == nullptr || !madeHere(&parent->gameObject())) {
            DestroyNow(*object);
        }
    }
}

void Scene::Attach(GameObject& object, std::unique_ptr<Component> component,
                   std::uint8_t frameSteps, std::uint32_t typeId) {
    // The component stays at its heap address when the pointer is moved into the object, so this
    // reference and the raw pointers in the scene's lists remain valid.
    Component& ref = *component;
    ref.order_ = nextOrder_++;
    ref.typeId_ = typeId;
    ref.steps_ = frameSteps;
    if (byType_.size() <= typeId) {
        byType_.resize(typeId + 1);
        typeHasGone_.resize(typeId + 1, false);
    }
    byType_[typeId].push_back(&ref);
    object.components_.push_back(std::move(component));
    if (constructionDepth_ > 0) {
        ref.stage_ = ComponentStage::Building;
        pendingCreation_.push_back(&ref);
    } else {
        // Comes last: by now the type list and the object both know the component, so its OnCreate
        // can already find it.
        Sync(ref);
    }
}

// ---------------------------------------------------------------------------------------------
// activation

void Scene::Sync(Component& component) {
    // Can be called at any time and repeatedly: it acts only on a difference between the wanted
    // and the present state. The >= tests depend on the order in which the stages are declared.
    if (component.stage_ == ComponentStage::Building ||
        component.stage_ >= ComponentStage::Destroying) {
        return;
    }
    GameObject& object = *component.owner_;
    if (object.stage_ >= ObjectStage::Dying) {
        return;
    }
    if (component.stage_ == ComponentStage::Pending) {
        if (!object.activeInHierarchy_) {
            return;
        }
        // Set before the step, so an OnCreate that switches its own component, and so comes back
        // here, is not run twice. If OnCreate throws, the component still counts as created.
        component.stage_ = ComponentStage::Created;
        Step(component, "OnCreate", [&] { component.OnCreate(); });
    }
    // Read again: the creation step may have switched the object or the component.
    const bool wanted = component.enabled_ && object.activeInHierarchy_ &&
                        component.stage_ < ComponentStage::Destroying &&
                        object.stage_ < ObjectStage::Dying;
    if (wanted && !component.active_) {
        component.active_ = true;
        // Queued once per activation before its start; RunStarts skips repeats.
        if (component.stage_ == ComponentStage::Created) {
            pendingStart_.push_back(&component);
        } else if (component.stage_ == ComponentStage::Started) {
            // Resuming after a start only puts it back in its step lists; OnStart does not run
            // again.
            Enlist(component);
        }
        Step(component, "OnActivate", [&] { component.OnActivate(); });
    } else if (!wanted && component.active_) {
        // The step lists are not touched here; the next walk skips the component and then drops
        // it.
        component.active_ = false;
        Step(component, "OnDeactivate", [&] { component.OnDeactivate(); });
    }
}

void Scene::SetActive(GameObject& object, bool active) {
    // On an object that is Dying the flag still changes, but RefreshHierarchy returns before any
    // step.
    if (object.activeSelf_ == active || object.stage_ == ObjectStage::Gone) {
        return;
    }
    object.activeSelf_ = active;
    RefreshHierarchy(object);
}

void Scene::SetEnabled(Component& component, bool enabled) {
    if (component.enabled_ == enabled || component.stage_ == ComponentStage::Gone) {
        return;
    }
    // The value is stored even while the component is Building; Sync then does nothing, and the
    // one that follows the scope's close reads it.
    component.enabled_ = enabled;
    Sync(component);
}

void Scene::OnParentChanged(GameObject& object) {
    RefreshHierarchy(object);
}

void Scene::CollectPreOrder(GameObject& object, std::vector<GameObject*>& out) const {
    // Parents must precede their children here, because RefreshHierarchy computes a child's state
    // from its parent's fresh one.
    out.push_back(&object);
    for (Transform* child : object.transform_.children()) {
        CollectPreOrder(child->gameObject(), out);
    }
}

void Scene::RefreshHierarchy(GameObject& object) {
    if (object.stage_ >= ObjectStage::Dying) {
        return;
    }
    // The subtree is copied and all its flags are settled before the first step runs, so a step
    // that reparents or switches objects cannot disturb this pass.
    std::vector<GameObject*> subtree;
    CollectPreOrder(object, subtree);
    std::vector<GameObject*> turnedOn;
    std::vector<GameObject*> turnedOff;
    for (GameObject* g : subtree) {
        const Transform* parent = g->transform_.parent();
        const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy_;
        // Turning off a root turns off a child whose own flag is on. A child whose own flag is off
        // was inactive before, so it enters neither list and gets no steps.
        const bool now = g->activeSelf_ && parentActive;
        if (now != g->activeInHierarchy_) {
            g->activeInHierarchy_ = now;
            (now ? turnedOn : turnedOff).push_back(g);
        }
    }
    // Leaving: children first, in exact reverse order.
    for (auto it = turnedOff.rbegin(); it != turnedOff.rend(); ++it) {
        GameObject& g = **it;
        for (std::size_t i = g.components_.size(); i-- > 0;) {
            Component& component = *g.components_[i];
            Sync(component);
            // Called even for disabled components: disabling leaves routines running, so they may
            // still host some.
            routines().StopAllOf(component);
        }
    }
    // Entering: parents first.
    for (GameObject* g : turnedOn) {
        // Indexed, with the size read each time, because OnActivate may add components and
        // reallocate the vector.
        for (std::size_t i = 0; i < g->components_.size(); ++i) {
            Sync(*g->components_[i]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// frames

void Scene::RunStarts() {
    // In rounds, so that components activated by a start step still start this frame, each
    // round in creation order.
    while (!pendingStart_.empty()) {
        std::vector<Component*> round;
        round.swap(pendingStart_);
        std::stable_sort(round.begin(), round.end(), [](const Component* a, const Component* b) {
            return a->order_ < b->order_;
        });
        for (Component* component : round) {
            // Passes over components switched off since they were queued, which are queued again
            // when next activated, and second entries whose first already started.
            if (component->stage_ != ComponentStage::Created || !component->active_) {
                continue;
            }
            // Must precede Enlist and the step: the walks call Started components only, and an
            // OnStart that throws is not repeated yet still gets its updates.
            component->stage_ = ComponentStage::Started;
            Enlist(*component);
            Step(*component, "OnStart", [&] { component->OnStart(); });
        }
    }
}

void Scene::RunUpdates() {
    RunFrameStep(updaters_, "OnUpdate", [](Component& component) { component.OnUpdate(); });
}

void Scene::RunLateUpdates() {
    // This walk has its own list and flag, so a component whose OnUpdate threw still gets
    // OnLateUpdate in the same frame.
    RunFrameStep(lateUpdaters_, "OnLateUpdate",
                 [](Component& component) { component.OnLateUpdate(); });
}

void Scene::DispatchTrigger(GameObject& object, TriggerPhase phase, Collider& other) {
    if (object.stage_ == ObjectStage::Gone) {
        return;
    }
    // Components added by a step are not called for this report.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.components_[i];
        // Only activity is asked for, not the Started stage, so a trigger step can come before
        // OnStart.
        if (!component.active_) {
            continue;
        }
        switch (phase) {
            case TriggerPhase::Enter:
                Step(component, "OnTriggerEnter", [&] { component.OnTriggerEnter(other); });
                break;
            case TriggerPhase::Stay:
                Step(component, "OnTriggerStay", [&] { component.OnTriggerStay(other); });
                break;
            case TriggerPhase::Leave:
                Step(component, "OnTriggerLeave", [&] { component.OnTriggerLeave(other); });
                break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// scenes

void Scene::Register(const std::string& name, Builder builder) {
    // Registering a name again replaces its builder.
    builders_[name] = std::move(builder);
}

bool Scene::HasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

void Scene::Load(const std::string& name) {
    if (!HasScene(name)) {
        log().Error("No scene named '" + name + "'");
        return;
    }
    // Only one name is kept: of several loads in a frame, the last one wins.
    if (inFrame_) {
        pendingLoad_ = name;
        loadPending_ = true;
    } else {
        LoadNow(name);
    }
}

void Scene::Reload() {
    Load(activeName_);
}

void Scene::LoadNow(const std::string& name) {
    loadPending_ = false;
    // A copy, so a builder that registers its own name again does not replace itself while
    // running. Load has checked the name, so at() finds it.
    const Builder builder = builders_.at(name);
    // The first load has no old scene to announce.
    if (!activeName_.empty()) {
        Reloading.Raise();
    }
    for (GameObject* root : Roots()) {
        if (!root->survivesReload_) {
            DestroyNow(*root);
        }
    }
    // Work queued by the steps of the destroyed roots is finished and its memory freed before the
    // new scene is built.
    ProcessDestroyQueue();
    FreeDead();
    // Reload passes activeName_ itself, in which case this assigns the string to itself and
    // changes nothing.
    activeName_ = name;
    ++loadCount_;
    // A level starts running, whatever held the old one still.
    time().SetTimeScale(1.0f, "Scene.Load '" + name + "'");
    {
        // The inner block closes the scope, and so runs the creation steps, before Loaded is
        // raised. If the build throws, Loaded is not raised, though the name and the count have
        // already changed.
        ConstructionScope scope(*this);
        builder(*this);
    }
    Loaded.Raise();
}

// ---------------------------------------------------------------------------------------------
// queries

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> live;
    live.reserve(objects_.size());
    for (const auto& object : objects_) {
        if (object->stage_ != ObjectStage::Gone) {
            live.push_back(object.get());
        }
    }
    return live;
}

std::vector<GameObject*> Scene::Roots() const {
    // A separate list, so LoadNow can destroy roots while going through it.
    std::vector<GameObject*> roots;
    for (const auto& object : objects_) {
        if (object->stage_ != ObjectStage::Gone && object->transform_.parent() == nullptr) {
            roots.push_back(object.get());
        }
    }
    return roots;
}

std::size_t Scene::ObjectCount() const {
    std::size_t n = 0;
    for (const auto& object : objects_) {
        n += object->stage_ == ObjectStage::Gone ? 0 : 1;
    }
    return n;
}

GameObject* Scene::Find(std::string_view name) const {
    // Searches in creation order, so the oldest of several objects with the same name is returned;
    // the cost grows with the number of objects.
    for (const auto& object : objects_) {
        if (object->stage_ != ObjectStage::Gone && object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindAll(std::string_view name) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->stage_ != ObjectStage::Gone && object->name() == name) {
            found.push_back(object.get());
        }
    }
    return found;
}

}  // namespace platform
