/*
 * Checks that a build leaving a required reference unset fails as a whole when its outermost
 * construction scope closes, before any creation step has run. The components below hold Required
 * members, a builder wires them selectively, and a Recorder writes creation steps into the
 * fixture's journal, so an empty journal shows that nothing was created. Clone and Load check
 * their own builds, while an explicit ConstructionScope around a Clone puts the check off until
 * that scope closes. After each failure the tests look the objects up by name to see that the
 * scene kept none of the build.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::MissingReference;
using platform::Required;
using platform::Template;
using testing_support::EngineTest;
using testing_support::Recorder;

namespace {

// Needs an object and a template; its creation step reads both.
class Aimer : public platform::Component {
public:
    Required<GameObject> target{"target"};
    Required<Template> shot{"shot"};
    std::string sawOnCreate;

protected:
    // The arrow goes through to the wired object, but the dot asks the Required itself, which
    // answers with its label. On an object called "Unit" the text is therefore "Unit shot", with
    // the small s of the label and not the template's "Shot".
    void OnCreate() override { sawOnCreate = target->name() + " " + shot.name(); }
};

// Needs one part of its own object.
class Mover : public platform::Component {
public:
    Required<Aimer> aimer{"aimer"};
};

// Keeps a required reference that is not one of its members.
class Stray : public platform::Component {
public:
    // The Required is built on the heap, so it lies outside the component's own memory although
    // the component owns it. The last test expects this to be refused.
    Stray() { loose = std::make_unique<Required<GameObject>>("loose"); }
    std::unique_ptr<Required<GameObject>> loose;
};

const Template Shot("Shot", [](GameObject&) {});

// What the builder leaves out of a fully wired pair on one object.
struct Wiring {
    // Everything defaults to wired, so `{}` asks for a complete pair and {false, true, true}
    // leaves out the target alone.
    bool target = true;
    bool shot = true;
    bool aimer = true;
};

// An aimer and a mover on `root`, wired as asked, with a recorder that notes any creation step.
void Build(GameObject& root, const Wiring& wiring, std::vector<std::string>& journal) {
    // Reports under the object's name, so a root called "Unit" gives entries such as
    // "Unit:OnCreate".
    root.AddComponent<Recorder>(journal, root.name());
    auto& aimer = root.AddComponent<Aimer>();
    auto& mover = root.AddComponent<Mover>();
    if (wiring.target) {
        // The root serves as its own target, which keeps a wired build free of any other object.
        aimer.target = &root;
    }
    if (wiring.shot) {
        aimer.shot = Shot;
    }
    if (wiring.aimer) {
        mover.aimer = &aimer;
    }
}

// Returns the text of the MissingReference, or an empty string when nothing is thrown, which
// matches none of the expected messages. Other exception types pass through and fail the test.
std::string MissingOf(const std::function<void()>& build) {
    try {
        build();
    } catch (const MissingReference& e) {
        return e.what();
    }
    return "";
}

}  // namespace

class SceneRequired : public EngineTest {};

TEST_F(SceneRequired, AClosingScopeNamesTheFirstReferenceLeftUnsetAndKeepsNothingOfTheBuild) {
    struct Case {
        Wiring wiring;
        const char* expected;
    };
    const Case cases[] = {
        {{false, true, true}, "Aimer.target is not set"},
        {{true, false, true}, "Aimer.shot is not set"},
        {{true, true, false}, "Mover.aimer is not set"},
        {{false, true, false}, "Aimer.target is not set"},  // the first in the order built
        {{true, false, false}, "Aimer.shot is not set"},    // the first in declaration order
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const Template unit("Unit", [&](GameObject& root) {
            Build(root, c.wiring, journal);
            // The child is added after the wiring and needs nothing itself, so its absence later
            // shows that descendants go with the failed root.
            scene()
                .CreateObject("Unit Child", &root.transform())
                .AddComponent<Recorder>(journal, "child");
        });
        // Made before the clone and outside its build, so it must survive the failure, with no
        // child left hanging on it.
        GameObject& parent = scene().CreateObject("Parent");
        EXPECT_EQ(MissingOf([&] { scene().Clone(unit, &parent.transform()); }), c.expected);
        EXPECT_TRUE(journal.empty()) << "no creation step ran";
        EXPECT_EQ(scene().Find("Unit"), nullptr);
        EXPECT_EQ(scene().Find("Unit Child"), nullptr);
        EXPECT_EQ(parent.transform().childCount(), 0);
        scene().Destroy(parent);
        // The destroyed parent leaves with this frame. The count of 0 then shows that no nameless
        // remnant stayed behind and that the next case starts from an empty scene.
        Step();
        EXPECT_EQ(scene().ObjectCount(), 0u);
    }
}

TEST_F(SceneRequired, AWiredBuildIsCreatedWithItsReferencesInPlace) {
    const Template unit("Unit", [&](GameObject& root) { Build(root, {}, journal); });
    GameObject& made = scene().Clone(unit);
    EXPECT_EQ(made.GetComponent<Aimer>()->sawOnCreate, "Unit shot");
    EXPECT_EQ(journal, (std::vector<std::string>{"Unit:OnCreate", "Unit:OnActivate"}));
}

TEST_F(SceneRequired, OnlyTheOutermostScopeChecksSoABuilderMayWireAfterANestedClone) {
    const Template bare("Bare", [&](GameObject& root) {
        Build(root, {false, true, true}, journal);
    });
    {
        platform::Scene::ConstructionScope scope(scene());
        // The inner build ends here with its target still unset and must not throw, because the
        // outer scope is open.
        GameObject& made = scene().Clone(bare);
        made.GetComponent<Aimer>()->target = scene().CreateObject("Target");
    }
    // The creation step saw the object assigned after the clone returned, so it waited for the
    // outer scope to close.
    EXPECT_EQ(scene().Find("Bare")->GetComponent<Aimer>()->sawOnCreate, "Target shot");

    // Left unset, the outer scope's close names it and drops all it built, the clone included.
    journal.clear();
    // The error comes from the scope's close at the end of the lambda, not from Clone. "Other"
    // lacks nothing, yet it goes too.
    EXPECT_EQ(MissingOf([&] {
                  platform::Scene::ConstructionScope scope(scene());
                  scene().CreateObject("Other").AddComponent<Recorder>(journal, "other");
                  scene().Clone(bare);
              }),
              "Aimer.target is not set");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene().Find("Other"), nullptr);
    // The one left is the clone from the first half, whose scope closed successfully.
    EXPECT_EQ(scene().FindAll("Bare").size(), 1u);
}

TEST_F(SceneRequired, ASceneLoadLeavingAReferenceUnsetFailsAndLeavesNoHalfScene) {
    scene().Register("level", [&](platform::Scene& s) {
        // Only the mover's reference is missing. The ground object is complete and still has to go
        // with the rest.
        Build(s.CreateObject("Unit"), {true, true, false}, journal);
        s.CreateObject("Ground").AddComponent<Recorder>(journal, "ground");
    });
    EXPECT_THROW(scene().Load("level"), MissingReference);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene().Find("Unit"), nullptr);
    EXPECT_EQ(scene().Find("Ground"), nullptr);
}

TEST_F(SceneRequired, AComponentAddedToAnOldObjectInAFailedBuildGoesAndTheObjectStays) {
    // Created outside any scope, so it is no part of the failed build below.
    GameObject& old = scene().CreateObject("Old");
    EXPECT_EQ(MissingOf([&] {
                  platform::Scene::ConstructionScope scope(scene());
                  old.AddComponent<Mover>();
              }),
              "Mover.aimer is not set");
    Step();
    EXPECT_EQ(scene().Find("Old"), &old);
    EXPECT_EQ(old.GetComponent<Mover>(), nullptr);
}

TEST_F(SceneRequired, AScopeLeftByAnExceptionKeepsNothingOfWhatItBuilt) {
    const Template broken("Broken", [&](GameObject& root) {
        // Fully wired, so the runtime_error is the only reason for this build to fail.
        Build(root, {}, journal);
        throw std::runtime_error("no more room");
    });
    {
        platform::Scene::ConstructionScope scope(scene());
        scene().CreateObject("Kept").AddComponent<Recorder>(journal, "kept");
        // A failed clone inside a build that goes on: only the clone is dropped.
        EXPECT_THROW(scene().Clone(broken), std::runtime_error);
    }
    // The broken builder had already added a recorder of its own, so the lack of "Broken" entries
    // shows that its creation steps were dropped.
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:OnCreate", "kept:OnActivate"}));
    EXPECT_EQ(scene().Find("Broken"), nullptr);
    EXPECT_NE(scene().Find("Kept"), nullptr);
}

TEST_F(SceneRequired, ReachingThroughAnEmptyOneNamesItAndAStrayOneIsRefused) {
    // Outside a scope nothing is checked at once; the first use names what is missing.
    Mover& mover = scene().CreateObject("Loose").AddComponent<Mover>();
    // Testing for emptiness does not throw; only reaching through does.
    EXPECT_FALSE(mover.aimer);
    try {
        (void)mover.aimer->sawOnCreate;
        FAIL() << "no error";
    } catch (const MissingReference& e) {
        EXPECT_STREQ(e.what(), "Mover.aimer is not set");
    }
    EXPECT_THROW(scene().CreateObject("Stray").AddComponent<Stray>(), std::logic_error);
    // A Required that belongs to no component at all is refused as well.
    EXPECT_THROW(Required<GameObject>("alone"), std::logic_error);
}
