/*
 * Plays timed input scripts against the shop windows, first as a whole visit and then as taps in
 * quick succession. A script is parsed from JSON, and its player is applied before a Step, so the
 * input is in place when the frame runs. The long test buys a shotgun, leaves by the gate and
 * fires at an enemy it builds itself. The short ones check which taps the window still accepts
 * while it opens, closes or has just sold a gun.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "ShopScene.h"
#include "app/dump/Dump.h"
#include "app/script/Script.h"
#include "app/script/UiLocator.h"
#include "characters/Health.h"
#include "level/Layers.h"
#include "platform/core/JsonFile.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "weapons/Bullet.h"
#include "weapons/ShootSystem.h"
#include "weapons/Shotgun.h"

using platform::Vec3;

// A scripted player, as `--script` plays one: onto the gun shop's field, the shotgun bought by
// its button, the window closed, out of the gate.
TEST_F(ShopScene, AScriptBuysTheShotgunAndFiresPelletsOutside) {
    const app::Script script = app::Script::Parse(platform::ParseJson(R"({"events": [
        {"at": 8.0, "axis": {"Horizontal": -0.67, "Vertical": -0.74}},
        {"at": 9.45, "releaseAxis": true},
        {"at": 10.0, "click": "Gun Shotgun Buy"},
        {"at": 10.5, "click": "Gun Shop Close"},
        {"at": 11.0, "axis": {"Horizontal": 1.0, "Vertical": 0.0}},
        {"at": 12.0, "axis": {"Horizontal": 0.0, "Vertical": 1.0}},
        {"at": 16.5, "releaseAxis": true}
    ]})",
                                                                      "shop.json"),
                                                  "shop.json");
    app::ScriptPlayer scripted(script, engine().input(), app::UiLocator(engine().ui()));
    data->ChangeCoins(80);

    double now = 0.0;
    // Script time grows by one FrameTime per step even while the open window holds the game at a
    // time scale of 0; otherwise the close click at 10.5 would never come due. The clock lives
    // outside the lambda, so a second call goes on where the first stopped.
    const auto runUntil = [&](double end) {
        while (now < end) {
            scripted.Apply(now);
            Step();
            now += FrameTime;
        }
    };
    // Stops between the purchase at 10.0 and the close click at 10.5, so the dump catches the
    // window open and the world frozen.
    runUntil(10.2);
    const nlohmann::ordered_json bought = app::BuildDump(engine(), {});
    EXPECT_EQ(bought["windows"]["top"], "GunShop");
    EXPECT_EQ(bought["windows"]["guns"][1]["state"], "Selected");
    EXPECT_EQ(bought["windows"]["guns"][2]["state"], "Sellable");
    EXPECT_EQ(bought["windows"]["guns"][2]["cost"], 150);
    EXPECT_EQ(bought["run"]["timeScale"], 0.0f);
    EXPECT_EQ(data->Coins(), 0);

    runUntil(17.0);
    EXPECT_GT(player->transform().position().z, 12.5f) << "outside the gate";
    EXPECT_EQ(engine().time().TimeScale(), 1.0f);
    EXPECT_TRUE(app::BuildDump(engine(), {})["windows"]["open"].empty());

    platform::GameObject& enemy = scene().CreateObject("Enemy");
    enemy.SetLayer(level::Layers::Enemy);
    enemy.transform().SetPosition(player->transform().position() + Vec3{0.0f, 0.0f, 4.0f});
    enemy.AddComponent<platform::CapsuleCollider>(0.5f, 1.8f, Vec3{0.0f, 0.9f, 0.0f});
    auto& health = enemy.AddComponent<Scripts::Characters::Health>();
    health.Current = health.Total = 1000;
    enemy.AddComponent<Scripts::Weapons::BulletHandler>();
    Scripts::Infrastructure::EnemysHolder::Enemys().AddEnemy(enemy);

    auto* shoot = player->GetComponent<Scripts::Weapons::ShootSystem>();
    EXPECT_NE(dynamic_cast<Scripts::Weapons::Shotgun*>(shoot->ActiveWeapon()), nullptr);
    // A blast is several pellets leaving in the same frame.
    std::size_t before = 0;
    std::size_t blast = 0;
    for (int frame = 0; frame < 120; ++frame) {
        Step();
        const std::size_t now = scene().FindObjectsOfType<Scripts::Weapons::Bullet>().size();
        // Growth of the bullet count within one frame: going from 1 to 6 gives 5. The comparison
        // matters because the counts are unsigned, and a drop from 6 to 1 would otherwise wrap to
        // a huge blast.
        blast = std::max(blast, now > before ? now - before : 0);
        before = now;
    }
    EXPECT_GE(blast, 2u);
    EXPECT_LT(health.Current, 1000);
}

// Taps in quick succession, as a script (or a finger) makes them frame after frame: each press
// and release meets the shop as the one before left it.
class QuickTaps : public ShopScene {
protected:
    // Plays `events` (a script's events array) from now, for `frames` frames; returns the error
    // that stopped it, or an empty string.
    std::string Play(const std::string& events, int frames) {
        script_ = app::Script::Parse(
            platform::ParseJson("{\"events\": " + events + "}", "taps.json"), "taps.json");
        app::ScriptPlayer player(script_, engine().input(), app::UiLocator(engine().ui()));
        for (int frame = 0; frame < frames; ++frame) {
            try {
                // Time restarts at 0 for this call. An event at 0.01 is therefore not yet due on
                // frame 0, and a Step separates it from an event at 0.
                player.Apply(frame * static_cast<double>(FrameTime));
            } catch (const platform::InputError& e) {
                // The failing frame is not stepped, so the shop stays as the earlier taps left it.
                return e.what();
            }
            Step();
        }
        return "";
    }
    // Turns an element into a fixed point while it is still clickable. A click on a point goes to
    // whatever is there later, whereas a click by name needs an active element of that name.
    std::string PointOf(const std::string& element) {
        const platform::ClickCheck check =
            engine().ui().CheckClick(*engine().ui().FindElement(element));
        EXPECT_TRUE(check.clickable) << check.reason;
        return "{\"x\": " + std::to_string(check.point.x) +
               ", \"y\": " + std::to_string(check.point.y) + "}";
    }

private:
    app::Script script_;
};

TEST_F(QuickTaps, CloseThenBuyOnTheNextFrameClosesAndBuysNothing) {
    OpenFully(WindowId::GunShop);
    data->ChangeCoins(80);
    const std::string events = "[{\"at\": 0, \"click\": " + PointOf("Gun Shop Close") +
                               "}, {\"at\": 0.01, \"click\": " + PointOf("Gun Shotgun Buy") + "}]";
    EXPECT_EQ(Play(events, 3), "");
    EXPECT_EQ(guns->phase(), WindowBase::Phase::Closing);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Gun(1).State(), GunState::Sellable);
    EXPECT_EQ(data->Coins(), 80);
}

TEST_F(QuickTaps, ASecondBuyOnTheNextFrameFindsTheGunBoughtAndUpgradesNothing) {
    OpenFully(WindowId::GunShop);
    data->ChangeCoins(200);
    // The first buy hides its own button, so the second click by name fails with an error. One
    // price is taken, 200 - 80 = 120, and the upgrade index stays 0.
    const std::string error = Play(
        R"([{"at": 0, "click": "Gun Shotgun Buy"}, {"at": 0.01, "click": "Gun Shotgun Buy"}])", 3);
    EXPECT_EQ(error,
              "taps.json: /events/1: cannot click 'Gun Shotgun Buy' at 0.01 s: no active UI "
              "element has that name");
    EXPECT_EQ(Gun(1).State(), GunState::Selected);
    EXPECT_EQ(Gun(1).Data().IndexUpgrade(), 0);
    EXPECT_EQ(data->Coins(), 120);
}

TEST_F(QuickTaps, ACloseWhileTheWindowScalesInClosesIt) {
    windows->Open(WindowId::GunShop);
    Step(3);
    // Guards the premise: three frames must not be enough to open the window fully.
    ASSERT_EQ(guns->phase(), WindowBase::Phase::Opening);
    EXPECT_EQ(Play(R"([{"at": 0, "click": "Gun Shop Close"}])", 2), "");
    EXPECT_EQ(guns->phase(), WindowBase::Phase::Closing);
    StepSeconds(WindowBase::AnimationDuration + 0.1f);
    EXPECT_EQ(guns->phase(), WindowBase::Phase::Hidden);
    EXPECT_EQ(TimeScale(), 1.0f) << "the world never stopped";
}
