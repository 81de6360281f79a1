/*
 * Checks what monsters cloned from a template carry: static data shared within a kind, and a flash
 * on being hit. The first test compares the addresses of the data that the AI states hold. The
 * second builds a fighter of two parts by hand, hurts it and follows the flash value of its
 * renderers over some frames, then looks for the same component on a real clone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/Health.h"
#include "characters/HitFlash.h"
#include "platform/graphics/MeshRenderer.h"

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
    // Gives the address and not the values, so equal numbers in two separate copies would not pass
    // as shared.
    const auto march = [](const platform::GameObject& monster) {
        return monster.GetComponentInChildren<Scripts::Monster::AI::States::MoveToBaseState>(true)
            ->Data.get();
    };
    platform::GameObject& first = scene().Clone(zombie, {0.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    platform::GameObject& second =
        scene().Clone(zombie, {5.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    platform::GameObject& other = scene().Clone(brute, {-5.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    // Without this, two null pointers would compare equal in the next check.
    ASSERT_NE(march(first), nullptr);
    EXPECT_EQ(march(first), march(second));
    // The sharing also crosses states: one clone's chase state holds the same data as the other's
    // march state.
    EXPECT_EQ(
        march(first),
        second.GetComponentInChildren<Scripts::Monster::AI::States::ChaseState>(true)->Data.get());
    EXPECT_NE(march(first), march(other));
    EXPECT_FLOAT_EQ(march(other)->ChaseSpeed, data.Monster("Brute")->chaseSpeed);
}

// A hit flashes every part of a fighter's model towards white, its own and its children's, and
// the flash fades away within a fraction of a second; a hit of nothing does not flash. Every
// monster has it.
TEST_F(MonsterTemplate, AHitFlashesTheWholeModelForAMoment) {
    std::vector<platform::MeshRenderer*> parts;
    Scripts::Characters::Health* hurt = nullptr;
    {
        const platform::Scene::ConstructionScope building(scene());
        platform::GameObject& fighter = scene().CreateObject("Fighter");
        platform::GameObject& arm = scene().CreateObject("Arm", &fighter.transform());
        hurt = &fighter.AddComponent<Scripts::Characters::Health>();
        // Ten points let the hit of 1 hurt the fighter without killing it.
        hurt->Current = hurt->Total = 10;
        fighter.AddComponent<Scripts::Characters::HitFlash>().Health = hurt;
        // One box sits on the fighter and one on its child, so a flash that missed either would
        // fail the checks over all parts.
        for (platform::GameObject* object : {&fighter, &arm}) {
            parts.push_back(&platform::AddPart(*object, platform::Shape::Box, platform::Vec4{1.0f},
                                               platform::VecOne));
        }
    }
    Scripts::Characters::Health& health = *hurt;
    Step(1);
    const auto flashes = [&](float least) {
        return std::all_of(parts.begin(), parts.end(), [&](const platform::MeshRenderer* part) {
            return part->flash >= least;
        });
    };
    // Exactly zero, so the fade has to end and not merely grow faint.
    const auto dark = [&] {
        return std::all_of(parts.begin(), parts.end(),
                           [](const platform::MeshRenderer* part) { return part->flash == 0.0f; });
    };
    health.TakeDamage(0);
    EXPECT_TRUE(dark());
    health.TakeDamage(1);
    // No step has run since the hit, so the flash must start with the damage itself.
    EXPECT_TRUE(flashes(0.5f));
    Step(3);
    EXPECT_TRUE(flashes(0.05f)) << "still fading";
    // With the three frames before, fifteen have passed since the hit.
    Step(12);
    EXPECT_TRUE(dark()) << "gone after a fifth of a second";

    const level::LevelData data = level::BuiltinLevel();
    platform::GameObject& monster =
        scene().Clone(level::MonsterTemplate(*data.Monster("Zombie"), data.monsterParts),
                      {0.0f, 0.0f, 0.0f}, platform::QuatIdentity);
    EXPECT_NE(monster.GetComponent<Scripts::Characters::HitFlash>(), nullptr);
    scene().Destroy(monster);
}
