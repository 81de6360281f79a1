/*
 * Checks what a scene reload replaces, what it keeps and what state the new scene begins in. The
 * fixture registers a builder for a small level and loads it, and a restarter object that survives
 * reloads asks for the next one. Arming it and stepping a frame places the request inside that
 * frame, with the rebuild at its end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Coroutines.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::Handle;
using platform::Routine;
using Scripts::Infrastructure::Coroutines;

namespace {
// Never finishes by itself, so only something outside can stop it. It counts after each wait, so
// merely starting it adds no tick.
Routine Count(int& ticks) {
    for (;;) {
        co_await platform::WaitForNextFrame{};
        ++ticks;
    }
}

class Keeper : public platform::Component {
protected:
    // Marks its own object while being created, so adding the component is enough.
    void OnCreate() override { scene().MarkSurvivesReload(gameObject()); }
};
}  // namespace

class SceneReload : public testing_support::EngineTest {
protected:
    void SetUp() override {
        restarter = &scene().CreateObject("restarter").AddComponent<testing_support::Restarter>();
        // The fixture keeps a raw pointer to the restarter across reloads, so its object must not
        // go with the level.
        scene().MarkSurvivesReload(restarter->gameObject());
        scene().Register("level", [this](platform::Scene& s) {
            ++builds;
            GameObject& root = s.CreateObject("level root");
            s.CreateObject("child", &root.transform());
        });
        scene().Load("level");
    }
    void ReloadDuringNextFrame() {
        // Set anew for every reload, since one test reloads twice.
        restarter->armed = true;
        Step();
    }
    int builds = 0;
    testing_support::Restarter* restarter = nullptr;
};

TEST_F(SceneReload, ReloadRebuildsTheSceneAtTheEndOfTheFrame) {
    Handle<GameObject> old(scene().Find("level root"));
    Step();
    ReloadDuringNextFrame();
    EXPECT_FALSE(old);
    // Once for the load in SetUp and once for the reload.
    EXPECT_EQ(builds, 2);
    EXPECT_NE(scene().Find("level root"), nullptr);
    EXPECT_EQ(scene().ObjectCount(), 3u);  // the new level's two objects and the restarter
}

TEST_F(SceneReload, SurvivingObjectsStayAndTheRunnersRoutinesStop) {
    GameObject& keeper = scene().CreateObject("music");
    keeper.AddComponent<Keeper>();
    Handle<GameObject> kept(keeper);
    int ticks = 0;
    // From inside a frame, as a game step would.
    Coroutines::StartRoutine(Count(ticks));
    Step(3);
    const int before = ticks;
    EXPECT_GT(before, 0);

    ReloadDuringNextFrame();
    ReloadDuringNextFrame();
    Step(3);
    EXPECT_TRUE(kept);
    // Later frames, including the second reload, add no tick.
    EXPECT_EQ(ticks, before + 1) << "the reload frame still ran it once before the reload";
    // The runner's object neither vanishes nor is doubled by two reloads.
    EXPECT_EQ(scene().FindAll(Coroutines::ObjectName).size(), 1u);
    EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(SceneReload, TheNewSceneStartsRunningAtTheLoadsRequest) {
    // Whoever held the world still last in the old scene, the new one runs.
    engine().time().SetTimeScale(0.0f, "an advertisement");
    ReloadDuringNextFrame();
    EXPECT_EQ(engine().time().TimeScale(), 1.0f);
    // The load takes over as owner of the time scale under its own name.
    EXPECT_EQ(engine().time().TimeScaleOwner(), "Scene.Load 'level'");
    const double now = engine().time().Now();
    Step();
    // The clock must really advance, not just report a scale of 1.
    EXPECT_GT(engine().time().Now(), now);
}

TEST_F(SceneReload, LoadingAnUnknownSceneIsAnErrorAndChangesNothing) {
    ExpectErrors();
    scene().Load("nowhere");
    Step();
    EXPECT_EQ(scene().ActiveName(), "level");
    EXPECT_NE(scene().Find("level root"), nullptr);
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Error), 1u);
}
