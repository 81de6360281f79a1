#pragma once

#include <vector>

#include "level/LevelData.h"

namespace platform {
class GameObject;
class JsonReader;
class Scene;
}  // namespace platform

namespace level {

class Places;

// `scenery`: the ground round the world, the paths and patches drawn on it, and the trees, rocks
// and bushes placed one by one or strewn by a seeded scatter.
[[nodiscard]] SceneryData ReadScenery(const platform::JsonReader& reader, const Places& places,
                                      const LevelData& level);

// How far a kind's foliage or stone reaches from its middle at scale 1, world units.
[[nodiscard]] float SceneryRadius(SceneryKind kind);

// Whether an item of `radius` at `at` keeps off the ground the figure can walk on (the world but
// its rock), off the keep-out areas and off the paths.
[[nodiscard]] bool SceneryFits(const LevelData& level, const platform::Vec2& at, float radius);

// Every item of the level: the placed ones, then each scatter's in turn. The same level gives the
// same items: each scatter draws from its own seed, never from the run's random numbers.
[[nodiscard]] std::vector<SceneryItemData> PlaceScenery(const LevelData& level);

// A patch of darker or lighter grass on the world's ground.
struct GroundPatch {
    platform::Vec2 at{0.0f};
    float radius = 1.0f;
    float shade = 0.0f;  // -1 darker .. 1 lighter
};
[[nodiscard]] std::vector<GroundPatch> PlacePatches(const LevelData& level);

// The ground round the world, its paths and patches, and every item, as parts of one object with
// no collider: scenery changes nothing the game does.
platform::GameObject& BuildScenery(platform::Scene& scene, const LevelData& level);

}  // namespace level
