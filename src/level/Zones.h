#pragma once

#include <vector>

#include "level/LevelData.h"

class ActionFieldNewZone;

namespace platform {
class GameObject;
class Image;
class JsonReader;
class Scene;
class Text;
}  // namespace platform
namespace Scripts::Monster {
class EnemyMonsterUnlock;
}

namespace level {

class Places;
struct MonsterStuff;

// `zoneFields`, once the zones are read into `level`, and `barriers`, once the zone fields are.
[[nodiscard]] std::vector<ZoneFieldData> ReadZoneFields(const platform::JsonReader& reader,
                                                        const Places& places,
                                                        const LevelData& level);
[[nodiscard]] std::vector<BarrierData> ReadBarriers(const platform::JsonReader& reader,
                                                    const Places& places, const LevelData& level);

// The parts of one closed zone, for the dump, the autopilot and tests.
struct ZoneField {
    int zone = 0;  // the zone it opens
    platform::GameObject* field = nullptr;
    ActionFieldNewZone* payment = nullptr;
    platform::Text* label = nullptr;
    platform::Image* filler = nullptr;
    platform::GameObject* barrier = nullptr;  // null when the level has none for the zone
    Scripts::Monster::EnemyMonsterUnlock* unlock = nullptr;  // null without spawners
};

// The barriers and zone fields of the level, each field waking the spawners of the zone it opens
// (built before, in `monsters`) when paid off. Barriers block the figure only.
std::vector<ZoneField> BuildZones(platform::Scene& scene, const LevelData& level,
                                  const MonsterStuff& monsters);

}  // namespace level
