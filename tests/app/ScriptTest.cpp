/*
 * Checks how a script of timed inputs is read and how it is played. Text goes through the JSON
 * parser and Script::Parse, which either gives events sorted by time or throws an InputError
 * naming the file and the place. A ScriptPlayer then writes the events that are due into a
 * platform::Input each time Apply is called with the current time. The tests stand in for the
 * game's loop: they call Apply, look at the input, and call EndFrame before the next Apply, so
 * that presses and pointer events last one frame. Clicks on named elements go through a lookup
 * function that each test supplies.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/script/Script.h"
#include "platform/core/JsonFile.h"
#include "platform/input/Input.h"

using app::Script;
using app::ScriptEvent;
using app::ScriptPlayer;
using Kind = platform::PointerEvent::Kind;

namespace {
// Drops the positions and keeps the order, so a click can be checked as Down followed by Up.
std::vector<Kind> Kinds(const platform::Input& input) {
    std::vector<Kind> kinds;
    for (const platform::PointerEvent& event : input.PointerEvents()) {
        kinds.push_back(event.kind);
    }
    return kinds;
}

Script Parse(const std::string& text) {
    // The name is given twice because either stage can fail: the first reports broken JSON, the
    // second an event that makes no sense. No file is read.
    return Script::Parse(platform::ParseJson(text, "s.json"), "s.json");
}

// Accepted text gives an empty string, in which no expected error is found, so a case that should
// fail but does not is still caught.
std::string ErrorOf(const std::string& text) {
    try {
        (void)Parse(text);
    } catch (const platform::InputError& e) {
        return e.what();
    }
    return "";
}
}  // namespace

TEST(Script, BadEventsNameTheFileAndThePath) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The errors are matched as parts of the message, so some cases leave out the path or the end
    // of the sentence.
    const Case cases[] = {
        {R"([])", "s.json: /: must be an object with an \"events\" array"},
        {R"({"events": 3})", "s.json: /events: must be an array"},
        {R"({"events": [{"key": "Q"}]})", "s.json: /events/0/at: is missing"},
        {R"({"events": [{"at": -1, "key": "Q"}]})", "s.json: /events/0/at: must be between 0"},
        {R"({"events": [{"at": 1, "key": "QQ"}]})", "s.json: /events/0/key: unknown key 'QQ'"},
        {R"({"events": [{"at": 1}]})", "s.json: /events/0: needs exactly one input"},
        {R"({"events": [{"at": 1, "key": "Q", "keyUp": "Q"}]})", "needs exactly one input"},
        {R"({"events": [{"at": 1, "jump": true}]})",
         "s.json: /events/0/jump: unknown input 'jump'"},
        {R"({"events": [{"at": 1, "axis": {"Horizontal": 2}}]})",
         "s.json: /events/0/axis/Horizontal: must be between -1 and 1"},
        {R"({"events": [{"at": 1, "click": {"x": 5}}]})", "s.json: /events/0/click/y: is missing"},
        {R"({"events": [{"at": 1, "engineAxis": {"name": "Up", "value": 1}}]})",
         "/events/0/engineAxis/name: must be \"Horizontal\" or \"Vertical\""},
        {R"({"evnts": []})", "s.json: /evnts: unknown member 'evnts'"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(ErrorOf(c.text).find(c.error), std::string::npos)
            << c.text << " gave: " << ErrorOf(c.text);
    }
}

TEST(Script, MalformedJsonNamesLineAndColumn) {
    try {
        (void)platform::ParseJson("{\n  \"events\": [\n    {\"at\": 1,,}\n  ]\n}", "run.json");
        // Reached only if nothing was thrown.
        FAIL() << "no error";
    } catch (const platform::InputError& e) {
        EXPECT_NE(std::string(e.what()).find("run.json: malformed JSON at line 3"),
                  std::string::npos)
            << e.what();
    }
}

TEST(Script, PlaysEventsInTimeOrderAndPressesLastOneFrame) {
    // The axis event is listed second but is due first, so the order of play must come from the
    // times and not from the file.
    const Script script = Parse(R"({"events": [
        {"at": 1.0, "key": "Q"},
        {"at": 0.5, "axis": {"Horizontal": 0.5, "Vertical": -1}},
        {"at": 1.0, "click": {"x": 10, "y": 20}},
        {"at": 2.0, "releaseAxis": true}
    ]})");
    ASSERT_EQ(script.Events().size(), 4u);
    EXPECT_EQ(script.Events()[0].kind, ScriptEvent::Kind::Axis);

    platform::Input input;
    // No event here names an element, so the player gets no lookup function.
    ScriptPlayer player(script, input, nullptr);
    player.Apply(0.0);
    EXPECT_FALSE(input.ForcedJoystick());
    // An event is due when the time reaches its own, not only once it has passed.
    player.Apply(0.5);
    EXPECT_EQ(input.GetJoystickAxis("Vertical"), -1.0f);
    player.Apply(1.0);
    EXPECT_TRUE(input.GetKeyDown(platform::Key::Q));
    // A click is pressed and released in its frame, on the spot as that frame finds it.
    EXPECT_EQ(Kinds(input), (std::vector<Kind>{Kind::Down, Kind::Up}));
    EXPECT_EQ(input.PointerPosition(), platform::Vec2(10.0f, 20.0f));
    // Down and Up came in the same frame, so nothing is left held.
    EXPECT_FALSE(input.PointerHeld());
    // Ends the frame of the press; without it the click's events would still be there at 1.1.
    input.EndFrame();
    player.Apply(1.1);
    EXPECT_FALSE(input.GetKey(platform::Key::Q));
    EXPECT_TRUE(input.PointerEvents().empty());
    player.Apply(2.0);
    EXPECT_FALSE(input.ForcedJoystick());
    EXPECT_TRUE(player.Finished());
}

// An element is looked for on the screen as the frame's earlier taps leave it: a click that names
// one waits a frame behind another pointer event of the same time, and what follows it waits too.
TEST(Script, ANamedClickWaitsAFrameBehindAnotherPointerEvent) {
    const Script script = Parse(R"({"events": [
        {"at": 1.0, "click": {"x": 10, "y": 20}},
        {"at": 1.0, "click": "Buy"},
        {"at": 1.0, "key": "Q"},
        {"at": 1.0, "click": {"x": 30, "y": 40}}
    ]})");
    platform::Input input;
    // Notes each lookup, to show when the player looks for an element as well as where it clicks.
    std::vector<std::string> looked;
    ScriptPlayer player(script, input, [&](const std::string& name) {
        looked.push_back(name);
        return ScriptPlayer::ElementPoint{platform::Vec2{50.0f, 60.0f}, ""};
    });
    // Only the first click is played. "Buy" has to wait behind it, and Q waits although it is no
    // pointer event, because events keep their order.
    player.Apply(1.0);
    EXPECT_EQ(Kinds(input), (std::vector<Kind>{Kind::Down, Kind::Up}));
    EXPECT_TRUE(looked.empty());
    EXPECT_FALSE(input.GetKeyDown(platform::Key::Q));
    input.EndFrame();
    // Any later frame will do: the three events left are overdue since 1.0 and are all played now.
    player.Apply(1.02);
    EXPECT_EQ(looked, std::vector<std::string>{"Buy"});
    EXPECT_TRUE(input.GetKeyDown(platform::Key::Q));
    // Clicks at points need no looking and share the frame.
    ASSERT_EQ(Kinds(input), (std::vector<Kind>{Kind::Down, Kind::Up, Kind::Down, Kind::Up}));
    // Events 0 and 2 are the two Downs: first the point the lookup gave for "Buy", then the point
    // written in the script.
    EXPECT_EQ(input.PointerEvents()[0].position, platform::Vec2(50.0f, 60.0f));
    EXPECT_EQ(input.PointerEvents()[2].position, platform::Vec2(30.0f, 40.0f));
}

TEST(Script, ClickOnAnElementThatCannotBeClickedStopsWithItsReason) {
    const Script script = Parse(R"({"events": [{"at": 0, "click": "Restart"}]})");
    platform::Input input;
    // No point, only a reason, is how the lookup says that an element cannot be clicked.
    ScriptPlayer player(script, input, [](const std::string&) {
        return ScriptPlayer::ElementPoint{std::nullopt, "'Restart' is covered by 'Shop'"};
    });
    try {
        // The script itself is valid; whether the element can be clicked is known only when the
        // event is played, so the error comes from Apply and not from Parse.
        player.Apply(0.0);
        FAIL() << "no error";
    } catch (const platform::InputError& e) {
        // The message joins the event's path, the time of play and the lookup's own reason, word
        // for word.
        EXPECT_STREQ(e.what(),
                     "s.json: /events/0: cannot click 'Restart' at 0.00 s: 'Restart' is covered "
                     "by 'Shop'");
    }
}
