#include <gtest/gtest.h>
#include <functional>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "app/autopilot/Autopilot.h"
#include "app/dump/Dump.h"
#include "app/script/UiLocator.h"
#include "core/ProcessContext.h"
#include "fields/ActionFieldTurret.h"
#include "level/BuiltinScene.h"
#include "level/Layers.h"
#include "level/TurretFields.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"
#include "support/FigureScene.h"
#include "support/LevelFiles.h"

using app::AutopilotView;
using platform::Vec3;

namespace {

// Walks to one spot, as a later feature's goal would.
class WalkTo : public app::AutopilotGoal {
public:
    explicit WalkTo(const Vec3& spot) : spot_(spot) {}
    const char* Name() const override { return "walk"; }
    // High enough to be followed over the standard goals in these scenes, yet "get unstuck" can
    // still take over, which the rock test relies on.
    float Priority(const AutopilotView&, const app::AutopilotMemory&) override { return 20.0f; }
    app::AutopilotOrder Order(const AutopilotView&, const app::AutopilotMemory&) override {
        // The empty last member means nothing is tapped on the way.
        return {spot_, 0.3f, {}};
    }

private:
    Vec3 spot_;
};

// Taps one UI element by name, over and over.
class TapOn : public app::AutopilotGoal {
public:
    explicit TapOn(std::string element) : element_(std::move(element)) {}
    const char* Name() const override { return "tap"; }
    float Priority(const AutopilotView&, const app::AutopilotMemory&) override { return 20.0f; }
    app::AutopilotOrder Order(const AutopilotView&, const app::AutopilotMemory&) override {
        // No spot is given, so the figure is not sent anywhere while the element is tapped.
        return {std::nullopt, 0.5f, element_};
    }

private:
    std::string element_;
};

// The level's base: safe x -10..10, z -10..10.9, the gate at x 0 in the north.
AutopilotView Base() {
    AutopilotView view;
    view.hasBase = true;
    view.base.min = {-10.0f, -10.0f};
    view.base.max = {10.0f, 10.9f};
    view.gateIn = {0.0f, 0.0f, 9.4f};
    view.gateOut = {0.0f, 0.0f, 12.9f};
    return view;
}

}  // namespace

TEST(AutopilotJoystick, WalksTheWayAskedWhereverTheCameraLooks) {
    platform::Engine engine{platform::EngineSettings{}};
    platform::GameObject& holder = engine.scene().CreateObject("Camera");
    auto& camera = holder.AddComponent<platform::Camera>();
    // Turned cameras matter because the joystick is read in the camera's axes: at yaw 90 a push to
    // the right is no longer a walk along world x.
    for (const float yaw : {0.0f, 90.0f, -135.0f}) {
        holder.transform().SetRotation(platform::Euler(55.0f, yaw, 0.0f));
        for (const Vec3& direction : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{0.6f, 0, 0.8f}}) {
            const platform::Vec2 axis = app::JoystickFor(direction, &camera);
            // The directions asked for have length 1, and the stick must be pushed fully for each
            // of them, tilted camera or not.
            EXPECT_NEAR(std::hypot(axis.x, axis.y), 1.0f, 1e-4f);
            // As the figure's movement reads the joystick.
            Vec3 world = holder.transform().TransformDirection({axis.x, axis.y, 0.0f});
            // At a pitch of 55 degrees only about 0.82 of the camera's up axis lies along the
            // ground, so a raw {0.6, 0.8} would walk roughly {0.68, 0.74} after levelling. The
            // joystick has to make up for that tilt, and the diagonal direction is the one that
            // shows whether it does.
            world.y = 0.0f;
            world = platform::Normalized(world);
            EXPECT_LT(app::GroundDistance(world, direction), 1e-3f) << "yaw " << yaw;
        }
    }
}

// The goal the standard set follows for one look at the game.
std::string Winner(const AutopilotView& view) {
    std::string best;
    // Starting at 0 means a goal has to ask for more than 0 to be followed at all. If none does,
    // the name stays empty.
    float highest = 0.0f;
    // New goals and an empty memory for each look, so the view alone decides and nothing carries
    // over from the case before.
    for (const auto& goal : app::StandardGoals(1)) {
        const float priority = goal->Priority(view, app::AutopilotMemory{});
        // Strictly greater, so of two equally urgent goals the earlier in the set is kept.
        if (priority > highest) {
            highest = priority;
            best = goal->Name();
        }
    }
    return best;
}

TEST(AutopilotGoals, TheMostUrgentGoalWins) {
    using Carrying = AutopilotView::Carrying;
    const Vec3 outside{0.0f, 0.0f, 20.0f};
    const Vec3 inside{0.0f, 0.0f, 0.0f};
    // The two turrets stand in the same place and differ only in the 0 against 15 and in the flag,
    // so the pair of cases using them shows what the turret's need alone changes.
    AutopilotView::Turret empty{"Turret T1", {-5, 0, 6.5f}, 0, 20, true};
    AutopilotView::Turret stocked{"Turret T1", {-5, 0, 6.5f}, 15, 20, false};
    const struct {
        const char* what;
        Vec3 figure;
        int health;
        Carrying carrying;
        int stack;
        int coins;
        int price;  // of the one field for sale; 0 for none
        bool money, monsters;
        AutopilotView::Turret* turret;
        const char* winner;
    } cases[] = {
        {"nothing to do", outside, 100, Carrying::Nothing, 0, 0, 0, false, false, nullptr,
         "patrol"},
        {"monsters about", outside, 100, Carrying::Nothing, 0, 0, 0, false, true, nullptr, "fight"},
        {"too hurt to look for a fight", outside, 50, Carrying::Nothing, 0, 0, 0, false, true,
         nullptr, "patrol"},
        {"hurt outside", outside, 30, Carrying::Nothing, 0, 0, 0, true, true, nullptr, "retreat"},
        {"banknotes to pick up", outside, 100, Carrying::Money, 3, 0, 0, true, true, nullptr,
         "collect loot"},
        {"a full stack", outside, 100, Carrying::Money, 10, 0, 0, true, true, nullptr, "bank"},
        {"the last banknote picked", outside, 100, Carrying::Money, 4, 0, 0, false, true, nullptr,
         "bank"},
        {"enough for a field", inside, 100, Carrying::Nothing, 0, 10, 10, true, true, nullptr,
         "build"},
        {"not enough for it", inside, 100, Carrying::Nothing, 0, 9, 10, true, true, nullptr,
         "collect loot"},
        {"a turret out of ammunition", inside, 100, Carrying::Nothing, 0, 0, 0, false, true, &empty,
         "fetch ammunition"},
        {"banknotes before a new load", inside, 100, Carrying::Nothing, 0, 0, 0, true, true, &empty,
         "collect loot"},
        {"a load begun goes on",
         {0.0f, 0.0f, -7.0f},
         100,
         Carrying::Ammo,
         3,
         0,
         0,
         true,
         true,
         &empty,
         "fetch ammunition"},
        {"a turret well stocked", inside, 100, Carrying::Nothing, 0, 0, 0, false, true, &stocked,
         "fight"},
        {"ammunition loaded", inside, 100, Carrying::Ammo, 10, 10, 10, true, true, &empty,
         "deliver ammunition"},
    };
    // Neighbouring cases often differ in one value, which pins down where a decision tips: 10
    // coins build a field priced 10 while 9 do not, and health 30 retreats while 50 merely stops
    // looking for a fight.
    for (const auto& c : cases) {
        // Each case starts from a new view. A zero price, a false flag or a null turret leaves its
        // list empty, so the goal that needs it has nothing to act on.
        AutopilotView view = Base();
        view.hasFigure = true;
        view.figure = c.figure;
        view.health = c.health;
        // With a total of 100 the health column reads as a percentage.
        view.healthTotal = 100;
        view.carrying = c.carrying;
        view.stack = c.stack;
        // A stack of 10 is therefore full and is banked although money still lies about, while a
        // stack of 4 is banked only once no banknote is left.
        view.stackCapacity = 10;
        view.coins = c.coins;
        view.hasAmmoPoint = true;
        // The same spot as the figure's in "a load begun goes on": it stands at the ammunition
        // with 3 of 10 loaded and must not leave for the banknotes.
        view.ammoPoint = {0.0f, 0.0f, -7.0f};
        if (c.price > 0) {
            view.fields.push_back({"Turret Field T2", {5, 0, 6.5f}, c.price});
        }
        if (c.money) {
            // Money and monsters both lie north of the wall, outside the base, so going after
            // either means leaving through the gate.
            view.money.push_back({3.0f, 0.0f, 25.0f});
        }
        if (c.monsters) {
            view.monsters.push_back({-10.0f, 0.0f, 30.0f});
        }
        if (c.turret != nullptr) {
            view.turrets.push_back(*c.turret);
        }
        EXPECT_EQ(Winner(view), c.winner) << c.what;
    }
}

// The order of the one goal of that name among the standard ones.
app::AutopilotOrder OrderOf(const char* name, const AutopilotView& view) {
    for (const auto& goal : app::StandardGoals(1)) {
        if (std::string(goal->Name()) == name) {
            return goal->Order(view, app::AutopilotMemory{});
        }
    }
    ADD_FAILURE() << "no goal " << name;
    return {};
}

TEST(AutopilotGoals, ABanknoteInTheGateIsPickedUpBySteppingOutUntilTheGunIsDrawn) {
    // Between the safe area and the unsafe one the figure keeps the state it came with: from
    // the base, its gun stays away and nothing is picked up until it is further out.
    const Vec3 note{0.5f, 0.0f, 11.4f};
    const struct {
        Vec3 figure;
        bool armed;
        Vec3 walkTo;
    } cases[] = {{{0.5f, 0.0f, 11.3f}, false, {0.0f, 0.0f, 12.9f}},
                 {{0.5f, 0.0f, 11.3f}, true, note},
                 {{0.5f, 0.0f, 5.0f}, false, note}};
    for (const auto& c : cases) {
        AutopilotView view = Base();
        view.hasFigure = true;
        view.figure = c.figure;
        view.armed = c.armed;
        view.stackCapacity = 10;
        view.money.push_back(note);
        const app::AutopilotOrder order = OrderOf("collect loot", view);
        ASSERT_TRUE(order.walkTo);
        EXPECT_LT(app::GroundDistance(*order.walkTo, c.walkTo), 1e-4f)
            << c.figure.z << (c.armed ? " armed" : "");
    }
}

TEST(AutopilotGoals, TheMineTheZonesTheHostagesAndTheShopsInTurn) {
    using Opener = AutopilotView::Opener;
    AutopilotView::Turret empty{"Turret T1", {-5, 0, 6.5f}, 0, 20, true};
    const Vec3 hostage{-28.0f, 0.0f, 25.0f};
    const Vec3 walledOff{60.0f, 0.0f, 15.0f};
    const AutopilotView::Area barrier{{35.0f, -20.0f}, {35.2f, 50.0f}};
    const struct {
        const char* what;
        std::function<void(AutopilotView&)> set;
        const char* winner;
    } cases[] = {
        {"a hostage waits", [&](AutopilotView& v) { v.hostages = {hostage}; }, "free a hostage"},
        {"a hostage behind a barrier",
         [&](AutopilotView& v) {
             v.hostages = {walledOff};
             v.barriers = {barrier};
         },
         "patrol"},
        {"a hostage far off behind a thin barrier",
         [&](AutopilotView& v) {
             v.hostages = {{100.0f, 0.0f, 20.0f}};  // a way 100 long crosses it for 1.2
             v.barriers = {barrier};
         },
         "patrol"},
        {"standing on a hostage beats banking",
         [&](AutopilotView& v) {
             v.figure = hostage;
             v.hostages = {hostage};
             v.carrying = AutopilotView::Carrying::Money;
             v.stack = 10;
         },
         "free a hostage"},
        {"the mine affordable beats a turret",
         [&](AutopilotView& v) {
             v.coins = 60;
             v.mine = Opener{{-5, 0, -1.8f}, 50, 0};
             v.fields.push_back({"Turret Field T3", {7.5f, 0, -3}, 40});
         },
         "open the mine"},
        {"two turrets up: coins kept for the mine",
         [&](AutopilotView& v) {
             v.coins = 45;
             v.mine = Opener{{-5, 0, -1.8f}, 50, 0};
             v.fields.push_back({"Turret Field T3", {7.5f, 0, -3}, 40});
             v.turrets = {empty, empty};
             v.turrets[0].ammunition = v.turrets[1].ammunition = 20;
         },
         "patrol"},
        {"gems for the next zone",
         [&](AutopilotView& v) {
             v.gems = 10;
             v.zoneFields = {Opener{{32, 0, 15}, 10, 2}, Opener{{0, 0, 47}, 25, 3}};
         },
         "open a zone"},
        {"too few gems",
         [&](AutopilotView& v) {
             v.gems = 9;
             v.zoneFields = {Opener{{32, 0, 15}, 10, 2}};
         },
         "patrol"},
        {"two turrets up and the mine open: coins kept for the shotgun",
         [&](AutopilotView& v) {
             v.coins = 45;
             v.fields.push_back({"Turret Field T3", {7.5f, 0, -3}, 40});
             v.turrets = {empty, empty};
             v.turrets[0].ammunition = v.turrets[1].ammunition = 20;
         },
         "patrol"},
        {"the shotgun in hand: a third turret",
         [&](AutopilotView& v) {
             v.coins = 45;
             v.gun = 1;
             v.fields.push_back({"Turret Field T3", {7.5f, 0, -3}, 40});
             v.turrets = {empty, empty};
             v.turrets[0].ammunition = v.turrets[1].ammunition = 20;
         },
         "build"},
        {"gems on the stock beat fetching ammunition",
         [&](AutopilotView& v) {
             v.hasStock = true;
             v.stock = {-6, 0, 1};
             v.stockPad = {{-7, 0}, {-5, 2}};
             v.stockGems = 3;
             v.mineGlowing = true;
             v.turrets = {empty};
         },
         "gather gems"},
        {"a few gems are not worth the walk from outside",
         [&](AutopilotView& v) {
             v.figure = {0, 0, 20};
             v.hasStock = true;
             v.stock = {-6, 0, 1};
             v.stockPad = {{-7, 0}, {-5, 2}};
             v.stockGems = 3;
             v.mineGlowing = true;
         },
         "patrol"},
        {"a full stock is, from anywhere",
         [&](AutopilotView& v) {
             v.figure = {0, 0, 20};
             v.hasStock = true;
             v.stock = {-6, 0, 1};
             v.stockPad = {{-7, 0}, {-5, 2}};
             v.stockGems = 5;
             v.mineGlowing = false;
         },
         "gather gems"},
        {"spare coins for an ability",
         [&](AutopilotView& v) {
             v.coins = 20;
             v.hasAbilityShop = true;
             v.abilityShop = {5, 0, -7.5f};
         },
         "shop"},
        {"coins saved for the shotgun, not spent on abilities",
         [&](AutopilotView& v) {
             v.coins = 79;
             v.hasGunShop = v.hasAbilityShop = true;
             v.gunShop = {-5, 0, -7.5f};
             v.abilityShop = {5, 0, -7.5f};
         },
         "patrol"},
        {"enough for the shotgun",
         [&](AutopilotView& v) {
             v.coins = 80;
             v.hasGunShop = v.hasAbilityShop = true;
             v.gunShop = {-5, 0, -7.5f};
             v.abilityShop = {5, 0, -7.5f};
         },
         "shop"},
        {"a shop window opening beats retreating",
         [&](AutopilotView& v) {
             v.health = 10;
             v.figure = {0, 0, 20};
             v.windowShown = true;
         },
         "shop"},
    };
    for (const auto& c : cases) {
        AutopilotView view = Base();
        view.hasFigure = true;
        view.figure = {0.0f, 0.0f, 0.0f};
        view.health = view.healthTotal = 100;
        view.stackCapacity = 10;
        c.set(view);
        EXPECT_EQ(Winner(view), c.winner) << c.what;
    }
}

class AutopilotSteering : public testing_support::FigureTest {
protected:
    void Pilot(const Vec3& spot) {
        auto goals = app::StandardGoals(7);
        goals.push_back(std::make_unique<WalkTo>(spot));
        pilot = std::make_unique<app::Autopilot>(scene(), engine().input(),
                                                 app::UiLocator(engine().ui()), std::move(goals));
    }
    // Plays `seconds`, noting every goal it followed.
    void Play(float seconds, float dt = FrameTime) {
        const int frames = static_cast<int>(seconds / dt);
        for (int i = 0; i < frames; ++i) {
            pilot->Apply(clock);
            goals.insert(pilot->Goal());
            Step(1, dt);
            clock += dt;
        }
    }
    [[nodiscard]] float DistanceTo(const Vec3& spot) const {
        return app::GroundDistance(figure.root->transform().position(), spot);
    }

    std::unique_ptr<app::Autopilot> pilot;
    // Collected over all Play calls of a test and never cleared, so comparing it with {"walk"}
    // says that nothing else was followed at any time.
    std::set<std::string> goals;
    // Runs on across Play calls. Starting again from 0 would send the pilot back in time.
    double clock = 0.0;
};

TEST_F(AutopilotSteering, WalksToTheSpotItsGoalNames) {
    const Vec3 spot{-6.0f, 0.0f, 4.0f};
    Pilot(spot);
    Play(3.0f);
    EXPECT_LT(DistanceTo(spot), 0.5f);
    EXPECT_EQ(goals, (std::set<std::string>{"walk"}));
    // Being near the spot is not enough: a figure that overshoots and turns back over and over
    // would also pass the distance check, so a further second must leave it in place.
    const Vec3 stood = figure.root->transform().position();
    Play(1.0f);
    EXPECT_LT(app::GroundDistance(figure.root->transform().position(), stood), 0.05f)
        << "there, it stands still";
}

// At long frames a stride is longer than the arrival: the figure still comes within it of the
// spot, from every side, and stands there.
class AutopilotLongFrames : public AutopilotSteering,
                            public ::testing::WithParamInterface<std::pair<float, float>> {
protected:
    AutopilotLongFrames() { settings.speed = GetParam().first; }
};

TEST_P(AutopilotLongFrames, ItStillComesWithinTheArrivalOfTheSpot) {
    const float dt = GetParam().second;
    Vec3 spot = figure.root->transform().position();
    for (const Vec3& step : {Vec3{3.3f, 0, 5.1f}, Vec3{-6.2f, 0, 0.7f}, Vec3{0.4f, 0, -4.9f}}) {
        spot += step;
        Pilot(spot);
        Play(4.0f, dt);
        EXPECT_LE(DistanceTo(spot), 0.3f) << "short of (" << spot.x << ", " << spot.z << ")";
        const Vec3 stood = figure.root->transform().position();
        Play(1.0f, dt);
        EXPECT_EQ(figure.root->transform().position(), stood) << "there, it stands still";
    }
}

// Strides of 1.25, 2.25 and 1.8 units, against the walk's arrival of 0.3.
INSTANTIATE_TEST_SUITE_P(SpeedsAndFrames, AutopilotLongFrames,
                         ::testing::Values(std::pair{5.0f, 0.25f}, std::pair{9.0f, 0.25f},
                                           std::pair{9.0f, 0.2f}));

TEST(AutopilotTies, AGoalAsUrgentAsAnEarlierOneLosesToIt) {
    class Fixed : public app::AutopilotGoal {
    public:
        Fixed(const char* name, float priority) : name_(name), priority_(priority) {}
        const char* Name() const override { return name_; }
        float Priority(const AutopilotView&, const app::AutopilotMemory&) override {
            return priority_;
        }
        app::AutopilotOrder Order(const AutopilotView&, const app::AutopilotMemory&) override {
            return {};
        }

    private:
        const char* name_;
        float priority_;
    };
    const struct {
        float first, second, third;
        const char* followed;
    } cases[] = {{20, 20, 10, "first"}, {10, 20, 20, "second"}, {0, 0, 0, ""},
                 {0, 5, 5, "second"},   {30, 20, 30, "first"},  {5, 0, 5, "first"}};
    for (const auto& c : cases) {
        Scripts::Infrastructure::ProcessContext context;
        platform::Engine engine{platform::EngineSettings{}};
        std::vector<std::unique_ptr<app::AutopilotGoal>> goals;
        goals.push_back(std::make_unique<Fixed>("first", c.first));
        goals.push_back(std::make_unique<Fixed>("second", c.second));
        goals.push_back(std::make_unique<Fixed>("third", c.third));
        app::Autopilot pilot(engine.scene(), engine.input(), app::UiLocator(engine.ui()),
                             std::move(goals));
        pilot.Apply(0.0);
        EXPECT_STREQ(pilot.Goal(), c.followed) << c.first << " " << c.second << " " << c.third;
    }
}

TEST_F(AutopilotSteering, AWallInTheWayIsWalkedRound) {
    platform::GameObject& wall = scene().CreateObject("Wall");
    wall.SetLayer(level::Layers::Wall);
    wall.transform().SetPosition({0.0f, 1.0f, 3.0f});
    wall.AddComponent<platform::BoxCollider>(Vec3{6.0f, 2.0f, 1.0f});
    const Vec3 spot{0.0f, 0.0f, 7.0f};
    Pilot(spot);
    Play(4.0f);
    EXPECT_LT(DistanceTo(spot), 0.5f);
    // Checking the distance alone would also accept a figure that ran into the wall and worked
    // itself free.
    EXPECT_EQ(goals, (std::set<std::string>{"walk"})) << "seen and walked round, never stuck";
}

TEST_F(AutopilotSteering, WhatItCannotSeeItGetsUnstuckFrom) {
    // Round things are not walls to it: it walks into this one and must turn aside.
    platform::GameObject& rock = scene().CreateObject("Rock");
    // The same layer as the wall in the test above, so the round collider is what sets the two
    // cases apart.
    rock.SetLayer(level::Layers::Wall);
    rock.transform().SetPosition({0.0f, 1.0f, 3.5f});
    rock.AddComponent<platform::SphereCollider>(1.5f);
    const Vec3 spot{0.0f, 0.0f, 7.0f};
    Pilot(spot);
    Play(1.5f);
    // The rock's near side is at z 2, 5 units short of the spot. Less than 3 units left would mean
    // that the figure had got past it and the rest of the test proved nothing.
    EXPECT_GT(DistanceTo(spot), 3.0f) << "the rock holds it";
    // Much longer than the walk itself needs, to leave time for noticing that it makes no headway
    // and for turning aside, perhaps more than once.
    Play(15.0f);
    EXPECT_LT(DistanceTo(spot), 0.5f);
    // A set holds a name once, so this means at least one time, not exactly one.
    EXPECT_EQ(goals.count("get unstuck"), 1u);
}

class AutopilotTaps : public testing_support::EngineTest {
protected:
    // A full-screen-wide canvas with a rectangle of `size` at `topLeft`, under `name`.
    platform::GameObject& Panel(const std::string& name, int sortOrder,
                                const platform::Vec2& topLeft, const platform::Vec2& size) {
        // Each panel gets a canvas of its own, so the sort order alone decides which of two
        // overlapping panels lies on top.
        platform::GameObject& canvas = scene().CreateObject(name + " Canvas");
        canvas.AddComponent<platform::Canvas>().SetSortOrder(sortOrder);
        platform::GameObject& object = scene().CreateObject(name, &canvas.transform());
        platform::RectTransform& rect = platform::RectTransform::Require(object);
        // With the anchors and the pivot all at zero, the position is simply the offset between
        // matching corners of the canvas and the rectangle, and the size delta is its full size.
        rect.SetAnchors(platform::Vec2{0.0f}, platform::Vec2{0.0f});
        rect.SetPivot(platform::Vec2{0.0f});
        rect.SetAnchoredPosition(topLeft);
        rect.SetSizeDelta(size);
        // The cover has nothing but this image, no button, and that is enough to keep a tap from
        // what lies below.
        object.AddComponent<platform::Image>();
        return object;
    }
    int Play(bool covered) {
        // Covers x 100 to 180 and y 100 to 140, which lies wholly within the cover's 0 to 400.
        platform::GameObject& ok = Panel("OK", 0, {100.0f, 100.0f}, {80.0f, 40.0f});
        int clicks = 0;
        const platform::Subscription counted =
            ok.AddComponent<platform::Button>().onClick.Subscribe([&] { ++clicks; });
        if (covered) {
            Panel("Cover", 5, {0.0f, 0.0f}, {400.0f, 400.0f});
        }
        std::vector<std::unique_ptr<app::AutopilotGoal>> goals;
        // The only goal, so nothing can draw the pilot away from the button, covered or not.
        goals.push_back(std::make_unique<TapOn>("OK"));
        app::Autopilot pilot(scene(), engine().input(), app::UiLocator(engine().ui()),
                             std::move(goals));
        for (int i = 0; i < 30; ++i) {
            pilot.Apply(i * static_cast<double>(FrameTime));
            Step();
        }
        // What the pilot counts as a tap must be a click the button really received. With the
        // cover on, both have to be 0, so a tap that could not land must not be counted either.
        EXPECT_EQ(pilot.Taps(), clicks);
        return clicks;
    }
};

TEST_F(AutopilotTaps, AButtonIsTappedThroughTheHitTestAFingerMeets) {
    EXPECT_GE(Play(false), 2) << "a tap per decision";
}

TEST_F(AutopilotTaps, ACoveredButtonIsNotPressed) {
    EXPECT_EQ(Play(true), 0);
}

TEST_F(AutopilotSteering, APadOnTheWayIsWalkedRoundNotPaid) {
    level::TurretField field;
    {
        platform::Scene::ConstructionScope scope(scene());
        // Puts a pad priced 10 at z 4, on the same x as the spot at z 8, so that the short way
        // would lead across it.
        field =
            level::BuildTurretField(scene(), {"T9", {{0.0f, 4.0f}}, 10, {0.0f, 0.2f, 6.0f}}, {});
    }
    figure.data->ChangeCoins(5);  // short of the price: not to build, but a step on it pays
    const Vec3 spot{0.0f, 0.0f, 8.0f};
    Pilot(spot);
    Play(6.0f);
    EXPECT_LT(DistanceTo(spot), 0.5f);
    // The price left and the wallet are both checked, because a payment moves coins from one to
    // the other.
    EXPECT_EQ(field.payment->Cost(), 10) << "nothing paid on the way";
    EXPECT_EQ(figure.data->Coins(), 5);
}

// The shipped level, played by the autopilot alone.
class AutopilotLevel : public testing_support::EngineTest {
protected:
    void SetUp() override {
        scene().Register(level::LevelSceneName, level::BuildBuiltinScene);
        scene().Load(level::LevelSceneName);
        pilot = std::make_unique<app::Autopilot>(scene(), engine().input(),
                                                 app::UiLocator(engine().ui()), 1);
    }
    void Play(float seconds) {
        const int frames = static_cast<int>(seconds / FrameTime + 0.5f);
        for (int i = 0; i < frames; ++i) {
            pilot->Apply(static_cast<double>(frame++) * FrameTime);
            Step();
        }
    }
    nlohmann::ordered_json Dump() { return app::BuildDump(engine(), app::RunInfo{}); }

    std::unique_ptr<app::Autopilot> pilot;
    std::uint64_t frame = 0;
};

TEST_F(AutopilotLevel, TenMinutesBuildTurretsKillMonstersOpenChestsAndKeepTheLootCounted) {
    const nlohmann::ordered_json start = Dump()["fields"];
    int mostOpenings = 0;
    bool spun = false;
    // The level furthest played at a minute's end: a level won near the end starts its counters
    // again, and the tutorial holds the new one's fields back for a while.
    nlohmann::ordered_json played;
    for (int minute = 1; minute <= 10; ++minute) {
        Play(60.0f);
        const nlohmann::ordered_json dump = Dump();
        if (played.is_null() || dump["counters"]["coinsBanked"].get<int>() >=
                                    played["counters"]["coinsBanked"].get<int>()) {
            played = dump;
        }
        const nlohmann::ordered_json& loot = dump["loot"];
        // the chest out counts with the loot
        int factoryMade = dump["chests"]["chest"].is_null() ? 0 : 1;
        for (const auto& item : loot["items"]) {
            factoryMade += item["factoryMade"].get<bool>() ? 1 : 0;
        }
        ASSERT_EQ(loot["factory"]["count"], factoryMade) << "minute " << minute;
        // Every chest of the level so far opened and paid once: the base money each time, and a
        // prize of at most 30 coins or 5 gems. (A won level starts the ledger again.)
        const auto& chests = dump["chests"];
        const auto& ledger = chests["window"]["ledger"];
        const int openings = ledger["openings"];
        const int paid = openings - (chests["window"]["phase"] == "hidden" ? 0 : 1);
        EXPECT_LE(chests["spawner"]["spawned"].get<int>(), openings + 1) << "minute " << minute;
        EXPECT_GE(ledger["coins"].get<int>(), 10 * paid) << "minute " << minute;
        EXPECT_LE(ledger["coins"].get<int>() + ledger["gems"].get<int>(), 40 * paid)
            << "minute " << minute;
        mostOpenings = std::max(mostOpenings, openings);
        spun = spun || ledger["spins"].get<int>() > 0;
    }
    int built = 0;
    for (const auto& turret : played["turrets"]) {
        built += turret["built"].get<bool>() ? 1 : 0;
    }
    EXPECT_GE(built, 2);
    EXPECT_EQ(played["counters"]["turretsBuilt"], built);
    EXPECT_GT(played["counters"]["monstersKilled"].get<int>(), 0);
    EXPECT_GE(played["counters"]["coinsBanked"].get<int>(), 10 + 25)
        << "the start money and more paid for T1 and T2";
    EXPECT_GE(mostOpenings, 5);
    EXPECT_TRUE(spun) << "one opening in three spins the wheel";
    // A field is bought in full or not paid at all: none took part of its price from a walk
    // across its pad (the mine's upgrade, a zone it cannot pay yet).
    const nlohmann::ordered_json dump = Dump();
    ASSERT_EQ(dump["fields"].size(), start.size());
    for (std::size_t i = 0; i < start.size(); ++i) {
        const int cost = dump["fields"][i]["cost"];
        EXPECT_TRUE(cost == 0 || cost >= start[i]["cost"].get<int>())
            << start[i]["name"] << " took part of its price";
    }
    // The fixture fails the test on any error line in the log.
}

// The game as `redoubt --headless --autoplay --seconds 1200` plays it, the same seed and the
// same run: the mine opened, its gems gathered, both zones opened with them, every hostage
// freed on the way and the shotgun and abilities bought through the shops' buttons.
// The dump of `redoubt --headless --autoplay --seconds S` with these further arguments.
nlohmann::ordered_json AutoplayDump(const std::string& seconds,
                                    const std::vector<std::string>& more = {}) {
    const std::filesystem::path dumpPath =
        std::filesystem::path(::testing::TempDir()) /
        ("redoubt-autoplay-" + std::to_string(::getpid()) + ".json");
    std::vector<std::string> arguments{"--headless", "--autoplay", "--seconds",      seconds,
                                       "--quiet",    "--dump",     dumpPath.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    std::ostringstream out;
    EXPECT_EQ(app::RunHeadless(app::ParseOptions(arguments), out), 0) << out.str();
    std::ifstream file(dumpPath);
    nlohmann::ordered_json dump = nlohmann::ordered_json::parse(file);
    file.close();
    std::filesystem::remove(dumpPath);
    return dump;
}

// After the boss falls the autopilot restarts the level, so the dump at the end is of a later
// level; the run's levelsWon says when the levels were won.
TEST(AutopilotGame, WithinTwentyMinutesItOpensBothZonesKillsTheBossAndRestarts) {
    // The boss stands behind both zones: a win is the whole level played.
    const nlohmann::ordered_json dump = AutoplayDump("1200");
    ASSERT_FALSE(dump["run"]["levelsWon"].empty()) << "the boss still stands at 20 minutes";
    EXPECT_LT(dump["run"]["levelsWon"][0].get<double>(), 1200.0);
    EXPECT_EQ(dump["windows"]["open"].size(), 0u) << "no window left open";
    for (const auto& line : dump["log"]) {
        EXPECT_NE(line["level"], "error") << line["text"];
    }
    // Led by the captions through all nine stages in one of its levels: the run's first
    // completed tutorial ends the reporting.
    EXPECT_FALSE(dump["tutorial"]["reporting"].get<bool>()) << dump["tutorial"];
}

// With coins to spare from the start the cheapest field the wallet pays is not the one the
// tutorial marks, nor is the emptiest turret: the autopilot builds and loads the marked ones,
// as the captions ask, and so goes on through the stages.
TEST(AutopilotGame, ARichStartStillBuildsAndLoadsTheTurretTheCaptionsMark) {
    const std::string level =
        ::testing::TempDir() + "redoubt-rich-start-" + std::to_string(::getpid()) + ".json";
    std::ofstream(level) << testing_support::PatchedLevel(
        testing_support::Set("/figure/wallet/coins", 300));
    const nlohmann::ordered_json dump = AutoplayDump("90", {"--level", level});
    ASSERT_EQ(dump["turrets"][0]["name"], "Turret T1");
    EXPECT_TRUE(dump["turrets"][0]["built"].get<bool>());
    EXPECT_GE(dump["tutorial"]["index"].get<int>(), 4) << dump["tutorial"]["caption"];
}

// At the longest frames the runner takes a stride is 1.25 units and more, against arrivals of
// 0.2 and 0.3: the autopilot must still come onto the stock, a banknote, a field, and so go on
// gathering, banking and opening; it used to stand short of the stock for good after half an
// hour.
TEST(AutopilotGame, AtQuarterSecondFramesItStillGathersOpensAndWins) {
    const nlohmann::ordered_json coarse = AutoplayDump("1500", {"--frame-time", "0.25"});
    ASSERT_FALSE(coarse["run"]["levelsWon"].empty());
    EXPECT_LT(coarse["run"]["levelsWon"][0].get<double>(), 1200.0);
}
