/*
 * Checks level loading from the outside: text or a file goes in, and either a filled LevelData or
 * an InputError comes out. The rejection tests edit a JSON document, turn it back into text and
 * compare the whole message, so wording, path and file name are all held fixed. The other tests
 * read members of the loaded result. Expected values come from the built-in level, so a change to
 * that level can call for changes here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "level/LevelLoader.h"
#include "platform/core/JsonFile.h"

namespace {

// Parses the text anew on each call, so a test can edit its document without affecting another's.
nlohmann::json BuiltinDocument() {
    return nlohmann::json::parse(level::BuiltinLevelText());
}

// The message LoadLevel gives for the built-in level with one change, or "" when it loads.
std::string ErrorFor(const nlohmann::json& document) {
    // Only InputError counts as a refusal; an exception of another type leaves this function and
    // fails the calling test.
    try {
        (void)level::ParseLevelText(document.dump(), "broken.json");
    } catch (const platform::InputError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(LevelLoader, TheBuiltinLevelHoldsTheDesignersValues) {
    const level::LevelData level = level::BuiltinLevel();
    EXPECT_EQ(level.base.basePoints.size(), 12u);
    // ASSERT ends the test here when the count is off, because indexing past the end of a vector
    // is undefined.
    ASSERT_EQ(level.turretFields.size(), 4u);
    EXPECT_EQ(level.turretFields[1].name, "T2");
    EXPECT_EQ(level.turretFields[1].cost, 25);
    EXPECT_FLOAT_EQ(level.turretFields[3].turret.x, -8.5f);
    EXPECT_EQ(level.turretFields[0].tutorialEntry, 0);
    // A field without a tutorial entry reads as -1, since 0 is a real entry, the one the first
    // field has.
    EXPECT_EQ(level.turretFields[2].tutorialEntry, -1);
    ASSERT_NE(level.Monster("Brute"), nullptr);
    EXPECT_EQ(level.Monster("Brute")->health, 60);
    EXPECT_FLOAT_EQ(level.Monster("Runner")->chaseSpeed, 4.6f);
    EXPECT_EQ(level.mine.maxCapacity, (std::vector<int>{5, 10, 15}));
    EXPECT_EQ(level.mine.upgradePrices, (std::vector<int>{40, 40, 60}));
    EXPECT_EQ(level.shops.health.values.size(), 7u);
    EXPECT_EQ(level.shops.guns[2].starts, "Locked");
    ASSERT_EQ(level.spawnerGroups.size(), 3u);
    // A limit comes in two forms: a start value with timed steps, as in this group, or a curve
    // over a duration, as in the next.
    EXPECT_EQ(level.spawnerGroups[0].limit.start, 2);
    ASSERT_EQ(level.spawnerGroups[0].limit.steps.size(), 1u);
    EXPECT_FLOAT_EQ(level.spawnerGroups[0].limit.steps[0].after, 120.0f);
    EXPECT_TRUE(level.spawnerGroups[1].limit.isCurve);
    EXPECT_FLOAT_EQ(level.spawnerGroups[1].limit.curveDuration, 180.0f);
    EXPECT_EQ(level.figure.health, 100);
    EXPECT_FLOAT_EQ(level.figure.cameraOffset.z, -9.0f);
    EXPECT_EQ(level.chestWindow.slots.size(), 8u);
    EXPECT_EQ(level.chestWindow.slots[2].gems, 2);
    EXPECT_TRUE(level.tutorial.holdsBack);
}

TEST(LevelLoader, RejectsBrokenLevelsNamingTheFileAndThePath) {
    struct Case {
        const char* pointer;   // where the change is made
        nlohmann::json value;  // the new value; null removes the member
        const char* expected;  // the whole message after "broken.json: "
    };
    // Where a rule ties several values together, the path can stop at their parent. Setting rows
    // to 2 leaves 6 places, 3 to a row, against a largest capacity of 15, and the error names
    // /mine/stockPlaces rather than rows.
    const std::vector<Case> cases = {
        {"/figure/speed", nullptr, "/figure/speed: is missing"},
        {"/figure/speed", "fast", "/figure/speed: must be a number"},
        {"/figure/sped", 5, "/figure/sped: is not a known member"},
        {"/turretFields/2/cost", -5, "/turretFields/2/cost: must be 0 or more, not -5"},
        {"/turretFields/2/cost", 2.5, "/turretFields/2/cost: must be a whole number"},
        {"/base/basePoints", nlohmann::json::array(),
         "/base/basePoints: must hold at least 1 entry"},
        {"/mine/miningDelay",
         {6, 4},
         "/mine/miningDelay: must be as long as maxCapacity (3 levels)"},
        {"/mine/upgradeField/prices",
         {40},
         "/mine/upgradeField/prices: must hold a price for each of the mine's 3 levels"},
        {"/mine/stockPlaces/rows", 2,
         "/mine/stockPlaces: holds 6 places, fewer than the mine's largest capacity 15"},
        {"/hostages/0/at", {500, 0}, "/hostages/0/at: (500, 0) lies outside the world"},
        {"/spawnerGroups/0/kind", "Ghost",
         "/spawnerGroups/0/kind: names no monster kind of /monsters: 'Ghost'"},
        {"/spawnerGroups/0/zone", 4, "/spawnerGroups/0/zone: must be between 1 and 3, not 4"},
        {"/shops/guns/1/type", "Laser",
         "/shops/guns/1/type: must be one of 'Rifle', 'AutomaticRifle', 'Shotgun', not 'Laser'"},
        {"/shops/abilities/speed/prices",
         {0, 20},
         "/shops/abilities/speed/prices: must be as long as values (5)"},
        {"/monsters/Zombie/health", 0, "/monsters/Zombie/health: must be 1 or more, not 0"},
        {"/monsters/Zombie/cooldown", 0,
         "/monsters/Zombie/cooldown: must be between 0.01 and 3600, not 0"},
        {"/base/interior/max", {-20, 10}, "/base/interior: min must lie below max on both axes"},
        {"/figure/start", {0, 0}, "/figure/start: must be a point [x, y, z]"},
        {"/chestWindow/slots/0/coins", nullptr, "/chestWindow/slots/0: a slot gives coins or gems"},
        {"/chestWindow/slots", nlohmann::json::array({{{"gems", 2}}}),
         "/chestWindow/slots: must hold 8 slots, one for each on the wheel, not 1"},
        {"/chestWindow/slots/3/coins", -1, "/chestWindow/slots/3/coins: must be 0 or more, not -1"},
        {"/chests/openTime", 0, "/chests/openTime: must be above 0"},
        {"/chests/spawnTime", nullptr, "/chests/spawnTime: is missing"},
        {"/chests/places/1", {0, 200}, "/chests/places/1: (0, 200) lies outside the world"},
        {"/tutorial/holdsBack", "yes", "/tutorial/holdsBack: must be true or false"},
        {"/tutorial/holdsBack", nullptr, "/tutorial/holdsBack: is missing"},
        {"/tutorial/skip", true, "/tutorial/skip: is not a known member"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case keeps one case's damage out of the next.
        nlohmann::json document = BuiltinDocument();
        const nlohmann::json::json_pointer pointer(c.pointer);
        if (c.value.is_null()) {
            // "/figure/speed" splits into the parent "/figure" and the key "speed". Erasing by key
            // works on objects only, so a null value cannot be used to drop an array element.
            document[pointer.parent_pointer()].erase(pointer.back());
        } else {
            // Assigning through a pointer creates a member that is not there yet, which is how
            // "/figure/sped" and "/tutorial/skip" get into the document.
            document[pointer] = c.value;
        }
        EXPECT_EQ(ErrorFor(document), std::string("broken.json: ") + c.expected) << c.pointer;
    }
}

// The tutorial's hold is the one optional member of the root: a level without it holds back,
// as the game's own does.
TEST(LevelLoader, TheTutorialHoldsBackUnlessTheLevelSaysOtherwise) {
    // Null here means that the whole tutorial member is left out. A tutorial object without
    // holdsBack is another matter: the table above expects it to be refused.
    for (const nlohmann::json& tutorial :
         {nlohmann::json(nullptr), nlohmann::json{{"holdsBack", true}},
          nlohmann::json{{"holdsBack", false}}}) {
        nlohmann::json document = BuiltinDocument();
        if (tutorial.is_null()) {
            document.erase("tutorial");
        } else {
            document["tutorial"] = tutorial;
        }
        const level::LevelData level = level::ParseLevelText(document.dump(), "level.json");
        // The null test must come first: it short-circuits, so holdsBack is looked up only in an
        // object.
        EXPECT_EQ(level.tutorial.holdsBack, tutorial.is_null() || tutorial["holdsBack"] == true)
            << tutorial.dump();
    }
}

TEST(LevelLoader, RejectsDocumentsOfTheWrongShape) {
    EXPECT_EQ(ErrorFor(nlohmann::json::array()), "broken.json: /: must be an object");
    nlohmann::json noMonsters = BuiltinDocument();
    // An empty object has the right type, so this reaches the rule on the number of kinds and not
    // the type check.
    noMonsters["monsters"] = nlohmann::json::object();
    EXPECT_EQ(ErrorFor(noMonsters), "broken.json: /monsters: must name at least one monster kind");
    nlohmann::json both = BuiltinDocument();
    // This group already has a curve, so adding a start gives it both forms at once.
    both["spawnerGroups"][1]["limit"]["start"] = 2;
    EXPECT_EQ(ErrorFor(both),
              "broken.json: /spawnerGroups/1/limit: is either a curve or a start with steps, not "
              "both");
}

TEST(LevelLoader, ReadsLevelFilesAndNamesOnesThatCannotBeRead) {
    const std::string path = testing::TempDir() + "level_loader_test.json";
    {
        // The inner scope closes the stream, which flushes the text to disk before the loader
        // opens the file.
        std::ofstream out(path);
        nlohmann::json document = BuiltinDocument();
        document["turretFields"][0]["cost"] = 12;
        out << document.dump();
    }
    EXPECT_EQ(level::LoadLevelFile(path).turretFields[0].cost, 12);
    // Removing the file tidies up and also sets up the last check: the same path, now missing,
    // must give an InputError.
    std::remove(path.c_str());
    EXPECT_THROW((void)level::LoadLevelFile(path), platform::InputError);
}
