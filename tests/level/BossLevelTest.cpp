/*
 * Kills the boss of a running level and compares three dumps of the scene: before the hit, one
 * step after it and eight seconds later.
 */
#include <gtest/gtest.h>

#include "characters/Health.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/LevelScene.h"

using testing_support::LevelSceneTest;

TEST_F(LevelSceneTest, TheDumpFollowsTheBossFromItsIdlePointToItsEscape) {
    nlohmann::ordered_json dump = Dump();
    EXPECT_EQ(dump["boss"]["state"], "Idle");
    EXPECT_EQ(dump["boss"]["position"], nlohmann::ordered_json::array({0.0, 0.0, 78.0}));
    EXPECT_EQ(dump["boss"]["health"]["total"], 600);
    EXPECT_FALSE(dump["boss"]["marker"]["shown"].get<bool>());
    EXPECT_FALSE(dump["endScreen"]["shown"].get<bool>());

    auto* health = scene().Find("Boss")->GetComponent<Scripts::Characters::Health>();
    // Dealing exactly what is left kills in one hit, whatever the boss's health is.
    health->TakeDamage(health->Current);
    Step();
    dump = Dump();
    EXPECT_TRUE(dump["boss"]["dead"].get<bool>());
    EXPECT_FALSE(dump["boss"]["escaped"].get<bool>());
    EXPECT_TRUE(dump["endScreen"]["shown"].get<bool>());
    EXPECT_GE(dump["popups"]["alive"].get<int>(), 1) << "the killing hit's number";
    // Death shows after one step, but the escape needs this wait, which also outlasts the damage
    // number.
    StepSeconds(8.0f);
    dump = Dump();
    EXPECT_TRUE(dump["boss"]["escaped"].get<bool>()) << dump["boss"];
    EXPECT_EQ(dump["popups"]["alive"], 0);
}
