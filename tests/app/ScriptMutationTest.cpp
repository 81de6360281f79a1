#include <gtest/gtest.h>

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "app/script/Script.h"
#include "platform/core/JsonFile.h"
#include "platform/input/Input.h"
#include "support/Mutator.h"

namespace {

// Every kind of event once, so edits reach every branch of the reader.
const char* const ValidScript = R"({
  "comment": "all inputs",
  "events": [
    {"at": 0.5, "axis": {"Horizontal": 0.5, "Vertical": -1}},
    {"at": 1, "releaseAxis": true},
    {"at": 1.5, "engineAxis": {"name": "Horizontal", "value": 1}},
    {"at": 2, "key": "Q"},
    {"at": 2, "keyDown": "Space"},
    {"at": 2.5, "keyUp": "Space"},
    {"at": 3, "click": {"x": 10, "y": 20}},
    {"at": 3, "click": "RestartButton"},
    {"at": 4, "pointerDown": {"x": 1, "y": 2}},
    {"at": 4.5, "pointerMove": "Shop"},
    {"at": 5, "pointerUp": {"x": 3, "y": 4}}
  ]
})";

}  // namespace

// A fixed number of edits from a fixed seed, so a failure replays. Any edited file is either
// taken (and then plays) or refused with one input error line naming the file; any other
// exception, a crash or a sanitizer report fails.
TEST(ScriptMutation, EditedScriptsAreTakenOrRefusedWithAnInputErrorOnly) {
    testing_support::Mutator mutator(20261225);
    int taken = 0;
    int refused = 0;
    for (int i = 0; i < 30000; ++i) {
        const std::string text = mutator.Mutate(ValidScript);
        try {
            const app::Script script =
                app::Script::Parse(platform::ParseJson(text, "m.json"), "m.json");
            ++taken;
            platform::Input input;
            app::ScriptPlayer player(script, input, [](const std::string&) {
                return app::ScriptPlayer::ElementPoint{std::nullopt, "not shown"};
            });
            try {
                player.Apply(1e7);
            } catch (const platform::InputError& e) {
                EXPECT_EQ(std::string(e.what()).rfind("m.json: /events/", 0), 0u) << e.what();
            }
        } catch (const platform::InputError& e) {
            ++refused;
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("m.json: ", 0), 0u) << message;
            EXPECT_EQ(message.find_first_of(std::string("\n\r\0", 3)), std::string::npos)
                << "not one line: " << message;
            EXPECT_LT(message.size(), 400u) << message;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "raised " << e.what() << " for:\n" << text;
        }
    }
    // Both outcomes must be reached, or the edits are too weak (or too strong) to test anything.
    EXPECT_GT(taken, 150);
    EXPECT_GT(refused, 15000);
}
