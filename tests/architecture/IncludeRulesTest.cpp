// Reads every #include of the sources and fails when one runs against the layering that
// docs/architecture.md describes.
#include <gtest/gtest.h>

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
