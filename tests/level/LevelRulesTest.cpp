/*
 * Pins down which levels the loader accepts and the exact line it gives for those it refuses. Each
 * table of cases goes to ExpectAll, which has PatchedLevel apply a case's patch to the built-in
 * level and compares the string from LevelError, empty when the level loads. Some patches change
 * several values so that the rule under test is the one that answers. Cases with an empty error
 * hold the accepted side of a rule, so a check that grows too strict fails too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LevelFiles.h"

using nlohmann::json;
using testing_support::Add;
using testing_support::LevelError;
using testing_support::PatchedLevel;
using testing_support::Set;

namespace {

// The built-in level with a patch, and the one line the loader gives for it ("" : it loads).
struct Case {
    // Tells cases apart in a failure, as two of them can expect the same error line.
    const char* what;
    // Either the result of one Set or Add, a braced list of several, or a plain array of JSON
    // Patch operations such as "remove".
    json patch;
    std::string error;
};

void ExpectAll(const std::vector<Case>& cases) {
    // Each patch is applied on its own, so cases do not build on each other, and EXPECT lets the
    // rest run after a mismatch.
    for (const Case& c : cases) {
        EXPECT_EQ(LevelError(PatchedLevel(c.patch)), c.error) << c.what;
    }
}

// `count` spawners in a row along z = 20, from x = -30.
json Spawners(int count) {
    // Starting from an array makes a count of 0 give [] and not null.
    json spawners = json::array();
    for (int i = 0; i < count; ++i) {
        std::string name = "A";  // piece by piece: GCC 12 warns falsely on "A" + string
        name += std::to_string(i);
        // Half a unit apart: number 0 stands at x = -30, number 62 at x = 1 and number 199 at x =
        // 69.5. The numbered names keep the rule against duplicate names out of the way.
        spawners.push_back({{"name", name}, {"at", {-30.0 + 0.5 * i, 20.0}}});
    }
    return spawners;
}

// `count` entries copied from the first one of the array at `path`, named `prefix` + index.
json Copies(const std::string& path, int count, const std::string& prefix) {
    // Only the name differs between the copies; position and all other members repeat. That suits
    // tests of the entry count, but a list short enough to pass it could still break a rule on
    // repeated values.
    const json first = testing_support::BuiltinLevelDocument()[json::json_pointer(path)][0];
    json entries = json::array();
    for (int i = 0; i < count; ++i) {
        json entry = first;
        std::string name = prefix;
        name += std::to_string(i);
        entry["name"] = name;
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace

TEST(LevelRules, TheBuiltinLevelLoads) {
    // The baseline for the tables below: if the unpatched level were refused, its error could hide
    // the one a patch is meant to cause.
    EXPECT_EQ(LevelError(testing_support::BuiltinLevelDocument()), "");
}

// Amounts past a million would overflow the 32-bit wallet or health as the game adds to them.
TEST(LevelRules, StartValuesAndAmountsStayWithinAMillion) {
    // 2147483647 is the largest 32-bit signed integer, so it still fits an int and it is the range
    // rule that must refuse it. 1000001 is one past the common maximum, while the capacity ability
    // has a lower one of 1000. The last case sets five values exactly to their maxima, which are
    // allowed.
    ExpectAll({
        {"coins", Set("/figure/wallet/coins", 2147483647),
         "/figure/wallet/coins: must be at most 1000000, not 2147483647"},
        {"gems", Set("/figure/wallet/gems", 2147483647),
         "/figure/wallet/gems: must be at most 1000000, not 2147483647"},
        {"health", Set("/figure/health", 2147483647),
         "/figure/health: must be at most 1000000, not 2147483647"},
        {"regeneration", Set("/figure/regeneration/amount", 2147483647),
         "/figure/regeneration/amount: must be at most 1000000, not 2147483647"},
        {"capacity ability", Set("/shops/abilities/capacity/values/5", 2147483647),
         "/shops/abilities/capacity/values/5: must be at most 1000, not 2147483647"},
        {"health ability", Set("/shops/abilities/health/values/2", 1000001),
         "/shops/abilities/health/values/2: must be at most 1000000, not 1000001"},
        {"a price", Set("/turretFields/0/cost", 1000001),
         "/turretFields/0/cost: must be at most 1000000, not 1000001"},
        {"a monster's damage", Set("/monsters/Zombie/damage", 2147483647),
         "/monsters/Zombie/damage: must be at most 1000000, not 2147483647"},
        {"a negative price", Set("/shops/guns/1/cost", -1),
         "/shops/guns/1/cost: must be 0 or more, not -1"},
        {"each at its most",
         {Set("/figure/wallet/coins", 1000000), Set("/figure/wallet/gems", 1000000),
          Set("/figure/health", 1000000), Set("/figure/regeneration/amount", 1000000),
          Set("/shops/abilities/capacity/values/5", 1000)},
         ""},
    });
}

// A banknote's or a gem's flight is divided by its duration.
TEST(LevelRules, FlightsLastAboveZero) {
    // The lower bound is 0.01 rather than anything above zero, so a tiny divisor is ruled out
    // along with zero itself.
    ExpectAll({
        {"banknote", Set("/figure/absorbDuration", 0),
         "/figure/absorbDuration: must be between 0.01 and 60, not 0"},
        {"gem", Set("/mine/absorbDuration", 0),
         "/mine/absorbDuration: must be between 0.01 and 60, not 0"},
    });
}

TEST(LevelRules, TheBaseAndTheFigureFitTheWorld) {
    // The figure counts with its width of 0.8, not as a point. An opening from -0.4 to 0.4 is
    // exactly 0.8 wide and passes, and a start can be refused because the figure's edge reaches
    // into a wall. At z = 10.5 the figure stands in line with the north wall, but x = 0 lies in
    // the gate's opening, so that start loads.
    ExpectAll({
        {"a gate wider than its wall", Set("/base/gate/openingMin", -12),
         "/base/gate: the opening must lie within the north wall, x -10 to 10"},
        {"a gate beside its wall",
         {Set("/base/gate/openingMin", 12), Set("/base/gate/openingMax", 14)},
         "/base/gate: the opening must lie within the north wall, x -10 to 10"},
        {"a gate the figure cannot pass",
         {Set("/base/gate/openingMin", 0), Set("/base/gate/openingMax", 0.0001)},
         "/base/gate: the opening is 0.0001 wide, narrower than the figure (0.8)"},
        {"a gate just wide enough",
         {Set("/base/gate/openingMin", -0.4), Set("/base/gate/openingMax", 0.4)},
         ""},
        {"the base's walls past the world's edge", Set("/base/interior/max", {69.5, 10}),
         "/base/interior: reaches beyond the world with its walls"},
        {"a zone past the world's edge", Set("/zones/1/max", {80, 50}),
         "/zones/1: reaches beyond the world"},
        {"the rock past the world's edge", Set("/world/rock/max", {70, 100}),
         "/world/rock: reaches beyond the world"},
        {"the figure below the ground", Set("/figure/start", {0, -1, -2}),
         "/figure/start: lies below the ground (y -1)"},
        {"the figure in the rock", Set("/figure/start", {50, 0, 70}),
         "/figure/start: puts the figure inside the rock"},
        {"the figure in the east wall", Set("/figure/start", {10.5, 0, 0}),
         "/figure/start: puts the figure inside a wall of the base"},
        {"the figure half in the south wall", Set("/figure/start", {0, 0, -9.8}),
         "/figure/start: puts the figure inside a wall of the base"},
        {"the figure in the world's outer wall", Set("/figure/start", {-34.8, 0, 0}),
         "/figure/start: puts the figure in the world's outer wall"},
        {"the figure in the gate's opening", Set("/figure/start", {0, 0, 10.5}), ""},
        {"the figure outside the base", Set("/figure/start", {0, 0, 20}), ""},
    });
}

TEST(LevelRules, EveryZoneFieldCanBeReachedAndOpensAZoneOfItsOwn) {
    // Zone 1 is open from the start, and a field counts as reachable once its own zone is open. In
    // the first case the field opening zone 2 stands in zone 3 and the one opening zone 3 stands
    // in zone 2, so neither is ever reached. The case of two fields opening one zone also sets
    // currentZone to 1, since it must be opens less one and would otherwise be wrong too. The last
    // case removes the barrier along with the field, or the barrier's own error would come up
    // instead.
    ExpectAll({
        {"fields that open each other",
         {Set("/zoneFields/0/at", {0, 60}), Set("/zoneFields/1/at", {50, 0})},
         "/zoneFields/0/at: lies in zone 3, which no field that can be reached opens"},
        {"a field opening the zone it stands in", Set("/zoneFields/0/at", {50, 0}),
         "/zoneFields/0/opens: is the zone the field stands in"},
        {"a field opening zone 1",
         {Set("/zoneFields/0/opens", 1)},
         "/zoneFields/0/opens: zone 1 is open from the start"},
        {"two fields opening one zone",
         {Set("/zoneFields/1/opens", 2), Set("/zoneFields/1/currentZone", 1)},
         "/zoneFields/1/opens: is opened by /zoneFields/0 too"},
        {"a field reporting another zone's opening", Set("/zoneFields/1/currentZone", 1),
         "/zoneFields/1/currentZone: must be 2, one less than opens, not 1"},
        {"a field in no zone", Set("/zoneFields/0/at", {50, 70}),
         "/zoneFields/0/at: lies in no zone"},
        {"a field behind the zone it opens first", Set("/zoneFields/1/at", {50, 45}), ""},
        {"a barrier no field takes down",
         json::array({{{"op", "remove"}, {"path", "/zoneFields/1"}}}),
         "/barriers/1/zone: no zone field opens zone 3"},
        {"two barriers for one zone",
         Add("/barriers/-",
             {{"name", "Barrier 2b"}, {"zone", 2}, {"min", {35, 50}}, {"max", {70, 50}}}),
         "/barriers/2/zone: is closed by /barriers/0 already"},
        {"a barrier past the world's edge", Set("/barriers/0/max", {35, 96}),
         "/barriers/0/max: (35, 96) lies outside the world"},
        {"spawners of a zone that never opens",
         json::array({{{"op", "remove"}, {"path", "/barriers/1"}},
                      {{"op", "remove"}, {"path", "/zoneFields/1"}}}),
         "/spawnerGroups/2/zone: no zone field opens zone 3, so its spawners would never wake"},
    });
}

TEST(LevelRules, NamesAndTutorialEntriesAreUsedOnce) {
    // Spawner names are unique across groups, not just within one. Tutorial entries pass two
    // checks: 200 fails the fixed range of 0 to 32, while 5 passes it but not the count, as two
    // fields with an entry leave only 0 and 1. Swapping those two loads, so entries need not
    // follow the order of the fields.
    ExpectAll({
        {"two turret fields", Set("/turretFields/1/name", "T1"),
         "/turretFields/1/name: 'T1' is the name of /turretFields/0 too"},
        {"two spawners of different groups", Set("/spawnerGroups/1/spawners/0/name", "S1a"),
         "/spawnerGroups/1/spawners/0/name: 'S1a' is the name of /spawnerGroups/0/spawners/0 too"},
        {"two hostages", Set("/hostages/2/name", "H1"),
         "/hostages/2/name: 'H1' is the name of /hostages/0 too"},
        {"two zone fields", Set("/zoneFields/1/name", "Zone field 2"),
         "/zoneFields/1/name: 'Zone field 2' is the name of /zoneFields/0 too"},
        {"two guns", Set("/shops/guns/2/name", "Pistol"),
         "/shops/guns/2/name: 'Pistol' is the name of /shops/guns/0 too"},
        {"a tutorial entry far past the fields", Set("/turretFields/1/tutorialEntry", 200),
         "/turretFields/1/tutorialEntry: must be between 0 and 32, not 200"},
        {"a tutorial entry past the fields that have one", Set("/turretFields/1/tutorialEntry", 5),
         "/turretFields/1/tutorialEntry: must be below 2, the number of fields with a tutorial "
         "entry"},
        {"one tutorial entry twice", Set("/turretFields/1/tutorialEntry", 0),
         "/turretFields/1/tutorialEntry: is the tutorial entry of /turretFields/0 too"},
        {"tutorial entries in another order",
         {Set("/turretFields/0/tutorialEntry", 1), Set("/turretFields/1/tutorialEntry", 0)},
         ""},
    });
}

// What costs time every frame, or piles of bodies to settle, has a documented most.
TEST(LevelRules, CountsThatCostStayWithinTheirMaxima) {
    // Totals have maxima as well as single lists: 63 spawners pass the group's 64, but the next
    // group's 2 make 65. Each unit of the third group's limit counts twice towards the monsters
    // alive, beside 18 from the other groups: 2 x 150 + 18 = 318 is refused, 2 x 141 + 18 = 300
    // loads. Bullets in flight are bulletLife over reload times pellets: 2 / 0.9 x 53 is about
    // 118. The banknote cases use a spacing of 0, so the grid's extent plays no part.
    ExpectAll({
        {"a world of 20 000 x 20 000",
         {Set("/world/min", {-10000, -10000}), Set("/world/max", {10000, 10000})},
         "/world: spans 20000 x 20000 units, more than 500 either way"},
        {"200 spawners in one group", Set("/spawnerGroups/0/spawners", Spawners(200)),
         "/spawnerGroups/0/spawners: must hold at most 64 entries, not 200"},
        {"65 spawners in all", Set("/spawnerGroups/0/spawners", Spawners(63)),
         "/spawnerGroups/1/spawners: brings the spawners to 65, more than 64"},
        {"a limit of 10 000", Set("/spawnerGroups/0/limit", {{"start", 10000}}),
         "/spawnerGroups/0/limit/start: must be between 0 and 300, not 10000"},
        {"318 monsters alive at once", Set("/spawnerGroups/2/limit", {{"start", 150}}),
         "/spawnerGroups/2/limit: brings the monsters alive at once to 318, more than 300"},
        {"300 monsters alive at once", Set("/spawnerGroups/2/limit", {{"start", 141}}), ""},
        {"10 000 start banknotes",
         {Set("/startMoney/columns", 100), Set("/startMoney/rows", 100),
          Set("/startMoney/spacing", 0)},
         "/startMoney: lays 10000 banknotes, more than 100"},
        {"100 start banknotes on one point",
         {Set("/startMoney/columns", 10), Set("/startMoney/rows", 10),
          Set("/startMoney/spacing", 0)},
         ""},
        {"a base of tiny wall pieces", Set("/base/wall/segmentLength", 0.1),
         "/base/wall/segmentLength: cuts the wall into 764 pieces, more than 400"},
        {"33 turret fields", Set("/turretFields", Copies("/turretFields", 33, "T")),
         "/turretFields: must hold at most 32 entries, not 33"},
        {"33 hostages", Set("/hostages", Copies("/hostages", 33, "H")),
         "/hostages: must hold at most 32 entries, not 33"},
        {"a hostage's reward of 21", Set("/hostages/0/banknotes", 21),
         "/hostages/0/banknotes: must be between 0 and 20, not 21"},
        {"a mine stock of 20 x 21 places",
         {Set("/mine/stockPlaces/columns", 20), Set("/mine/stockPlaces/rows", 21)},
         "/mine/stockPlaces: holds 420 places, more than 400"},
        {"an SMG that keeps 200 bullets in flight", Set("/guns/smg/reload", 0.01),
         "/guns/smg: keeps 200 bullets in flight (bulletLife 2 over reload 0.01), more than 100"},
        {"a shotgun whose upgrades bring it past 100", Set("/guns/shotgun/pellets", 50),
         "/guns/shotgun: keeps 118 bullets in flight (bulletLife 2 over reload 0.9, times 53 "
         "pellets), more than 100"},
        {"a turret that keeps 200 bullets in flight", Set("/turret/reload", 0.01),
         "/turret: keeps 200 bullets in flight (bulletLife 2 over reload 0.01), more than 100"},
    });
}

// Behaviours of the loader that nothing else pins down.
TEST(LevelRules, TablesPositionsAndStepsThatDoNotAddUp) {
    // Prices and values must match in length both ways: six prices for five values fail here, as
    // two do in the loader's own tests. The world's edge belongs to the world, so z = 95 loads and
    // 95.5 does not. Limit steps must be strictly later than the one before, so a second step at
    // 120 is refused.
    ExpectAll({
        {"more ability prices than values",
         Set("/shops/abilities/speed/prices", {0, 20, 40, 70, 110, 150}),
         "/shops/abilities/speed/prices: must be as long as values (5)"},
        {"two guns at one shop position", Set("/shops/guns/1/position", 0),
         "/shops/guns/1/position: is the position of another gun too"},
        {"mine upgrade prices one short", Set("/mine/upgradeField/prices", {40, 40}),
         "/mine/upgradeField/prices: must hold a price for each of the mine's 3 levels"},
        {"a mine capacity of 0", Set("/mine/maxCapacity/0", 0),
         "/mine/maxCapacity/0: must be between 1 and 400, not 0"},
        {"a place beyond the world's far z edge", Set("/hostages/0/at", {0, 95.5}),
         "/hostages/0/at: (0, 95.5) lies outside the world"},
        {"a place on the world's far z edge", Set("/hostages/0/at", {0, 95}), ""},
        {"two limit steps at the same time",
         Set("/spawnerGroups/0/limit/steps",
             {{{"after", 120}, {"limit", 4}}, {{"after", 120}, {"limit", 6}}}),
         "/spawnerGroups/0/limit/steps/1/after: must come after the step before it"},
    });
}
