#include "level/LevelLoader.h"

#include <nlohmann/json.hpp>

#include "level/Ads.h"
#include "level/AmmoPoint.h"
#include "level/Base.h"
#include "level/Boss.h"
#include "level/ChestWindow.h"
#include "level/Chests.h"
#include "level/Figure.h"
#include "level/Hostages.h"
#include "level/LevelReading.h"
#include "level/Mine.h"
#include "level/MonsterStuff.h"
#include "level/MonsterTemplates.h"
#include "level/ShopFields.h"
#include "level/StartMoney.h"
#include "level/TurretFields.h"
#include "level/World.h"
#include "level/Zones.h"

namespace level {

// Generated from data/levels/level1.json at configure time.
extern const char* const BuiltinLevelJson;

namespace {

// The root: each area reads its own member, in the order the later ones depend on (the world's
// bounds first, then the zones and the monster kinds that others name).
void ReadLevel(const JsonReader& root, LevelData& level) {
    Members m(root);
    level.name = m.At("name").String();
    level.world = ReadWorld(m.At("world"));
    const Places places(level.world.bounds);
    level.zones = ReadZones(m.At("zones"), places);
    level.base = ReadBase(m.At("base"), places);
    level.figure = ReadFigure(m.At("figure"), places);
    level.guns = ReadGuns(m.At("guns"));
    level.turret = ReadTurret(m.At("turret"));
    level.turretFields = ReadTurretFields(m.At("turretFields"), places);
    level.ammoPoint = ReadAmmoPoint(m.At("ammoPoint"), places);
    level.shops = ReadShops(m.At("shops"), places);
    level.mine = ReadMine(m.At("mine"), places);
    level.startMoney = ReadStartMoney(m.At("startMoney"), places);
    level.monsters = ReadMonsters(m.At("monsters"));
    level.monsterParts = ReadMonsterParts(m.At("monsterParts"));
    level.spawnerGroups = ReadSpawnerGroups(m.At("spawnerGroups"), places, level);
    level.hostages = ReadHostages(m.At("hostages"), places);
    level.chests = ReadChests(m.At("chests"), places);
    level.zoneFields = ReadZoneFields(m.At("zoneFields"), places, level);
    level.barriers = ReadBarriers(m.At("barriers"), level);
    level.boss = ReadBoss(m.At("boss"), places);
    level.chestWindow = ReadChestWindow(m.At("chestWindow"));
    level.ads = ReadAds(m.At("ads"));
    m.Done();
}

}  // namespace

const MonsterKindData* LevelData::Monster(const std::string& kindName) const {
    for (const MonsterKindData& kind : monsters) {
        if (kind.name == kindName) {
            return &kind;
        }
    }
    return nullptr;
}

const std::string& BuiltinLevelText() {
    static const std::string text = BuiltinLevelJson;
    return text;
}

LevelData BuiltinLevel() {
    return ParseLevelText(BuiltinLevelText(), "the built-in level");
}

LevelData ParseLevelText(const std::string& text, const std::string& source) {
    const nlohmann::json document = platform::ParseJson(text, source);
    LevelData level;
    ReadLevel(JsonReader(document, source), level);
    return level;
}

LevelData LoadLevelFile(const std::string& path) {
    const nlohmann::json document = platform::ReadJsonFile(path);
    LevelData level;
    ReadLevel(JsonReader(document, path), level);
    return level;
}

}  // namespace level
