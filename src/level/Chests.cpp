/*
 * Reads where and how often chests appear and builds the spawner that places them. ReadChests
 * fills the level's chest data; BuildChests turns each place into an object and gives the spawner
 * a template from which chests are made. The opening time is stored in that template, the spawn
 * time in the spawner.
 */
#include "level/Chests.h"

#include <string>

#include "chests/ActionFieldChest.h"
#include "chests/ChestSpawner.h"
#include "level/FieldPads.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/looks/LootLooks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace level {

namespace {

constexpr platform::Vec2 ChestFieldSize{2.5f, 2.5f};

// A number of seconds above 0.
float Seconds(const JsonReader& reader) {
    const float seconds = Float(reader, 0.0, 3600.0);
    // The range passed to Float includes 0, so 0 has to be refused separately.
    if (seconds <= 0.0f) {
        reader.Fail("must be above 0");
    }
    return seconds;
}

}  // namespace

ChestsData ReadChests(const JsonReader& reader, const Places& places) {
    Members m(reader);
    ChestsData chests;
    // The lower limit of 0 allows an empty list, which means a level without chests.
    ForEach(m.At("places"), 0, MaxChestPlaces, [&](const JsonReader& at) {
        chests.places.push_back(ReadVec2(at));
        places.Check(at, chests.places.back());
    });
    chests.spawnTime = Seconds(m.At("spawnTime"));
    chests.openTime = Seconds(m.At("openTime"));
    m.Done();
    return chests;
}

platform::Template ChestTemplate(float openTime) {
    // The time is captured by value because the template's function can run long after this call
    // has returned.
    return platform::Template("Chest", [openTime](platform::GameObject& root) {
        MakeFieldPad(root, ChestFieldSize);
        DressChest(root, FieldPadHeight * 0.5f);
        auto& field = root.AddComponent<ActionFieldChest>();
        field._openTime = openTime;
        field._root = &root;
        platform::Image& ring = BuildFieldRing(root.scene(), root, "Ring", 1.9f);
        ring.SetSprite("Circle");
        ring.SetColor({1.0f, 0.82f, 0.3f, 0.9f});
        field._image = &ring;
    });
}

ChestSpawner* BuildChests(platform::Scene& scene, const LevelData& level) {
    // Without places there is no spawner at all, so callers must be ready for null.
    if (level.chests.places.empty()) {
        return nullptr;
    }
    platform::Scene::ConstructionScope scope(scene);
    platform::GameObject& root = scene.CreateObject("Chests");
    auto& spawner = root.AddComponent<ChestSpawner>();
    spawner._spawnTime = level.chests.spawnTime;
    spawner._chest = ChestTemplate(level.chests.openTime);
    for (std::size_t i = 0; i < level.chests.places.size(); ++i) {
        const platform::Vec2& at = level.chests.places[i];
        platform::GameObject& place =
            scene.CreateObject("Chest Place " + std::to_string(i), &root.transform());
        // Half a pad's height up, so a pad centred here has its underside at 0. The plan's y
        // becomes the world's z.
        place.transform().SetPosition({at.x, FieldPadHeight * 0.5f, at.y});
        spawner._chestPositions.emplace_back(&place.transform());
    }
    return &spawner;
}

}  // namespace level
