#include <gtest/gtest.h>

#include "level/LevelLoader.h"
#include "level/MonsterTemplates.h"
#include "monsters/AI/MonsterStaticData.h"
#include "monsters/AI/States/ChaseState.h"
#include "monsters/AI/States/MoveToBaseState.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

class MonsterTemplate : public testing_support::EngineTest {};

// Every clone of a kind reads the same per-kind values; another kind has its own.
TEST_F(MonsterTemplate, ClonesOfOneKindShareTheirStaticData) {
    const level::LevelData data = level::BuiltinLevel();
    const platform::Template zombie =
        level::MonsterTemplate(*data.Monster("Zombie"), data.monsterParts);
    const platform::Template brute =
        level::MonsterTemplate(*data.Monster("Brute"), data.monsterParts);
    const auto march = [](const platform::GameObject& monster) {
        return monster.GetComponentInChildren<Scripts::Monster::AI::States::MoveToBaseState>(true)
            ->Data.get();
    };
    platform::GameObject& first = scene().Clone(zombie, {0.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    platform::GameObject& second =
        scene().Clone(zombie, {5.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    platform::GameObject& other = scene().Clone(brute, {-5.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    ASSERT_NE(march(first), nullptr);
    EXPECT_EQ(march(first), march(second));
    EXPECT_EQ(
        march(first),
        second.GetComponentInChildren<Scripts::Monster::AI::States::ChaseState>(true)->Data.get());
    EXPECT_NE(march(first), march(other));
    EXPECT_FLOAT_EQ(march(other)->ChaseSpeed, data.Monster("Brute")->chaseSpeed);
}
