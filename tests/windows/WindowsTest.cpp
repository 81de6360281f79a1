/*
 * Checks how the shop windows open, close and share the game's time scale. A window goes from
 * Hidden through Opening to Open, and back through Closing; the world stops only at Open and runs
 * again as soon as closing begins, before the animation ends. The tests step frames between calls
 * and read the phase, the time scale and the top window, including when an animation is
 * interrupted, a second window opens or the level is reloaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "ShopScene.h"
#include "ads/AdProvider.h"
#include "ads/AdsMediation.h"
#include "app/GameRun.h"
#include "fields/ActionFieldWindow.h"
#include "monsters/ChangeLimitOfMonster.h"
#include "monsters/MonsterSpawner.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"

using platform::Vec3;

using WindowFramework = ShopScene;

TEST_F(WindowFramework, OpeningFreezesTheWorldOnlyOnceTheWindowIsFullyShown) {
    WindowBase& shop = windows->Open(WindowId::GunShop);
    EXPECT_TRUE(shop.gameObject().activeSelf());
    EXPECT_EQ(shop.phase(), WindowBase::Phase::Opening);
    Step(10);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_GT(shop.transform().localScale().x, 0.0f);
    EXPECT_LT(shop.transform().localScale().x, 1.0f);
    StepSeconds(0.25f);
    EXPECT_EQ(shop.phase(), WindowBase::Phase::Open);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(shop.transform().localScale().x, 1.0f);
    EXPECT_EQ(engine().time().TimeScaleOwner(), "GunsManager.Open on 'Gun Shop'");

    // The world stands still: no game time passes, the figure's regeneration and the spawners
    // wait.
    const double now = engine().time().Now();
    // StepSeconds keeps running frames while game time is stopped, so two seconds of frames leave
    // Now() exactly where it was.
    StepSeconds(2.0f);
    EXPECT_EQ(engine().time().Now(), now);

    windows->Close(WindowId::GunShop);
    // Read without a Step in between: Close itself restores the time scale, not a later frame of
    // the animation.
    EXPECT_EQ(TimeScale(), 1.0f) << "time comes back before the window has shrunk";
    EXPECT_EQ(engine().time().TimeScaleOwner(), "GunsManager.Close on 'Gun Shop'");
    EXPECT_TRUE(shop.gameObject().activeSelf());
    StepSeconds(0.4f);
    EXPECT_EQ(shop.phase(), WindowBase::Phase::Hidden);
    EXPECT_FALSE(shop.gameObject().activeSelf());
}

TEST_F(WindowFramework, EveryWayOfClosingGivesTheWorldItsTimeBack) {
    struct Case {
        const char* way;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"its close button", [&] { EXPECT_TRUE(Click("Gun Shop Close")); }},
        {"Escape",
         [&] {
             // The key is held for one frame so that the windows see the press, then let go so the
             // next case starts with it up.
             engine().input().SetKey(platform::Key::Escape, true);
             Step();
             engine().input().SetKey(platform::Key::Escape, false);
         }},
        {"the service, as stepping off the field does", [&] { windows->Close(WindowId::GunShop); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        OpenFully(WindowId::GunShop);
        // The loop reuses one window, so from the second case on this also shows that the close
        // before it left the window able to open and freeze again.
        ASSERT_EQ(TimeScale(), 0.0f);
        c.close();
        EXPECT_EQ(TimeScale(), 1.0f);
        StepSeconds(0.4f);
        EXPECT_EQ(guns->phase(), WindowBase::Phase::Hidden);
        EXPECT_EQ(windows->Top(), nullptr);
        // Stepping off the field later closes the hidden window once more, harmlessly.
        windows->Close(WindowId::GunShop);
        Step();
        EXPECT_EQ(guns->phase(), WindowBase::Phase::Hidden);
        EXPECT_FALSE(guns->gameObject().activeSelf());
        EXPECT_EQ(TimeScale(), 1.0f);
    }
}

TEST_F(WindowFramework, InterruptedAnimationsNeverFreezeNorHide) {
    // Closing halfway through the opening: the world never stops, the window ends hidden once.
    WindowBase& shop = windows->Open(WindowId::AbilityShop);
    StepSeconds(0.1f);
    shop.Close();
    StepSeconds(0.5f);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(shop.gameObject().activeSelf());

    // Opening halfway through the closing: the window stays and freezes the world.
    OpenFully(WindowId::AbilityShop);
    shop.Close();
    StepSeconds(0.1f);
    windows->Open(WindowId::AbilityShop);
    // Long enough for the interrupted closing to have ended too, so its hiding must have been
    // dropped when the window was reopened.
    StepSeconds(0.5f);
    EXPECT_TRUE(shop.gameObject().activeSelf());
    EXPECT_EQ(shop.phase(), WindowBase::Phase::Open);
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(WindowFramework, OneWindowAtATime) {
    OpenFully(WindowId::GunShop);
    windows->Open(WindowId::AbilityShop);
    EXPECT_EQ(guns->phase(), WindowBase::Phase::Closing);
    EXPECT_EQ(TimeScale(), 1.0f);
    StepSeconds(0.4f);
    EXPECT_EQ(guns->phase(), WindowBase::Phase::Hidden);
    EXPECT_EQ(abilities->phase(), WindowBase::Phase::Open);
    EXPECT_EQ(windows->Top(), abilities);
    // Frozen again although the gun shop was closing meanwhile: the end of its animation must not
    // set time running under the window that replaced it.
    EXPECT_EQ(TimeScale(), 0.0f);
}

TEST_F(WindowFramework, WalkingAcrossAShopFieldOpensAndClosesItsWindow) {
    player->transform().SetPosition({-5.0f, 0.0f, -7.5f});
    Step(3);
    EXPECT_EQ(windows->Top(), guns);
    // Off again before the window has frozen the world.
    player->transform().SetPosition({0.0f, 0.0f, -2.0f});
    Step(3);
    EXPECT_EQ(guns->phase(), WindowBase::Phase::Closing);
    StepSeconds(0.5f);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(guns->gameObject().activeSelf());
    int offers = 0;
    for (const auto& line : engine().log().Lines()) {
        offers += line.text == "Show ads" ? 1 : 0;
    }
    EXPECT_EQ(offers, 1);
}

TEST_F(WindowFramework, ARestartWhileFrozenStartsTheNewLevelRunning) {
    OpenFully(WindowId::GunShop);
    ASSERT_EQ(TimeScale(), 0.0f);
    scene().Reload();
    Step();
    // Reloading replaces the level's objects, so the pointers must be found again before guns is
    // read.
    Find();
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(engine().time().TimeScaleOwner(), "Scene.Load 'Level'");
    EXPECT_EQ(guns->phase(), WindowBase::Phase::Hidden);
}

TEST_F(WindowFramework, ASpawnersLimitStepCountsGameTimeNotTimeFrozenByAWindow) {
    // Zone 1's spawners go from 2 to 4 monsters after 120 s of play.
    auto* step = scene().FindObjectOfType<Scripts::Monster::ChangeLimitOfMonster>();
    ASSERT_NE(step, nullptr);
    ASSERT_EQ(step->_timeForChanging, 120.0f);
    const Scripts::Monster::MonsterSpawner& spawner = *step->_spawner;
    StepSeconds(100.0f);
    OpenFully(WindowId::GunShop);
    // Play time so far is 100 s plus the brief opening; the next 60 s are frozen. With the 18 s
    // after closing it comes to a little over 118 s, short of 120, and 3 s more pass it. Had the
    // frozen minute counted, the total would be past 178 s.
    StepSeconds(60.0f);
    // No advertisement to show, so only the window's minute stands still.
    AdsMediation::Instance()->Provider().fill = AdFill::FailToLoad;
    windows->Close(WindowId::GunShop);
    StepSeconds(18.0f);
    EXPECT_EQ(spawner.LimitOfMonster, 2) << "a minute of a frozen world is no minute of play";
    StepSeconds(3.0f);
    EXPECT_EQ(spawner.LimitOfMonster, 4);
}

TEST_F(WindowFramework, AnIdWithoutAWindowIsRefusedByName) {
    // A try block rather than EXPECT_THROW, because the message has to be checked as well.
    try {
        windows->Open(WindowId::Unknown);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no window is registered for Unknown");
    }
    EXPECT_THROW(windows->Close(WindowId::Unknown), std::out_of_range);
    EXPECT_EQ(windows->All().size(), 3u) << "the two shops and the chest window";
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(WindowFramework, EscapeAsksToQuitOnlyWithNoWindowShown) {
    // In the desktop window Escape closes the top game window first; the quit prompt is for a
    // screen with none.
    EXPECT_TRUE(app::EscapeAsksToQuit(scene()));
    OpenFully(WindowId::AbilityShop);
    EXPECT_FALSE(app::EscapeAsksToQuit(scene()));
    windows->Close(WindowId::AbilityShop);
    // Waits until the window is hidden, so no shown window is left to take the Escape.
    StepSeconds(0.4f);
    EXPECT_TRUE(app::EscapeAsksToQuit(scene()));
}
