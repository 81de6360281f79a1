/*
 * Checks a level's scenery in three stages: what the parser accepts, where PlaceScenery puts
 * items, and what the built scene holds. The rejection cases each alter a fresh copy of the
 * built-in document and compare the parser's message. The placement tests swap in one known
 * scatter and measure the positions returned, with each item's radius growing with its scale. The
 * world's edges are written here as numbers, x from -35 to 70 and z from -20 to 95, so they must
 * match the built-in level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelLoader.h"
#include "level/Scenery.h"
#include "platform/core/JsonFile.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "support/LevelScene.h"

namespace {

using level::SceneryItemData;
using level::SceneryKind;

nlohmann::json SceneryDocument() {
    return nlohmann::json::parse(level::BuiltinLevelText());
}

std::string SceneryErrorFor(const nlohmann::json& document) {
    try {
        (void)level::ParseLevelText(document.dump(), "broken.json");
    } catch (const platform::InputError& e) {
        return e.what();
    }
    // An empty string means the document was accepted. An exception of another type is not caught
    // above and fails the test.
    return "";
}

// A small level: the built-in one with one scatter of every kind round the world and the given
// keep-out areas and paths.
level::LevelData ScatteredLevel(unsigned seed) {
    // The scatter's area reaches 25 units past the world on each side, for example -35 - 25 = -60
    // in the west, so items can land all round it.
    nlohmann::json document = SceneryDocument();
    document["scenery"]["scatter"] = nlohmann::json::array(
        {{{"area", {{"min", {-60, -45}}, {"max", {95, 120}}}},
          {"seed", seed},
          {"counts", {{"Tree", 60}, {"Pine", 60}, {"Rock", 30}, {"Bush", 40}}},
          {"spacing", 2.5},
          {"scale", {0.8, 1.3}}}});
    return level::ParseLevelText(document.dump(), "scattered.json");
}

}  // namespace

TEST(Scenery, RejectsBrokenSceneryNamingThePath) {
    struct Case {
        const char* pointer;
        nlohmann::json value;  // null removes the member
        const char* expected;
    };
    const nlohmann::json tree = {{"kind", "Tree"}, {"at", {-50, 0}}, {"scale", 1}, {"turn", 0}};
    // An empty message means the document must load. At x = -35.5 the tree's centre is already
    // outside the west edge at -35, yet the place is refused, because the tree's radius counts
    // too.
    const std::vector<Case> cases = {
        {"/scenery", nullptr, "/scenery: is missing"},
        {"/scenery/ground/max", {60, 100}, "/scenery/ground: must hold the whole world"},
        {"/scenery/ground/min",
         {-900, -20},
         "/scenery/ground: reaches more than 500 units past the world"},
        {"/scenery/items/0", tree, ""},
        {"/scenery/items/0/kind", "Palm",
         "/scenery/items/0/kind: must be one of 'Tree', 'Pine', 'Rock', 'Bush', not 'Palm'"},
        {"/scenery/items/0/at",
         {0, 30},
         "/scenery/items/0/at: stands on walkable ground, a path or a keep-out area"},
        {"/scenery/items/0/at",
         {-35.5, 30},
         "/scenery/items/0/at: stands on walkable ground, a path or a keep-out area"},
        {"/scenery/items/0/at",
         {-79.5, 0},
         "/scenery/items/0/at: reaches beyond the scenery's ground"},
        {"/scenery/items/0/at", {50, 70}, ""},  // on the rock
        {"/scenery/items/0/scale", 0, "/scenery/items/0/scale: must be between 0.1 and 10, not 0"},
        {"/scenery/items/0/height", 2, "/scenery/items/0/height: is not a known member"},
        {"/scenery/keepOut/1", {{"min", {-60, 0}}, {"max", {-40, 10}}}, ""},
        {"/scenery/keepOut/1",
         {{"min", {-40, 0}}, {"max", {-70, 10}}},
         "/scenery/keepOut/1: min must lie below max on both axes"},
        {"/scenery/paths/0/points",
         {{0, 11}},
         "/scenery/paths/0/points: must hold at least 2 entries"},
        {"/scenery/paths/0/points/1",
         {0, 400},
         "/scenery/paths/0/points/1: (0, 400) lies outside the world"},
        {"/scenery/paths/0/width", 0, "/scenery/paths/0/width: must be between 0.5 and 50, not 0"},
        {"/scenery/patches/count", 501,
         "/scenery/patches/count: must be between 0 and 500, not 501"},
        {"/scenery/patches/radius",
         {3, 1},
         "/scenery/patches/radius: must be [low, high] with low at most high"},
        {"/scenery/scatter/0/counts/Palm", 3,
         "/scenery/scatter/0/counts/Palm: is not a known member"},
        {"/scenery/scatter/0/counts/Tree", 1800,
         "/scenery/scatter/0/counts/Bush: brings the scenery to 2085 items, more than 2000"},
        {"/scenery/scatter/0/area/max",
         {200, 112},
         "/scenery/scatter/0/area: reaches beyond the scenery's ground"},
        {"/scenery/scatter/0/seed", -1, "/scenery/scatter/0/seed: must be 0 or more, not -1"},
        {"/scenery/scatter/0/spacing", nullptr, "/scenery/scatter/0/spacing: is missing"},
    };
    for (const Case& c : cases) {
        nlohmann::json document = SceneryDocument();
        const nlohmann::json::json_pointer pointer(c.pointer);
        if (c.value.is_null()) {
            document[pointer.parent_pointer()].erase(pointer.back());
        } else {
            // rfind at position 0 tests how the text begins. A case about one member of item 0
            // starts from a valid tree, so only that member can be wrong; the case for the whole
            // item has no closing slash and skips this.
            if (std::string(c.pointer).rfind("/scenery/items/0/", 0) == 0) {
                document["scenery"]["items"][0] = tree;
            }
            // Assigning through the pointer also creates what is absent, which is how the unknown
            // members height and Palm get in.
            document[pointer] = c.value;
        }
        const std::string expected =
            *c.expected == '\0' ? "" : std::string("broken.json: ") + c.expected;
        EXPECT_EQ(SceneryErrorFor(document), expected) << c.pointer;
    }
}

TEST(Scenery, TheScatterIsTheSameForASeedAndKeepsOffTheGroundThatIsPlayedOn) {
    const level::LevelData level = ScatteredLevel(5);
    const std::vector<SceneryItemData> first = level::PlaceScenery(level);
    const std::vector<SceneryItemData> again = level::PlaceScenery(ScatteredLevel(5));
    const std::vector<SceneryItemData> other = level::PlaceScenery(ScatteredLevel(6));
    ASSERT_GT(first.size(), 150u);
    // The loop reads again at first's indices, so a difference in length has to stop the test
    // here.
    ASSERT_EQ(first.size(), again.size());
    bool differs = first.size() != other.size();
    int kinds[4] = {};
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].at, again[i].at);
        EXPECT_EQ(first[i].kind, again[i].kind);
        differs = differs || (i < other.size() && first[i].at != other[i].at);
        ++kinds[static_cast<int>(first[i].kind)];
        const platform::Vec2 at = first[i].at;
        // With a radius of 1, an item at x = -36 just clears the west edge (-36 + 1 = -35), while
        // one at -35.5 does not.
        const float radius = level::SceneryRadius(first[i].kind) * first[i].scale;
        // Off the walkable ground: outside the world, or wholly on the rock.
        const bool outside = at.x + radius <= -35.0f || at.x - radius >= 70.0f ||
                             at.y + radius <= -20.0f || at.y - radius >= 95.0f;
        // The rock takes the world's corner from x 35 and z 50 upwards. Its far sides need no
        // check, since past them lies the outside, which is allowed too.
        const bool onRock = at.x - radius >= 35.0f && at.y - radius >= 50.0f;
        EXPECT_TRUE(outside || onRock) << at.x << ", " << at.y;
        // Off the keep-out strip south of the world.
        for (const level::GroundRect& area : level.scenery.keepOut) {
            // The square round the item overlaps the area only if it does so on both axes;
            // touching edges are allowed.
            EXPECT_FALSE(at.x + radius > area.min.x && at.x - radius < area.max.x &&
                         at.y + radius > area.min.y && at.y - radius < area.max.y)
                << at.x << ", " << at.y;
        }
        for (std::size_t j = 0; j < i; ++j) {
            // Measured from centre to centre against the spacing ScatteredLevel sets; j stays
            // below i, so each pair is compared once.
            EXPECT_GE(glm::distance(at, first[j].at), 2.5f);
        }
    }
    EXPECT_TRUE(differs);
    for (int k = 0; k < 4; ++k) {
        EXPECT_GT(kinds[k], 0) << k;
    }
}

TEST(Scenery, AnItemNeverStandsOnAPath) {
    level::LevelData level = ScatteredLevel(5);
    // A path round the outside of the west wall, where the scatter would otherwise plant trees.
    level.scenery.paths.push_back({{{-45.0f, -30.0f}, {-45.0f, 100.0f}}, 6.0f});
    for (const SceneryItemData& item : level::PlaceScenery(level)) {
        const float radius = level::SceneryRadius(item.kind) * item.scale;
        // The path runs along x = -45 and is 6 wide, 3 to each side. An item of radius 1 must
        // therefore keep its centre 4 away, at -49 or -41 at the nearest.
        EXPECT_FALSE(std::abs(item.at.x + 45.0f) < 3.0f + radius && item.at.y > -30.0f - radius &&
                     item.at.y < 100.0f + radius)
            << item.at.x << ", " << item.at.y;
    }
    EXPECT_FALSE(level::SceneryFits(level, {-45.0f, 10.0f}, 1.0f));
    EXPECT_TRUE(level::SceneryFits(level, {-52.0f, 10.0f}, 1.0f));
}

class SceneryLevel : public testing_support::LevelSceneTest {};

// Scenery is decoration: the built level carries it as parts of one object with no collider,
// every standing part of it off the ground the figure and the monsters walk on.
TEST_F(SceneryLevel, TheBuiltSceneryHasNoColliderAndStandsOffThePlayedGround) {
    platform::GameObject* scenery = scene().Find("Scenery");
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->GetComponentsInChildren<platform::Collider>().empty());
    int standing = 0;
    for (const platform::MeshRenderer* part : scenery->GetComponents<platform::MeshRenderer>()) {
        if (part->size.y < 0.1f) {
            continue;  // the ground, its zones, patches and paths
        }
        ++standing;
        // An offset is compared with the world's edges directly, which holds as long as the
        // Scenery object stands unturned at the origin.
        const platform::Vec3 at = part->offset;
        const bool outside = at.x < -35.0f || at.x > 70.0f || at.z < -20.0f || at.z > 95.0f;
        const bool onRock = at.x > 35.0f && at.z > 50.0f && at.y > 4.0f;
        EXPECT_TRUE(outside || onRock) << at.x << ", " << at.y << ", " << at.z;
    }
    // The loop would also pass with no standing part at all, so the count proves that there was
    // something to check.
    EXPECT_GT(standing, 1000);
}
