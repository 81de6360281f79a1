#include <gtest/gtest.h>

#include <cmath>

#include "LootScene.h"
#include "platform/core/Random.h"

using namespace Scripts::Loot;

class LootDropTest : public testing_support::LootTest {
protected:
    platform::GameObject& Launch(const platform::Vec3& at) {
        return *Factory().Spawn(level::BanknoteTemplate(), at);
    }
};

TEST_F(LootDropTest, LeapsUpDriftsALittleAndIsHandedToPhysicsWhenItComesBack) {
    for (std::uint64_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        scene().random().Seed(seed);
        platform::GameObject& note = Launch({10.0f, 0.5f, 10.0f});
        auto* body = note.GetComponent<platform::Rigidbody>();
        auto* drop = note.GetComponent<LootDrop>();
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
        const platform::Vec3 start = note.transform().position();
        Step();
        const platform::Vec3 moved = (note.transform().position() - start) / FrameTime;
        EXPECT_GE(moved.y, 4.0f - 0.2f);
        EXPECT_LE(moved.y, 6.0f);
        EXPECT_LE(std::abs(moved.x), 1.0f + 1e-3f);
        EXPECT_LE(std::abs(moved.z), 1.0f + 1e-3f);
        // Up and back down takes 2 v / 10: at most 1.2 s.
        float peak = start.y;
        int frames = 0;
        while (drop->enabled() && frames < 120) {
            Step();
            peak = std::max(peak, note.transform().position().y);
            ++frames;
        }
        EXPECT_FALSE(drop->enabled());
        EXPECT_GT(peak, start.y + 0.7f);
        EXPECT_LT(note.transform().position().y - start.y, LootDrop::HandOverBand);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        EXPECT_LT(body->velocity().y, 0.0f);
        EXPECT_GT(frames, 40);
    }
}

TEST_F(LootDropTest, ALongFrameThatCarriesTheItemPastTheBandStillHandsItOver) {
    platform::GameObject& note = Launch({10.0f, 0.5f, 10.0f});
    auto* drop = note.GetComponent<LootDrop>();
    // Steps of 0.25 s move a falling note far more than the 0.25 band in one go.
    for (int i = 0; i < 12 && drop->enabled(); ++i) {
        Step(1, 0.25f);
    }
    EXPECT_FALSE(drop->enabled());
    EXPECT_FALSE(note.GetComponent<platform::Rigidbody>()->isKinematic());
    // Handed over no lower than it was dropped from, so it lands on the floor rather than
    // falling through it for ever.
    EXPECT_GE(note.transform().position().y, 0.5f - 1e-4f);
    Step(12, 0.25f);
    EXPECT_GT(note.transform().position().y, 0.0f) << "resting on the floor";
    EXPECT_LT(note.transform().position().y, 0.5f);
}

TEST_F(LootDropTest, AnItemTakenDuringItsLaunchStopsAndFliesToTheStack) {
    platform::GameObject& note =
        Launch(figure.root->transform().position() + platform::Vec3{0.5f, 0.3f, 0.0f});
    auto* drop = note.GetComponent<LootDrop>();
    ASSERT_TRUE(drop->enabled());
    Step(3);
    // The pick-up zone around the figure has taken it in mid-leap.
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_FALSE(drop->enabled());
    EXPECT_TRUE(note.GetComponent<platform::Rigidbody>()->isKinematic());
    StepSeconds(0.7f);
    EXPECT_EQ(note.transform().parent(), Stack().Container.get());
}
