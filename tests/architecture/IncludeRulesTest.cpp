// Reads every #include of the sources and fails when one runs against the layering that
// docs/architecture.md describes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// REDOUBT_SOURCE_DIR has to be defined by the build. It lets the test find the sources whatever
// folder it is started from.
const fs::path SourceRoot = fs::path(REDOUBT_SOURCE_DIR) / "src";

// The engine's folders, lowest first. A folder includes its own files and those of folders of a
// lower rank, never of its own rank or above.
const std::map<std::string, int>& PlatformRanks() {
    // Folders of equal rank may not include each other: physics and tween are both 3, so either
    // may use scene (2) but not the other. A new engine folder needs an entry here, or its quoted
    // includes are reported as faults.
    static const std::map<std::string, int> ranks = {
        {"core", 0},    {"routines", 1},   {"input", 1},     {"scene", 2}, {"tween", 3},
        {"physics", 3}, {"navigation", 3}, {"animation", 3}, {"audio", 3}, {"ui", 3},
        {"effects", 3}, {"graphics", 3},   {"engine", 4},
    };
    return ranks;
}

struct Include {
    fs::path file;
    int line;
    std::string target;  // as written between the quotes
};

// The quoted target of an #include line, or "" for any other line.
std::string QuotedInclude(const std::string& line) {
    // Follows the line by position and allows blanks around the '#'. In `#include "a/B.h"` the
    // word starts at 1, the search for the quote starts at 8 and finds it at 9, and the result is
    // a/B.h. An include in angle brackets fails at the quote check, and one behind // fails at the
    // '#' check.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return "";
    }
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
        return "";
    }
    const std::size_t open = line.find_first_not_of(" \t", at + 7);
    if (open == std::string::npos || line[open] != '"') {
        return "";
    }
    const std::size_t close = line.find('"', open + 1);
    return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// Reads the files as plain text, line by line, without running the preprocessor. An include inside
// an inactive #if or a block comment therefore counts too.
std::vector<Include> QuotedIncludes(const fs::path& root) {
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        std::ifstream in(entry.path());
        std::string text;
        // Counts from 1 and goes up before the line is examined, so it matches what an editor
        // shows.
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            if (const std::string target = QuotedInclude(text); !target.empty()) {
                found.push_back({entry.path(), number, target});
            }
        }
    }
    return found;
}

std::string Where(const Include& include) {
    return fs::relative(include.file, SourceRoot).string() + ":" + std::to_string(include.line) +
           " includes \"" + include.target + "\"";
}

// The first folder of a path below src/ ("platform/physics/Collider.h" -> "platform").
std::string TopFolder(const std::string& path) {
    // With no slash, find gives npos and the whole text is returned, so a file directly in src/
    // stands as its own "folder".
    return path.substr(0, path.find('/'));
}

// The engine folder of a path below src/platform/, or "" when it is not in one.
std::string PlatformFolder(const std::string& pathBelowPlatform) {
    const auto slash = pathBelowPlatform.find('/');
    return slash == std::string::npos ? "" : pathBelowPlatform.substr(0, slash);
}

TEST(IncludeRules, EngineFoldersDependOneWayAndNeverOnTheGame) {
    const fs::path platformRoot = SourceRoot / "platform";
    // Faults are collected instead of stopping at the first, so one run lists every include that
    // has to change.
    std::vector<std::string> faults;
    for (const Include& include : QuotedIncludes(platformRoot)) {
        // generic_string gives forward slashes on every platform, which the folder helpers search
        // for.
        const std::string from =
            PlatformFolder(fs::relative(include.file, platformRoot).generic_string());
        if (PlatformRanks().count(from) == 0) {
            faults.push_back(Where(include) + ": the file is in no known engine folder");
            continue;
        }
        if (include.target.rfind("platform/", 0) != 0) {
            faults.push_back(Where(include) + ": the engine includes only the engine");
            continue;
        }
        // 9 is the length of "platform/": "platform/physics/Collider.h" leaves
        // "physics/Collider.h", and so "physics". A file directly in platform/ gives "", which has
        // no rank and is reported.
        const std::string to = PlatformFolder(include.target.substr(9));
        if (PlatformRanks().count(to) == 0) {
            faults.push_back(Where(include) + ": no such engine folder");
        } else if (to != from && PlatformRanks().at(to) >= PlatformRanks().at(from)) {
            faults.push_back(Where(include) + ": " + from + " may not depend on " + to);
        }
    }
    // The lambda is called on the spot to join the faults into one message, one per line.
    EXPECT_TRUE(faults.empty()) << [&] {
        std::string all;
        for (const std::string& fault : faults) {
            all += fault + "\n";
        }
        return all;
    }();
}

// The game's folders, lowest first, as docs/architecture.md lists them: a folder includes the
// engine, its own files and those of folders of a lower rank. The level builds the scene from
// all of them and is included by none. A new folder takes its place here and in the docs.
const std::map<std::string, int>& GameRanks() {
    static const std::map<std::string, int> ranks = {
        {"core", 0},   {"audio", 1},    {"analytics", 2},    {"ads", 3},     {"characters", 4},
        {"ui/hud", 5}, {"popups", 5},   {"ui/endscreen", 5}, {"loot", 6},    {"weapons", 7},
        {"player", 8}, {"monsters", 9}, {"ui/windows", 10},  {"fields", 11}, {"tutorial", 12},
        {"boss", 13},  {"chests", 14},  {"level", 100},
    };
    return ranks;
}

// The game folder of a path below src/ ("ui/hud/HealthBar.h" -> "ui/hud", "loot/Inventory.h" ->
// "loot"), or "" for the engine, the renderer and the frontends.
std::string GameFolder(const std::string& path) {
    const std::string top = TopFolder(path);
    if (top == "platform" || top == "render" || top == "app") {
        return "";
    }
    if (top == "ui") {
        const std::size_t second = path.find('/', 3);
        return second == std::string::npos ? top : path.substr(0, second);
    }
    return top;
}

// Headers of one folder that others' headers may name: types shared across the game.
bool IsSharedTypeHeader(const std::string& target) {
    static const std::vector<std::string> shared = {
        "core/IService.h",      "core/RewardRequester.h",
        "core/TargetPoint.h",   "core/WeaponType.h",
        "loot/LootType.h",      "ui/windows/WindowId.h",
        "fields/ActionField.h", "ui/windows/WindowBase.h",
        "monsters/AI/State.h",  "monsters/AI/StateMachineBase.h"};
    return std::find(shared.begin(), shared.end(), target) != shared.end();
}

std::string Listed(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& fault : faults) {
        all += fault + "\n";
    }
    return all;
}

TEST(IncludeRules, GameFoldersDependOneWay) {
    std::vector<std::string> faults;
    for (const Include& include : QuotedIncludes(SourceRoot)) {
        const std::string from =
            GameFolder(fs::relative(include.file, SourceRoot).generic_string());
        const std::string to = GameFolder(include.target);
        if (from.empty() || to.empty() || to == from) {
            continue;
        }
        if (GameRanks().count(from) == 0) {
            faults.push_back(Where(include) + ": the folder " + from + " has no rank");
        } else if (GameRanks().count(to) == 0) {
            faults.push_back(Where(include) + ": no such game folder");
        } else if (GameRanks().at(to) >= GameRanks().at(from)) {
            faults.push_back(Where(include) + ": " + from + " may not depend on " + to);
        }
    }
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

TEST(IncludeRules, GameHeadersNameOnlyTheEngineTheirFolderAndSharedTypes) {
    std::vector<std::string> faults;
    for (const Include& include : QuotedIncludes(SourceRoot)) {
        const std::string path = fs::relative(include.file, SourceRoot).generic_string();
        const std::string from = GameFolder(path);
        if (from.empty() || from == "level" || include.file.extension() != ".h") {
            continue;
        }
        const std::string to = GameFolder(include.target);
        if (!to.empty() && to != from && !IsSharedTypeHeader(include.target)) {
            faults.push_back(Where(include) + ": declare what the header needs instead");
        }
    }
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

TEST(IncludeRules, ScriptsAutopilotAndDumpNeedNoWindow) {
    const std::vector<std::string> folders = {"app/autopilot/", "app/dump/", "app/record/",
                                              "app/script/"};
    const auto inPlayLibrary = [&](const std::string& target) {
        return std::any_of(folders.begin(), folders.end(),
                           [&](const std::string& folder) { return target.rfind(folder, 0) == 0; });
    };
    std::vector<std::string> faults;
    for (const std::string& folder : folders) {
        for (const Include& include : QuotedIncludes(SourceRoot / folder)) {
            const std::string to = TopFolder(include.target);
            if (to == "render" || (to == "app" && !inPlayLibrary(include.target))) {
                faults.push_back(Where(include));
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << Listed(faults);
}

TEST(IncludeRules, TheGameNeverIncludesTheFrontends) {
    std::vector<std::string> faults;
    for (const Include& include : QuotedIncludes(SourceRoot)) {
        const std::string from = TopFolder(fs::relative(include.file, SourceRoot).generic_string());
        const std::string to = TopFolder(include.target);
        // The app folder may include anything, and the engine's files have their own stricter test
        // above.
        if (from == "app" || from == "platform") {
            continue;
        }
        // Nothing that gets this far may include app. Files in render may include one another,
        // while the remaining folders, such as level, may not include render either.
        if (to == "app" || (to == "render" && from != "render")) {
            faults.push_back(Where(include));
        }
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " includes of the frontends, first: "
                                << (faults.empty() ? "" : faults.front());
}

}  // namespace
