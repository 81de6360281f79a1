/*
 * Takes objects and components from creation to destruction and checks the order in which their
 * steps are recorded. Recorder components write their label and step into the fixture's journal,
 * and tests clear it to look at one phase alone. Activation and deactivation act during the call
 * itself, while destruction is queued and carried out at the end of a stepped frame; handles that
 * turn false show when a target is gone. The last tests cover reparenting, the current engine and
 * lookups by component type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

using platform::Component;
using platform::GameObject;
using platform::Handle;
using platform::Template;
using testing_support::EngineTest;
using testing_support::Recorder;
using Journal = std::vector<std::string>;

namespace {

// Reads a peer's reference in its creation step: the reference must already be wired.
class Peer : public Component {
public:
    Handle<GameObject> other;
    bool sawOtherOnCreate = false;

protected:
    void OnCreate() override { sawOtherOnCreate = static_cast<bool>(other); }
};

// Notes, while it is destroyed, whether another component reads as destroying too.
class Watcher : public Component {
public:
    Component* other = nullptr;
    // Points outside the component, because the component is gone by the time the test reads the
    // answer.
    bool* sawOtherDestroying = nullptr;

protected:
    void OnDestroy() override {
        // A watcher without a peer writes nothing, so its null result pointer is never followed.
        // Setting other therefore requires setting sawOtherDestroying too.
        if (other != nullptr) {
            *sawOtherDestroying = other->IsDestroying();
        }
    }
};

// Creates an object from inside an update, while the frame's walk over the components is under
// way.
class Spawner : public Component {
public:
    explicit Spawner(Journal& journal) : journal_(journal) {}

protected:
    void OnUpdate() override {
        if (!spawned_) {
            // Keeps it to one child, however many frames follow.
            spawned_ = true;
            GameObject& child = scene().CreateObject("late");
            child.AddComponent<Recorder>(journal_, "late");
        }
    }

private:
    Journal& journal_;
    bool spawned_ = false;
};

// Keeps the lines that end in the given step, in their journal order.
Journal Only(const Journal& journal, const std::string& step) {
    Journal out;
    for (const auto& line : journal) {
        // The size test has to come first: the subtraction is unsigned and would wrap for a line
        // shorter than the step. For "r:OnStart" and "OnStart" it compares from 9 - 7 = 2.
        if (line.size() > step.size() &&
            line.compare(line.size() - step.size(), step.size(), step) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

// A small family for the component lookups: a base with a second level under it, a
// multiply derived one, and a stranger.
class Shape : public Component {};
class Round : public Shape {};
// Not a component, but polymorphic and with data of its own, so it takes up room inside a class
// that derives from it.
class Tagged {
public:
    virtual ~Tagged() = default;
    int tag = 7;
};
// With Tagged listed first, the Shape part usually does not start at the object's own address, so
// converting a pointer to Shape has to adjust it.
class Marked : public Tagged, public Shape {};
class Stranger : public Component {};

}  // namespace

class SceneLifecycle : public EngineTest {};

TEST_F(SceneLifecycle, CloneRunsCreationStepsAfterTheWholeHierarchyIsBuilt) {
    // Carries the component out of the builder, so that its result can be read after the clone is
    // complete.
    Peer* peer = nullptr;
    const Template monster("Monster", [&](GameObject& root) {
        root.AddComponent<Recorder>(journal, "a");
        peer = &root.AddComponent<Peer>();
        root.AddComponent<Recorder>(journal, "b");
        GameObject& child = root.scene().CreateObject("Child", &root.transform());
        child.AddComponent<Recorder>(journal, "c");
        // Wired only after the peer was added, so a creation step that ran inside AddComponent
        // would find the handle empty.
        peer->other = &child;
        // Nothing runs while the builder is still at work.
        EXPECT_TRUE(journal.empty());
    });

    GameObject& clone = scene().Clone(monster, {1.0f, 0.0f, 2.0f}, platform::QuatIdentity);

    // Creation and activation run as a pair for each component, not as two passes over the
    // hierarchy.
    EXPECT_EQ(journal, (Journal{"a:OnCreate", "a:OnActivate", "b:OnCreate", "b:OnActivate",
                                "c:OnCreate", "c:OnActivate"}));
    EXPECT_TRUE(peer->sawOtherOnCreate);
    EXPECT_EQ(clone.transform().position(), platform::Vec3(1.0f, 0.0f, 2.0f));
    // The child was given no offset, so it lies exactly where the clone's root was placed.
    EXPECT_EQ(clone.transform().GetChild(0)->position(), platform::Vec3(1.0f, 0.0f, 2.0f));

    journal.clear();
    Step();
    // All starts come before the first update, so an update may rely on the other components of
    // the clone having started.
    EXPECT_EQ(journal,
              (Journal{"a:OnStart", "b:OnStart", "c:OnStart", "a:OnUpdate", "b:OnUpdate",
                       "c:OnUpdate", "a:OnLateUpdate", "b:OnLateUpdate", "c:OnLateUpdate"}));
}

TEST_F(SceneLifecycle, StartRunsOnceJustBeforeTheFirstUpdate) {
    GameObject& object = scene().CreateObject("spawner");
    object.AddComponent<Recorder>(journal, "r");
    object.AddComponent<Spawner>(journal);
    Step(3);
    // Three frames, yet one start for each recorder.
    EXPECT_EQ(Only(journal, "OnStart"), (Journal{"r:OnStart", "late:OnStart"}));
    // The component made during frame 1's updates starts and updates only from frame 2.
    const Journal late = [&] {
        Journal l;
        for (const auto& line : journal) {
            // Searching backwards from position 0 can match only at the beginning, so this is a
            // prefix test.
            if (line.rfind("late:", 0) == 0) {
                l.push_back(line);
            }
        }
        return l;
    }();
    // Creation and activation happen within the spawning update itself; only the start waits. Two
    // rounds of updates follow, for frames 2 and 3.
    EXPECT_EQ(late, (Journal{"late:OnCreate", "late:OnActivate", "late:OnStart", "late:OnUpdate",
                             "late:OnLateUpdate", "late:OnUpdate", "late:OnLateUpdate"}));
}

TEST_F(SceneLifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
    GameObject* object = nullptr;
    {
        // The scope holds the steps back until the object has been switched off. Without it,
        // AddComponent on an active object would run the creation step at once.
        platform::Scene::ConstructionScope scope(scene());
        object = &scene().CreateObject("sleeper");
        object->AddComponent<Recorder>(journal, "s");
        object->SetActive(false);
    }
    Step(2);
    // An inactive object gets no step at all, not even its creation.
    EXPECT_TRUE(journal.empty());
    object->SetActive(true);
    // Both steps run inside SetActive, before any frame is stepped.
    EXPECT_EQ(journal, (Journal{"s:OnCreate", "s:OnActivate"}));
    Step();
    // The start is left to the next frame.
    EXPECT_EQ(Only(journal, "OnStart").size(), 1u);
}

TEST_F(SceneLifecycle, DeactivationRunsChildrenFirstInReverseAndActivationParentsFirst) {
    GameObject& parent = scene().CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "p1");
    parent.AddComponent<Recorder>(journal, "p2");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "c");
    // Drops the creation and activation lines, so the comparisons below see the switching alone.
    journal.clear();

    parent.SetActive(false);
    EXPECT_EQ(journal, (Journal{"c:OnDeactivate", "p2:OnDeactivate", "p1:OnDeactivate"}));
    // The child's own switch stays on while its parent holds it inactive. That is why switching on
    // the parent alone brings the child back.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    journal.clear();
    parent.SetActive(true);
    // A second activation does not repeat the creation step.
    EXPECT_EQ(journal, (Journal{"p1:OnActivate", "p2:OnActivate", "c:OnActivate"}));
}

TEST_F(SceneLifecycle, DisabledComponentGetsNoFrameStepsAndRestartsNothing) {
    GameObject& object = scene().CreateObject("o");
    Recorder& recorder = object.AddComponent<Recorder>(journal, "r");
    Step();
    recorder.SetEnabled(false);
    // Cleared after the switch, so a line written by the deactivation does not count against the
    // frames that follow.
    journal.clear();
    Step(2);
    EXPECT_EQ(journal, (Journal{}));
    recorder.SetEnabled(true);
    Step();
    // No second OnStart: the component was started in the first frame and stays so while disabled.
    EXPECT_EQ(journal, (Journal{"r:OnActivate", "r:OnUpdate", "r:OnLateUpdate"}));
}

TEST_F(SceneLifecycle, DestructionIsDeferredIdempotentAndChildrenFirst) {
    GameObject& parent = scene().CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "p");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "c");
    Handle<GameObject> parentHandle(parent);
    Handle<GameObject> childHandle(child);
    Step();
    journal.clear();

    scene().Destroy(parent);
    // The repeated call must add nothing: each closing step appears once in the journal below.
    scene().Destroy(parent);
    // Until the frame ends, the object is only marked and handles still reach it.
    EXPECT_TRUE(parentHandle);
    EXPECT_TRUE(parent.IsDestroying());
    EXPECT_TRUE(journal.empty());

    // The closing steps make two passes over the tree: both components are deactivated before the
    // first is destroyed.
    Step();
    // Still updated in the frame of the call, then gone at its end.
    EXPECT_EQ(journal, (Journal{"p:OnUpdate", "c:OnUpdate", "p:OnLateUpdate", "c:OnLateUpdate",
                                "c:OnDeactivate", "p:OnDeactivate", "c:OnDestroy", "p:OnDestroy"}));
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(childHandle);
    // Destroying the parent takes the child out of the scene's count as well.
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

TEST_F(SceneLifecycle, DelayedDestructionCountsScaledTime) {
    GameObject& object = scene().CreateObject("shell");
    Handle<GameObject> handle(object);
    scene().Destroy(object, 0.5f);
    // 0.45 of the 0.5 seconds have passed, so 0.05 remain.
    StepSeconds(0.45f);
    EXPECT_TRUE(handle);
    engine().time().SetTimeScale(0.0f, "test");
    // At scale 0 these two seconds add nothing to the delay.
    StepSeconds(2.0f);
    EXPECT_TRUE(handle) << "a paused game does not advance a delayed destruction";
    engine().time().SetTimeScale(1.0f, "test");
    // Another 0.1 brings the scaled time to about 0.55, past the delay.
    StepSeconds(0.1f);
    EXPECT_FALSE(handle);
}

TEST_F(SceneLifecycle, EarlierImmediateDestroyWinsOverADelayedOne) {
    GameObject& object = scene().CreateObject("bullet");
    Handle<GameObject> handle(object);
    scene().Destroy(object, 2.0f);
    Step();
    EXPECT_TRUE(handle);
    // Overtakes the request above, which still has most of its two seconds to run.
    scene().Destroy(object);
    Step();
    EXPECT_FALSE(handle);
    StepSeconds(3.0f);  // the pending delayed destroy finds nothing and does no harm
}

TEST_F(SceneLifecycle, DestroyingAComponentDeactivatesThenDestroysItAndLeavesItsObject) {
    GameObject& object = scene().CreateObject("o");
    Recorder& a = object.AddComponent<Recorder>(journal, "a");
    object.AddComponent<Recorder>(journal, "b");
    Handle<Recorder> handle(a);
    // Gets the starts out of the way, so the journal below holds only an ordinary frame and the
    // closing steps.
    Step();
    journal.clear();
    scene().Destroy(a);
    EXPECT_TRUE(a.IsDestroying());
    Step();
    EXPECT_EQ(journal, (Journal{"a:OnUpdate", "b:OnUpdate", "a:OnLateUpdate", "b:OnLateUpdate",
                                "a:OnDeactivate", "a:OnDestroy"}));
    EXPECT_FALSE(handle);
    // Lookups no longer find the destroyed component, while its neighbour stays in place.
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
    EXPECT_EQ(object.GetComponent<Recorder>()->label(), "b");
}

TEST_F(SceneLifecycle, StagesFollowTheLifeOfAComponentAndItsObject) {
    using platform::ComponentStage;
    using platform::ObjectStage;
    GameObject* object = nullptr;
    Watcher* first = nullptr;
    {
        platform::Scene::ConstructionScope scope(scene());
        object = &scene().CreateObject("o");
        first = &object->AddComponent<Watcher>();
        object->SetActive(false);
        EXPECT_EQ(first->stage(), ComponentStage::Building) << "nothing runs inside the scope";
    }
    // Leaving the scope ends the building stage, but the inactive object keeps the component
    // waiting for its creation step.
    EXPECT_EQ(first->stage(), ComponentStage::Pending);
    EXPECT_FALSE(first->IsCreated());
    object->SetActive(true);
    // Activation creates the component during the call; the started stage needs a frame.
    EXPECT_EQ(first->stage(), ComponentStage::Created);
    Watcher& second = object->AddComponent<Watcher>();
    bool sawOtherDestroying = false;
    // Only the first watcher gets a peer, and it is queued first below, so its OnDestroy runs
    // while the second is still there to be asked.
    first->other = &second;
    first->sawOtherDestroying = &sawOtherDestroying;
    Step();
    EXPECT_TRUE(first->IsStarted());

    // While the first of two queued components goes, the second still reads as destroying.
    scene().Destroy(*first);
    scene().Destroy(second);
    EXPECT_TRUE(first->IsDestroying());
    EXPECT_TRUE(first->IsStarted()) << "queued, it keeps its stage until the end of the frame";
    Handle<Watcher> handle(second);
    Step();
    EXPECT_TRUE(sawOtherDestroying);
    EXPECT_FALSE(handle);
    // Losing its components does not end the object.
    EXPECT_EQ(object->stage(), ObjectStage::Alive);
    scene().Destroy(*object);
    // The mark is set by the call itself, without waiting for a step.
    EXPECT_EQ(object->stage(), ObjectStage::Marked);
}

TEST_F(SceneLifecycle, ReparentingKeepsWorldPlacementAndFollowsActivity) {
    GameObject& a = scene().CreateObject("a");
    a.transform().SetPosition({10.0f, 0.0f, 0.0f});
    a.transform().SetRotation(platform::Euler(0.0f, 90.0f, 0.0f));
    GameObject& b = scene().CreateObject("b");
    b.transform().SetPosition({10.0f, 0.0f, 5.0f});
    // Parenting recomputes the local placement so that the world position stays as it was.
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(glm::distance(b.transform().position(), platform::Vec3(10.0f, 0.0f, 5.0f)), 0.0f,
                1e-5f);
    // Local forward of a (north turned east) is +x, so b lies 5 to a's left.
    EXPECT_NEAR(b.transform().localPosition().x, -5.0f, 1e-5f);
    // Moving a by -10 along x carries b from (10, 0, 5) to (0, 0, 5).
    a.transform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(glm::distance(b.transform().position(), platform::Vec3(0.0f, 0.0f, 5.0f)), 0.0f,
                1e-5f);
    a.SetActive(false);
    EXPECT_FALSE(b.activeInHierarchy());
    // Only the inactive parent held b back, so b is active again as soon as it is detached.
    b.transform().SetParent(nullptr);
    EXPECT_TRUE(b.activeInHierarchy());
}

// Uses no fixture, because it has to begin with no engine alive. The older engine goes first, so
// the newer one must remain current through the removal of its predecessor.
TEST(EngineCurrent, IsTheNewestLiveEngineWhateverOrderTheyGoIn) {
    EXPECT_EQ(platform::Engine::Current(), nullptr);
    auto first = std::make_unique<platform::Engine>();
    auto second = std::make_unique<platform::Engine>();
    EXPECT_EQ(platform::Engine::Current(), second.get());
    first.reset();
    EXPECT_EQ(platform::Engine::Current(), second.get());
    second.reset();
    EXPECT_EQ(platform::Engine::Current(), nullptr);
}

// The lookups learn which component types convert to which; every type must keep its own
// answer, whatever order they are first met in, and the pointer must be the right subobject.
TEST_F(EngineTest, ComponentLookupsAnswerEachTypeForItselfInAnyOrder) {
    GameObject& stranger = scene().CreateObject("stranger");
    stranger.AddComponent<Stranger>();
    GameObject& round = scene().CreateObject("round");
    Round& roundPart = round.AddComponent<Round>();
    GameObject& marked = scene().CreateObject("marked");
    Marked& markedPart = marked.AddComponent<Marked>();
    GameObject& plain = scene().CreateObject("plain");
    Shape& shapePart = plain.AddComponent<Shape>();
    // The first pass meets these type pairs afresh; the second asks again, when an answer may come
    // from what was learned before.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(stranger.GetComponent<Shape>(), nullptr);
        EXPECT_EQ(round.GetComponent<Shape>(), &roundPart);
        // The expected pointer is the adjusted address of the Shape part.
        EXPECT_EQ(marked.GetComponent<Shape>(), static_cast<Shape*>(&markedPart));
        EXPECT_EQ(marked.GetComponent<Marked>(), &markedPart);
        EXPECT_EQ(plain.GetComponent<Shape>(), &shapePart);
        EXPECT_EQ(plain.GetComponent<Round>(), nullptr);
        EXPECT_EQ(round.GetComponent<Round>(), &roundPart);
        EXPECT_EQ(stranger.GetComponents<Shape>().size(), 0u);
        // Round, Marked and Shape itself count; the stranger does not.
        EXPECT_EQ(scene().FindObjectsOfType<Shape>().size(), 3u);
    }
    // Reading the member through the pointer found by the lookup would give something other than 7
    // if it addressed the wrong part.
    EXPECT_EQ(marked.GetComponent<Marked>()->tag, 7);
}
