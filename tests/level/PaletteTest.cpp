#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "boss/BossDeath.h"
#include "fields/ActionFieldHostage.h"
#include "level/LevelLoader.h"
#include "level/MonsterTemplates.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/LevelScene.h"
#include "weapons/RotationToNearest.h"

namespace {

// A body colour of a model: a saturated colour that makes a good share of its volume, left out
// the flat marks on the ground (a turret's unloading pad, a hostage's ring).
struct BodyHue {
    std::string model;
    float hue = 0.0f;  // degrees
};

constexpr float BodyShare = 0.15f;     // of the model's volume
constexpr float Saturated = 0.3f;      // greys, whites and blacks have no hue to mistake
constexpr float FriendAndFoe = 40.0f;  // degrees at least between a friend's and a foe's
constexpr float Flat = 0.1f;           // units high at most: a mark on the ground

float HueOf(const platform::Vec4& c, float& saturation) {
    const float high = std::max({c.x, c.y, c.z});
    const float low = std::min({c.x, c.y, c.z});
    saturation = high > 0.0f ? (high - low) / high : 0.0f;
    if (high == low) {
        return 0.0f;
    }
    float hue = 0.0f;
    if (high == c.x) {
        hue = 60.0f * std::fmod((c.y - c.z) / (high - low), 6.0f);
    } else if (high == c.y) {
        hue = 60.0f * ((c.z - c.x) / (high - low) + 2.0f);
    } else {
        hue = 60.0f * ((c.x - c.y) / (high - low) + 4.0f);
    }
    return hue < 0.0f ? hue + 360.0f : hue;
}

void AddBodyHues(const std::string& model, const platform::GameObject& root,
                 std::vector<BodyHue>& hues) {
    const auto parts = root.GetComponentsInChildren<platform::MeshRenderer>(true);
    float total = 0.0f;
    for (const platform::MeshRenderer* part : parts) {
        if (part->size.y > Flat) {
            total += part->size.x * part->size.y * part->size.z;
        }
    }
    ASSERT_GT(total, 0.0f) << model;
    int found = 0;
    for (const platform::MeshRenderer* part : parts) {
        float saturation = 0.0f;
        const float hue = HueOf(part->colour, saturation);
        if (part->size.y > Flat &&
            part->size.x * part->size.y * part->size.z >= BodyShare * total &&
            saturation >= Saturated && part->colour.w > 0.9f) {
            hues.push_back({model, hue});
            ++found;
        }
    }
    EXPECT_GT(found, 0) << model << " has no body colour";
}

class Palette : public testing_support::LevelSceneTest {};

}  // namespace

// In the middle of a fight the figure, the turrets and the hostages never share a hue with a
// monster of any kind or with the boss.
TEST_F(Palette, NoFoeWearsAFriendsHue) {
    std::vector<BodyHue> friends;
    std::vector<BodyHue> foes;
    AddBodyHues("the figure", player->gameObject(), friends);
    const auto heads = scene().FindObjectsOfType<Scripts::Weapons::RotationToNearest>(true);
    ASSERT_FALSE(heads.empty());
    for (const Scripts::Weapons::RotationToNearest* head : heads) {
        AddBodyHues("a turret", head->transform().parent()->gameObject(), friends);
    }
    const auto hostages = scene().FindObjectsOfType<ActionFieldHostage>(true);
    ASSERT_FALSE(hostages.empty());
    for (const ActionFieldHostage* hostage : hostages) {
        AddBodyHues("a hostage", hostage->gameObject(), friends);
    }
    const level::LevelData shipped = level::BuiltinLevel();
    for (const level::MonsterKindData& kind : shipped.monsters) {
        platform::GameObject& monster =
            scene().Clone(level::MonsterTemplate(kind, shipped.monsterParts),
                          platform::Vec3{0.0f, 0.0f, 30.0f}, platform::QuatIdentity);
        AddBodyHues(kind.name, monster, foes);
    }
    const auto* boss = scene().FindObjectOfType<Scripts::Boss::BossDeath>(true);
    ASSERT_NE(boss, nullptr);
    AddBodyHues("the boss", boss->gameObject(), foes);
    for (const BodyHue& friendly : friends) {
        for (const BodyHue& foe : foes) {
            const float apart = std::abs(friendly.hue - foe.hue);
            EXPECT_GE(std::min(apart, 360.0f - apart), FriendAndFoe)
                << friendly.model << " (" << friendly.hue << ") and " << foe.model << " ("
                << foe.hue << ")";
        }
    }
}
