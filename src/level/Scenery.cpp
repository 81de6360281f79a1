/*
 * Reads the scenery section of a level, decides where every tree, rock, bush and ground patch
 * goes, and builds the result as one scene object. ReadScenery checks the data and returns it
 * without placing scattered items or patches; BuildScenery later calls PlacePatches and
 * PlaceScenery, which work these out afresh from the stored seeds. SceneryFits is the common test:
 * listed items must pass it while being read, and scattered ones while being placed. Since
 * positions are not stored but drawn again, changing the number or order of draws moves the
 * scenery of existing levels.
 */
#include "level/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/looks/SceneryLooks.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

using platform::Vec2;

namespace {

// The index of a name is cast to SceneryKind and also selects the entry in a scatter's counts, so
// the order here must match the enum's.
const std::vector<std::string> SceneryKindNames = {"Tree", "Pine", "Rock", "Bush"};

// A name outside the list would give 4, one past the last kind, so the caller passes names that
// come from OneOf over the same list.
SceneryKind SceneryKindNamed(const std::string& name) {
    const auto found = std::find(SceneryKindNames.begin(), SceneryKindNames.end(), name);
    return static_cast<SceneryKind>(found - SceneryKindNames.begin());
}

// A pair [low, high] with minimum <= low <= high <= maximum.
std::pair<float, float> ReadSceneryRange(const JsonReader& reader, double minimum, double maximum) {
    const std::vector<float> range = Floats(reader, 2, 2, minimum, maximum);
    if (range[0] > range[1]) {
        reader.Fail("must be [low, high] with low at most high");
    }
    return {range[0], range[1]};
}

// The lower limit of 0 lets the cast to unsigned keep the value as written.
unsigned ReadScenerySeed(const JsonReader& reader) {
    return static_cast<unsigned>(Int(reader, 0, AnyCount));
}

// Projects p onto the line through a and b, clamps the result to the piece, and measures from
// there. With a = (0, 0), b = (10, 0) and p = (3, 4), length is 100 (already squared), t is 30 /
// 100 = 0.3, the nearest point is (3, 0) and the result is 16. A piece whose ends coincide takes t
// = 0, which avoids dividing by zero.
float SquaredDistanceToPathPiece(const Vec2& p, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    const float length = glm::dot(ab, ab);
    const float t = length > 0.0f ? std::clamp(glm::dot(p - a, ab) / length, 0.0f, 1.0f) : 0.0f;
    const Vec2 nearest = a + ab * t;
    return glm::dot(p - nearest, p - nearest);
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: x from 0 to 2
// and x from 2 to 4 are apart.
bool SceneryOverlaps(const GroundRect& a, const GroundRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The scatter's own numbers: the same seed draws the same items on every machine.
class SceneryDice {
public:
    explicit SceneryDice(unsigned seed) : state_(0x9e3779b97f4a7c15ull ^ seed) {}

    // Each call advances the state by exactly one step, so a result depends on how many draws came
    // before it. The shift by 40 keeps the top 24 bits, which a float holds exactly, and dividing
    // by 2^24 gives a unit from 0 up to 16777215 / 16777216, never 1.
    float Between(float low, float high) {
        state_ += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        z ^= z >> 31;
        const float unit = static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
        return low + (high - low) * unit;
    }

private:
    std::uint64_t state_;
};

// Draws for an item's place before the scatter gives it up: a crowded area fills as far as it can.
constexpr int SceneryPlacingTries = 30;

}  // namespace

// Callers multiply this by the item's scale: a Tree at scale 0.5 reaches 0.8 units.
float SceneryRadius(SceneryKind kind) {
    switch (kind) {
        case SceneryKind::Tree:
            return 1.6f;
        case SceneryKind::Pine:
            return 1.3f;
        case SceneryKind::Rock:
            return 1.0f;
        case SceneryKind::Bush:
            return 0.8f;
    }
    return 1.0f;
}

// The world and the keep-out areas are tested against a square of side 2 × radius, the paths
// against the true distance from the middle. A corner of the square can therefore rule out a place
// that a circle would allow.
bool SceneryFits(const LevelData& level, const Vec2& at, float radius) {
    const GroundRect footprint{at - Vec2{radius}, at + Vec2{radius}};
    // Off the walkable ground: what the footprint covers of the world lies in the rock.
    const GroundRect& world = level.world.bounds;
    if (SceneryOverlaps(footprint, world)) {
        // Only the part of the footprint inside the world has to lie in the rock, so an item may
        // straddle the world's edge where the rock reaches it.
        const GroundRect covered{glm::max(footprint.min, world.min),
                                 glm::min(footprint.max, world.max)};
        const GroundRect& rock = level.world.rock;
        // A rock without width counts as no rock, and then any overlap with the world is refused.
        if (!(rock.max.x > rock.min.x && rock.Contains(covered))) {
            return false;
        }
    }
    for (const GroundRect& area : level.scenery.keepOut) {
        if (SceneryOverlaps(footprint, area)) {
            return false;
        }
    }
    for (const GroundPathData& path : level.scenery.paths) {
        // A path 4 wide and an item of radius 1.6 need 2 + 1.6 = 3.6 units between the middle line
        // and the item. Both sides are compared squared, 12.96 here, which saves a square root.
        const float reach = path.width * 0.5f + radius;
        for (std::size_t i = 1; i < path.points.size(); ++i) {
            if (SquaredDistanceToPathPiece(at, path.points[i - 1], path.points[i]) <
                reach * reach) {
                return false;
            }
        }
    }
    return true;
}

std::vector<SceneryItemData> PlaceScenery(const LevelData& level) {
    const SceneryData& scenery = level.scenery;
    std::vector<SceneryItemData> items = scenery.items;
    for (const SceneryScatterData& scatter : scenery.scatter) {
        SceneryDice dice(scatter.seed);
        const float spacing2 = scatter.spacing * scatter.spacing;
        for (int k = 0; k < static_cast<int>(std::size(scatter.counts)); ++k) {
            const auto kind = static_cast<SceneryKind>(k);
            for (int n = 0; n < scatter.counts[k]; ++n) {
                for (int attempt = 0; attempt < SceneryPlacingTries; ++attempt) {
                    SceneryItemData item;
                    item.kind = kind;
                    // A braced list is evaluated from left to right, so x is drawn before y on
                    // every compiler. Function arguments would not promise that order.
                    item.at = {dice.Between(scatter.area.min.x, scatter.area.max.x),
                               dice.Between(scatter.area.min.y, scatter.area.max.y)};
                    // Scale and turn are drawn before any test, so an attempt uses four draws
                    // whether or not it succeeds.
                    item.scale = dice.Between(scatter.minScale, scatter.maxScale);
                    item.turn = dice.Between(0.0f, 360.0f);
                    if (!SceneryFits(level, item.at, SceneryRadius(kind) * item.scale)) {
                        continue;
                    }
                    // Spacing is measured between middles, whatever the radii, and against
                    // everything placed so far: listed items, earlier scatters and this one.
                    // Earlier scatters therefore take room from later ones.
                    const bool crowded =
                        std::any_of(items.begin(), items.end(), [&](const SceneryItemData& o) {
                            const Vec2 d = o.at - item.at;
                            return glm::dot(d, d) < spacing2;
                        });
                    if (!crowded) {
                        items.push_back(item);
                        break;
                    }
                }
            }
        }
    }
    return items;
}

std::vector<GroundPatch> PlacePatches(const LevelData& level) {
    const GroundPatchesData& patches = level.scenery.patches;
    const GroundRect& world = level.world.bounds;
    SceneryDice dice(patches.seed);
    std::vector<GroundPatch> placed;
    for (int n = 0; n < patches.count; ++n) {
        GroundPatch patch;
        // The radius comes first because it narrows the range for the middle: in a world from 0 to
        // 40, a patch of radius 5 gets its middle between 5 and 35 and stays inside.
        patch.radius = dice.Between(patches.minRadius, patches.maxRadius);
        patch.at = {dice.Between(world.min.x + patch.radius, world.max.x - patch.radius),
                    dice.Between(world.min.y + patch.radius, world.max.y - patch.radius)};
        patch.shade = dice.Between(-1.0f, 1.0f);
        placed.push_back(patch);
    }
    return placed;
}

SceneryData ReadScenery(const JsonReader& reader, const Places& places, const LevelData& level) {
    Members m(reader);
    SceneryData scenery;
    const JsonReader ground = m.At("ground");
    scenery.ground = ReadRect(ground);
    if (!scenery.ground.Contains(places.world())) {
        ground.Fail("must hold the whole world");
    }
    // The ground may exceed the world by at most MaxSceneryReach on each side.
    const GroundRect reach = places.world().Grown(static_cast<float>(MaxSceneryReach));
    if (!reach.Contains(scenery.ground)) {
        ground.Fail("reaches more than " + platform::FormatNumber(MaxSceneryReach) +
                    " units past the world");
    }
    const auto onGround = [&](const JsonReader& at, const GroundRect& area) {
        if (!scenery.ground.Contains(area)) {
            at.Fail("reaches beyond the scenery's ground");
        }
    };

    ForEach(m.At("keepOut"), 0, MaxSceneryAreas,
            [&](const JsonReader& entry) { scenery.keepOut.push_back(ReadRect(entry)); });
    ForEach(m.At("paths"), 0, MaxSceneryAreas, [&](const JsonReader& entry) {
        Members p(entry);
        GroundPathData path;
        ForEach(p.At("points"), 2, MaxSceneryAreas, [&](const JsonReader& at) {
            path.points.push_back(ReadVec2(at));
            places.Check(at, path.points.back());
        });
        path.width = Float(p.At("width"), 0.5, 50.0);
        p.Done();
        scenery.paths.push_back(path);
    });

    const JsonReader patches = m.At("patches");
    Members pa(patches);
    scenery.patches.seed = ReadScenerySeed(pa.At("seed"));
    scenery.patches.count = Int(pa.At("count"), 0, MaxGroundPatches);
    std::tie(scenery.patches.minRadius, scenery.patches.maxRadius) =
        ReadSceneryRange(pa.At("radius"), 0.1, 50.0);
    pa.Done();

    // Items are checked against the keep-outs and paths read above, so those come first.
    LevelData fit;
    // SceneryFits takes a whole level, so it gets one holding just the parts it reads. If it comes
    // to read another part, that part must be copied here too. The caller's level must already
    // have its world filled in.
    fit.world = level.world;
    fit.scenery.keepOut = scenery.keepOut;
    fit.scenery.paths = scenery.paths;
    // One total covers listed items and the counts the scatters ask for, so it bounds what
    // PlaceScenery can return even if every draw finds a place.
    int total = 0;
    const auto count = [&](const JsonReader& at, int more) {
        total += more;
        if (total > MaxSceneryItems) {
            at.Fail("brings the scenery to " + std::to_string(total) + " items, more than " +
                    std::to_string(MaxSceneryItems));
        }
    };
    ForEach(m.At("items"), 0, AnySize, [&](const JsonReader& entry) {
        Members i(entry);
        SceneryItemData item;
        item.kind = SceneryKindNamed(OneOf(i.At("kind"), SceneryKindNames));
        const JsonReader at = i.At("at");
        item.at = ReadVec2(at);
        item.scale = Float(i.At("scale"), 0.1, 10.0);
        item.turn = Float(i.At("turn"), -360.0, 360.0);
        i.Done();
        const float radius = SceneryRadius(item.kind) * item.scale;
        onGround(at, {item.at - Vec2{radius}, item.at + Vec2{radius}});
        if (!SceneryFits(fit, item.at, radius)) {
            at.Fail("stands on walkable ground, a path or a keep-out area");
        }
        count(entry, 1);
        scenery.items.push_back(item);
    });
    ForEach(m.At("scatter"), 0, MaxSceneryAreas, [&](const JsonReader& entry) {
        Members s(entry);
        SceneryScatterData scatter;
        const JsonReader area = s.At("area");
        scatter.area = ReadRect(area);
        onGround(area, scatter.area);
        scatter.seed = ReadScenerySeed(s.At("seed"));
        const JsonReader counts = s.At("counts");
        Members c(counts);
        for (std::size_t k = 0; k < SceneryKindNames.size(); ++k) {
            // A kind may be left out, in which case its count keeps the default.
            if (c.Has(SceneryKindNames[k])) {
                const JsonReader n = c.At(SceneryKindNames[k]);
                scatter.counts[k] = Int(n, 0, MaxSceneryItems);
                count(n, scatter.counts[k]);
            }
        }
        c.Done();
        scatter.spacing = Float(s.At("spacing"), 0.5, 50.0);
        std::tie(scatter.minScale, scatter.maxScale) = ReadSceneryRange(s.At("scale"), 0.1, 10.0);
        s.Done();
        scenery.scatter.push_back(scatter);
    });
    m.Done();
    return scenery;
}

platform::GameObject& BuildScenery(platform::Scene& scene, const LevelData& level) {
    // The scope lasts until the function returns, so all the scenery is created within it.
    platform::Scene::ConstructionScope scope(scene);
    platform::GameObject& scenery = scene.CreateObject("Scenery");
    DressGround(scenery, level, PlacePatches(level));
    const GroundRect& rock = level.world.rock;
    for (const SceneryItemData& item : PlaceScenery(level)) {
        // What grows on the rock stands on its top.
        DressSceneryItem(scenery, item, rock.Contains(item.at) ? level.world.wallHeight : 0.0f);
    }
    return scenery;
}

}  // namespace level
