/*
 * Plays the freeing of hostages: the figure stands on a field until its release time has run, the
 * hostage disappears, banknotes are dropped and the saved count goes up. The fixture builds two
 * hostages, moves the figure between them and counts the events of the player data. The tests
 * cover a stand broken off early, a loot factory that is already full, and a field that is
 * triggered again after its hostage was freed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/AllServices.h"
#include "core/PlayerData.h"
#include "fields/ActionFieldHostage.h"
#include "fields/HostageRoll.h"
#include "level/Hostages.h"
#include "level/LevelLoader.h"
#include "level/LootTemplates.h"
#include "loot/LootFactory.h"
#include "loot/LootItem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "support/FigureScene.h"

using platform::Vec3;

namespace {

// The two spots are 12 units apart, so standing on one means having left the other. Away lies off
// both.
constexpr Vec3 OnFirst{6.0f, 0.0f, 0.0f};
constexpr Vec3 OnSecond{-6.0f, 0.0f, 0.0f};
constexpr Vec3 Away{0.0f, 0.0f, -5.0f};

}  // namespace

// Two hostages of 2 s and 3 banknotes, on open ground.
class Hostages : public testing_support::FigureTest {
protected:
    // The base set-up comes first because the scene and the figure's data are used right after it.
    // The subscription is kept in a member so that it lasts for the whole test.
    void SetUp() override {
        FigureTest::SetUp();
        level::LevelData data;
        data.hostages = {{"H1", {OnFirst.x, OnFirst.z}, 2.0f, 3},
                         {"H2", {OnSecond.x, OnSecond.z}, 2.0f, 3}};
        hostages = level::BuildHostages(scene(), data);
        saved = figure.data->SavedHostagesChanged.Subscribe([this] { ++savedEvents; });
        Step();
        factory =
            Scripts::Infrastructure::AllServices::Instance().Single<Scripts::Loot::LootFactory>();
    }
    // The two frames let the field notice the move. They already count as standing time, which is
    // why some tests subtract 2 * FrameTime from their wait.
    void MoveFigure(const Vec3& to) {
        figure.root->transform().SetPosition(to);
        Step(2);
    }
    [[nodiscard]] std::vector<Scripts::Loot::LootItem*> Banknotes() {
        return scene().FindObjectsOfType<Scripts::Loot::LootItem>();
    }
    // Asks the roll rather than the hostage, since a freed hostage's object is gone from the
    // scene. Index 0 is H1 and 1 is H2, as in the level data.
    [[nodiscard]] bool Freed(std::size_t i) {
        const auto* roll = scene().FindObjectOfType<HostageRoll>();
        return HostageRoll::IsFreed(roll->Hostages.at(i));
    }

    std::vector<level::Hostage> hostages;
    Scripts::Loot::LootFactory* factory = nullptr;
    int savedEvents = 0;
    platform::Subscription saved;
};

TEST_F(Hostages, LeavingEarlyFreesNothingAndTheNextStandStartsFromZero) {
    // Use this reference only until H1 is freed, because the field goes with its hostage.
    ActionFieldHostage& field = *hostages[0].field;
    MoveFigure(OnFirst);
    // About 1.9 of the 2 s, so the ring should stand near 0.95. The bound of 0.85 leaves room for
    // the frames before the field notices the figure.
    StepSeconds(1.9f - 2 * FrameTime);
    EXPECT_GT(hostages[0].ring->fillAmount(), 0.85f);
    MoveFigure(Away);
    EXPECT_FALSE(field.IsReleased());
    EXPECT_FLOAT_EQ(field.RemainingTime(), 2.0f);
    EXPECT_FLOAT_EQ(hostages[0].ring->fillAmount(), 0.0f);
    EXPECT_EQ(figure.data->SavedHostages(), 0);

    MoveFigure(OnFirst);
    StepSeconds(1.9f - 2 * FrameTime);
    EXPECT_FALSE(field.IsReleased()) << "the first stand's time does not count";
    // Brings the second stand to 2.1 s, just past the release time of 2 s.
    StepSeconds(0.2f);
    EXPECT_FALSE(scene().Find("Hostage H1")) << "the hostage and its field are gone";
    EXPECT_TRUE(Freed(0));
    EXPECT_FALSE(Freed(1));
    EXPECT_EQ(figure.data->SavedHostages(), 1);
    EXPECT_EQ(Banknotes().size(), 3u);
}

TEST_F(Hostages, EachIsFreedOnceAndTheRewardsNeverTouchTheFactoryCount) {
    // A full factory: the rewards are made anyway.
    std::vector<platform::GameObject*> made;
    // Fills the factory to its limit, far from both spots, so that a reward taking a factory place
    // could not be made.
    while (factory->IsCanSpawn()) {
        made.push_back(factory->Spawn(level::BanknoteTemplate(), {30.0f, 0.2f, 30.0f}));
    }
    const int full = factory->Spawned();
    MoveFigure(OnFirst);
    StepSeconds(2.2f);
    ASSERT_TRUE(Freed(0));
    // Standing on the spot goes on: nothing is freed twice.
    StepSeconds(2.5f);
    EXPECT_EQ(figure.data->SavedHostages(), 1);
    MoveFigure(OnSecond);
    StepSeconds(2.2f);
    EXPECT_EQ(figure.data->SavedHostages(), 2);
    EXPECT_EQ(savedEvents, 2);

    // Tells rewards from factory notes by asking the factory. Two hostages of 3 notes make 6.
    // Banknotes() returns a list of its own, so releasing notes inside the loop does not disturb
    // the iteration.
    int rewards = 0;
    for (auto* note : Banknotes()) {
        if (!factory->IsFactoryMade(note->gameObject())) {
            ++rewards;
            factory->Release(note->gameObject());
        }
    }
    EXPECT_EQ(rewards, 6);
    EXPECT_EQ(factory->Spawned(), full) << "releasing a reward gives back no factory place";
}

TEST_F(Hostages, AFreedHostageIsNeverFreedAgainWhateverCallsItsField) {
    // A field that outlives its hostage, called by hand: its root is another object.
    ActionFieldHostage* built = nullptr;
    {
        platform::Scene::ConstructionScope scope(scene());
        platform::GameObject& root = scene().CreateObject("Hostage");
        platform::GameObject& object = scene().CreateObject("Hostage Field");
        object.transform().SetPosition({20.0f, 0.0f, 20.0f});
        built = &object.AddComponent<ActionFieldHostage>();
        built->_releaseDuration = 1.0f;
        built->_loot = level::BanknoteTemplate();
        built->_lootCount = 2;
        built->_root = &root;
        built->_image = &scene().CreateObject("Ring").AddComponent<platform::Image>();
    }
    ActionFieldHostage& field = *built;
    Step();
    // Counted beforehand, so the checks below depend only on the 2 notes this field adds.
    const std::size_t notes = Banknotes().size();
    // The field stands at (20, 20), away from the figure, so only these direct calls start and end
    // a visit.
    field.PlayerInTrigger(*figure.data);
    StepSeconds(1.2f);
    ASSERT_TRUE(field.IsReleased());
    EXPECT_EQ(figure.data->SavedHostages(), 1);
    EXPECT_EQ(Banknotes().size(), notes + 2);
    // Stepped on again, off and on, and again while it would be releasing.
    field.PlayerInTrigger(*figure.data);
    field.PlayerOutTrigger();
    field.PlayerInTrigger(*figure.data);
    // Enters a second time with no leaving in between. The wait that follows is longer than two
    // releases of 1 s, so a restarted one would have finished and shown up in the counts.
    field.PlayerInTrigger(*figure.data);
    StepSeconds(2.5f);
    EXPECT_FALSE(field.IsReleasing());
    EXPECT_EQ(figure.data->SavedHostages(), 1);
    EXPECT_EQ(savedEvents, 1);
    EXPECT_EQ(Banknotes().size(), notes + 2);
}
