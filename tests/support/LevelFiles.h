#pragma once

#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "level/LevelLoader.h"
#include "platform/core/JsonFile.h"

namespace testing_support {

// The built-in level file as a JSON document, to edit for a test.
inline nlohmann::json BuiltinLevelDocument() {
    return nlohmann::json::parse(level::BuiltinLevelText());
}

// The loader's message for a level file, after "broken.json: ", or "" when it loads.
inline std::string LevelError(const nlohmann::json& document) {
    const std::string prefix = "broken.json: ";
    try {
        (void)level::ParseLevelText(document.dump(), "broken.json");
    } catch (const platform::InputError& e) {
        const std::string message = e.what();
        return message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
    }
    return "";
}

// JSON patch operations (RFC 6902) on a level file: a member or element set to a new value,
// or a member added.
inline nlohmann::json Set(const std::string& path, nlohmann::json value) {
    return {{"op", "replace"}, {"path", path}, {"value", std::move(value)}};
}
inline nlohmann::json Add(const std::string& path, nlohmann::json value) {
    return {{"op", "add"}, {"path", path}, {"value", std::move(value)}};
}

// The built-in level with `patch` (an array of operations, or one) applied.
inline nlohmann::json PatchedLevel(const nlohmann::json& patch) {
    const nlohmann::json operations = patch.is_array() ? patch : nlohmann::json::array({patch});
    return BuiltinLevelDocument().patch(operations);
}

// A file of the built-in level whose tutorial holds nothing back, for `--level`: a run of the
// binary that tests something else meets the level as a player who knows the tutorial would
// (see Tutorial in LevelScene.h). Returns its path.
inline std::string KnownTutorialLevelFile() {
    // One per test process: runs side by side, of this tree or another, never share it.
    const std::string path =
        ::testing::TempDir() + "redoubt-known-tutorial-" + std::to_string(::getpid()) + ".json";
    std::ofstream(path) << PatchedLevel(Set("/tutorial/holdsBack", false)).dump(2) << "\n";
    return path;
}

}  // namespace testing_support
