/*
 * Turns level JSON, from a file or from the text built into the game, into a checked LevelData.
 * Both paths parse a document, let ReadLevel fill the level area by area, then store a hash of the
 * document. Each area's reader refuses bad values as it goes; checks that compare areas, such as
 * the gate against the figure, run last because they need finished data. A failure leaves by
 * exception, so a caller gets a complete level or none.
 */
#include "level/LevelLoader.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Hash.h"

#include "level/Ads.h"
#include "level/AmmoPoint.h"
#include "level/Base.h"
#include "level/Boss.h"
#include "level/ChestWindow.h"
#include "level/Chests.h"
#include "level/Figure.h"
#include "level/Hostages.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/Mine.h"
#include "level/MonsterStuff.h"
#include "level/MonsterTemplates.h"
#include "level/ShopFields.h"
#include "level/StartMoney.h"
#include "level/TurretFields.h"
#include "level/Tutorial.h"
#include "level/World.h"
#include "level/Zones.h"
#include "platform/core/Log.h"

namespace level {

// Generated from data/levels/level1.json at configure time.
extern const char* const BuiltinLevelJson;

namespace {

using platform::FormatNumber;
using platform::Vec2;

// The checks across areas, once every area has read its own.

// The figure must fit through the gate.
void CheckGate(const JsonReader& root, const LevelData& level) {
    // The opening runs along x. From -1.5 to 1.5 it is 3 wide, and a figure of radius 0.5 needs 1;
    // an opening exactly as wide as the figure passes.
    const float width = level.base.gate.openingMax - level.base.gate.openingMin;
    const float figure = level.figure.controllerRadius * 2.0f;
    if (width < figure) {
        root.At("base").At("gate").Fail("the opening is " + FormatNumber(width) +
                                        " wide, narrower than the figure (" + FormatNumber(figure) +
                                        ")");
    }
}

// The figure starts on open ground: not in the world's outer wall, the rock or a wall of the
// base (the gate's opening is open).
void CheckFigureStart(const JsonReader& root, const LevelData& level) {
    // Ground points are Vec2, so the world's z becomes y here and in the rectangles below.
    const Vec2 at{level.figure.start.x, level.figure.start.z};
    const float r = level.figure.controllerRadius;
    const JsonReader start = root.At("figure").At("start");
    // Shrinking the bounds by the radius lets one test of the centre stand for the figure's whole
    // circle.
    if (!level.world.bounds.Grown(-r).Contains(at)) {
        start.Fail("puts the figure in the world's outer wall");
    }
    const GroundRect& rock = level.world.rock;
    // A rock without extent on either axis counts as no rock. Without the size tests, growing it
    // by the radius would give it an area and refuse a start near it.
    if (rock.max.x > rock.min.x && rock.max.y > rock.min.y && rock.Grown(r).Contains(at)) {
        start.Fail("puts the figure inside the rock");
    }
    const BaseData& base = level.base;
    // With an interior from -10 to 10 on x, walls 1 thick and a radius of 0.5, a centre at x = 9.4
    // is inside and one at 11.6 is clear of the wall. At 9.7 or 11 the figure would touch the
    // wall, so it fails unless it stands in the gate.
    const bool nearWalls = base.interior.Grown(base.wallThickness + r).Contains(at);
    const bool inside = base.interior.Grown(-r).Contains(at);
    // The gate is in the wall at the interior's greatest y. No upper bound on y is needed here,
    // since a point past that wall is no longer near the walls.
    const bool inGate = at.x >= base.gate.openingMin + r && at.x <= base.gate.openingMax - r &&
                        at.y >= base.interior.max.y - r;
    if (nearWalls && !inside && !inGate) {
        start.Fail("puts the figure inside a wall of the base");
    }
}

// Spawners of a later zone wake when a zone field opens it; without one they never would.
void CheckSpawnerZones(const JsonReader& root, const LevelData& level) {
    for (std::size_t i = 0; i < level.spawnerGroups.size(); ++i) {
        const int zone = level.spawnerGroups[i].zone;
        // Zone 1 counts as open from the start, so its groups need no zone field.
        bool opened = zone == 1;
        for (const ZoneFieldData& field : level.zoneFields) {
            opened = opened || field.opens == zone;
        }
        if (!opened) {
            root.At("spawnerGroups")
                .At(i)
                .At("zone")
                .Fail("no zone field opens zone " + std::to_string(zone) +
                      ", so its spawners would never wake");
        }
    }
}

// Bullets a gun keeps in flight when it fires without pause, each a body of its own.
void CheckBullets(const JsonReader& at, float life, float reload, int pellets) {
    // A life of 2 over a reload of 0.1 with 5 pellets gives 100, which is just allowed.
    const double inFlight = static_cast<double>(life) / reload * pellets;
    // The small margin absorbs float rounding: a reload of 0.02 is stored slightly low, so a life
    // of 2 gives a hair over 100 and would otherwise be refused.
    if (inFlight > MaxBulletsInFlight + 1e-3) {
        at.Fail("keeps " + std::to_string(std::lround(inFlight)) +
                " bullets in flight (bulletLife " + FormatNumber(life) + " over reload " +
                FormatNumber(reload) +
                (pellets > 1 ? ", times " + std::to_string(pellets) + " pellets" : "") +
                "), more than " + std::to_string(MaxBulletsInFlight));
    }
}

void CheckGuns(const JsonReader& root, const LevelData& level) {
    const GunsData& guns = level.guns;
    const JsonReader at = root.At("guns");
    // Each upgrade of the shotgun adds a pellet.
    int shotgunUpgrades = 0;
    for (const GunEntryData& gun : level.shops.guns) {
        if (gun.type == "Shotgun") {
            // The first price is not counted as an upgrade: with 4 prices and 5 base pellets the
            // shotgun is checked at 8. If the shops sell no shotgun, the base pellets alone count.
            shotgunUpgrades = static_cast<int>(gun.upgradePrices.size()) - 1;
        }
    }
    CheckBullets(at.At("pistol"), guns.bulletLife, guns.pistolReload, 1);
    CheckBullets(at.At("shotgun"), guns.bulletLife, guns.shotgunReload,
                 guns.shotgunPellets + shotgunUpgrades);
    CheckBullets(at.At("smg"), guns.bulletLife, guns.smgReload, 1);
    // The turret is checked with the guns' bullet life but its own reload.
    CheckBullets(root.At("turret"), guns.bulletLife, level.turret.reload, 1);
}

// The root: each area reads its own member, in the order the later ones depend on (the world's
// bounds first, then the zones and the monster kinds that others name).
void ReadLevel(const JsonReader& root, LevelData& level) {
    Members m(root);
    level.name = m.At("name").String();
    level.world = ReadWorld(m.At("world"));
    // The later areas test their points against these bounds, so the world has to be read before
    // this line.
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
    // This reader, like those of the zone fields and barriers, receives the partly filled level.
    // Whatever it looks up there must have been read above, so moving these lines up could make
    // valid names or zones look unknown.
    level.spawnerGroups = ReadSpawnerGroups(m.At("spawnerGroups"), places, level);
    level.hostages = ReadHostages(m.At("hostages"), places);
    level.chests = ReadChests(m.At("chests"), places);
    level.zoneFields = ReadZoneFields(m.At("zoneFields"), places, level);
    level.barriers = ReadBarriers(m.At("barriers"), places, level);
    level.boss = ReadBoss(m.At("boss"), places);
    level.chestWindow = ReadChestWindow(m.At("chestWindow"));
    level.ads = ReadAds(m.At("ads"));
    // The tutorial is the one member that may be absent; the level then keeps its default. Asking
    // through Has also marks the name as known for Done.
    if (m.Has("tutorial")) {
        level.tutorial = ReadTutorial(m.At("tutorial"));
    }
    // Comes after the last At or Has, since a member not yet asked for would be refused as
    // unknown.
    m.Done();
    CheckGate(root, level);
    CheckFigureStart(root, level);
    CheckSpawnerZones(root, level);
    CheckGuns(root, level);
}

}  // namespace

// A linear search that returns null for an unknown name. The pointer leads into the monsters
// vector and dangles once that vector is changed or the level is gone.
const MonsterKindData* LevelData::Monster(const std::string& kindName) const {
    for (const MonsterKindData& kind : monsters) {
        if (kind.name == kindName) {
            return &kind;
        }
    }
    return nullptr;
}

// Zones are numbered from 1 by their place in the list, so a point found in zones[2] gives 3.
// Where areas overlap the earlier zone wins, and 0 means no zone holds the point.
int LevelData::ZoneAt(const platform::Vec2& point) const {
    for (std::size_t i = 0; i < zones.size(); ++i) {
        if (zones[i].area.Contains(point)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

const std::string& BuiltinLevelText() {
    // Copied once, on the first call; the returned reference stays valid until the program ends.
    static const std::string text = BuiltinLevelJson;
    return text;
}

// Goes through the same checks as a level file, so a mistake in the built-in level raises the same
// kind of error.
LevelData BuiltinLevel() {
    return ParseLevelText(BuiltinLevelText(), "the built-in level");
}

LevelData ParseLevelText(const std::string& text, const std::string& source) {
    const nlohmann::json document = platform::ParseJson(text, source);
    LevelData level;
    ReadLevel(JsonReader(document, source), level);
    // The hash is taken from the document written out again, not from the source text. Spacing and
    // the order of members therefore don't change it, while a changed value does.
    level.hash = platform::Fnv1a(document.dump());
    return level;
}

// The path doubles as the source name in errors. The hash is made as in ParseLevelText, so the
// same content gives the same hash by either way.
LevelData LoadLevelFile(const std::string& path) {
    const nlohmann::json document = platform::ReadJsonFile(path);
    LevelData level;
    ReadLevel(JsonReader(document, path), level);
    level.hash = platform::Fnv1a(document.dump());
    return level;
}

}  // namespace level
