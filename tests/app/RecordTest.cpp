// Recordings: a run written down frame by frame, played back and checked hash by hash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Options.h"
#include "app/record/Recording.h"
#include "app/record/StateHash.h"
#include "level/LevelLoader.h"
#include "platform/core/JsonFile.h"
#include "platform/input/Input.h"
#include "support/RunBinary.h"

namespace {

using platform::InputState;
using platform::Key;
using platform::PointerEvent;
using testing_support::Redoubt;
using testing_support::RunResult;

// A file of this test process's own, so that runs of the release and the sanitizer tests side by
// side do not share one.
std::string RecordTemp(const std::string& name) {
    // In process 4711 the name "walk.json" becomes "record-4711-walk.json" in the test directory.
    // Tests of one process share the number, so they must still pick different names.
    return ::testing::TempDir() + "record-" + std::to_string(getpid()) + "-" + name;
}

std::string WriteText(const std::string& name, const std::string& text) {
    const std::string path = RecordTemp(name);
    // The stream is a temporary, closed and flushed at the end of this statement. The file is
    // therefore complete before its path is handed to another process.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    // A missing or cut file makes the parser throw, which fails the calling test instead of giving
    // it an empty value.
    return nlohmann::json::parse(in);
}

// The frame (counted from 1) that step `index` of a recording begins with.
std::uint64_t FrameOfStep(const nlohmann::json& recording, std::size_t index) {
    // A step stands for one frame with its input and then for "quiet" more in which nothing
    // changes. With quiet counts of 2 and none, step 0 begins at frame 1, step 1 at 1 + 1 + 2 = 4
    // and step 2 at 5. `index` may be at most the number of steps.
    std::uint64_t frame = 1;
    for (std::size_t i = 0; i < index; ++i) {
        frame += 1 + recording["steps"][i].value("quiet", std::uint64_t{0});
    }
    return frame;
}

}  // namespace

// A few game-minutes of the autopilot, recorded and replayed: every hash agrees, and the replay
// ends in the very state the run ended in.
TEST(Recording, AnAutopilotRunReplaysWithEveryHashEqualAndEndsInTheSameState) {
    const std::string recording = RecordTemp("autopilot.json");
    const std::string played = RecordTemp("autopilot-played.json");
    const std::string replayed = RecordTemp("autopilot-replayed.json");
    // 180 s at 0.05 s a frame is 3600 frames. The 60 hashes expected below are one for every 60 of
    // them, the spacing used when --hash-every is not given.
    const RunResult run = Redoubt(
        "--headless --quiet --autoplay --seed 3 --frame-time 0.05 "
        "--seconds 180 --record " +
        recording + " --dump " + played);
    ASSERT_EQ(run.code, 0) << run.output;
    const RunResult replay =
        Redoubt("--headless --quiet --replay " + recording + " --dump " + replayed);
    // The dumps are read only after both runs succeeded, since a failed one may have left no file.
    ASSERT_EQ(replay.code, 0) << replay.output;
    EXPECT_NE(replay.output.find("replayed 3600 of 3600 frames; 60 hashes agree"),
              std::string::npos)
        << replay.output;

    nlohmann::json before = ReadJson(played);
    nlohmann::json after = ReadJson(replayed);
    // Two runs in which nothing happened would agree as well, so the autopilot must have killed
    // and banked something for the comparison to mean anything.
    EXPECT_GT(before["counters"]["monstersKilled"], 0) << "the run went nowhere";
    EXPECT_GT(before["counters"]["coinsBanked"], 0);
    // The loop goes over pointers so that the members are erased from the two dumps themselves and
    // not from copies.
    for (nlohmann::json* dump : {&before, &after}) {
        (*dump)["run"].erase("realSeconds");
        (*dump)["run"].erase("levelsWon");  // the autopilot's own count
        // Counted in the decimals asked for by the run, in the engine's own sum by the replay.
        (*dump)["run"].erase("unscaledSeconds");
    }
    // Compared part by part, so that a failure names the part and does not print two whole dumps.
    // A part the replay's dump lacks reads as null here.
    for (const auto& [part, value] : before.items()) {
        EXPECT_EQ(value, after[part]) << "the dump's " << part << " differs";
    }
}

// One input changed in the file: the replay stops at the first frame whose state differs and
// names what differs; a changed hash names its part alone.
TEST(Recording, AnEditedRecordingIsCaughtAtTheFrameItDiffersNamingThePart) {
    // The axis is held from 8.0 s, turned at 11.5 s and let go at 13.0 s. The turn is the input
    // edited later, so it must change where the figure goes.
    const std::string script = WriteText("walk.json", R"({"events": [
        {"at": 8.0, "axis": {"Horizontal": 0.0, "Vertical": 1.0}},
        {"at": 11.5, "axis": {"Horizontal": 1.0, "Vertical": 0.0}},
        {"at": 13.0, "releaseAxis": true}]})");
    const std::string recording = RecordTemp("walk-recording.json");
    // A hash for each frame lets the replay notice a change in the very frame it happens; with
    // wider spacing it could only be noticed at the next hash.
    const RunResult run = Redoubt("--headless --quiet --frame-time 0.05 --seconds 16 --script " +
                                  script + " --hash-every 1 --record " + recording);
    ASSERT_EQ(run.code, 0) << run.output;
    const nlohmann::json original = ReadJson(recording);

    // The step is searched for, not assumed, because its index depends on how many quiet frames
    // were folded together before it. Steps that leave the joystick alone have no such member and
    // read as null.
    std::size_t turn = 0;  // the step that turns east
    while (turn < original["steps"].size() &&
           original["steps"][turn].value("joystick", nlohmann::json()) !=
               nlohmann::json::array({1.0, 0.0})) {
        ++turn;
    }
    // The search ends at the size when nothing matches, and that index must not be used below.
    ASSERT_LT(turn, original["steps"].size()) << "no step turns east";
    const std::uint64_t frame = FrameOfStep(original, turn);
    // 11.5 / 0.05 = 230 frames pass before the turn, and frames are counted from 1.
    EXPECT_EQ(frame, 231u) << "11.5 s at 0.05 s a frame begins frame 231";

    // One edit of the recording and the message it must lead to. The two cases differ in kind: one
    // changes what the game is fed, the other only what the recording claims about it.
    struct Case {
        const char* what;
        std::string pointer;   // a JSON pointer into the recording
        nlohmann::json value;  // set there
        std::uint64_t frame;   // where the replay stops
        std::string parts;     // what it names first
        bool alone;            // and nothing else
    };
    // A later step than the turn, so this case cannot be mistaken for the first one. Its frame
    // comes from FrameOfStep, which stays right even if a step between stands for several frames.
    const std::string hashes = "/steps/" + std::to_string(turn + 20) + "/hashes";
    // Walking west really changes the game, so further parts may differ after "figure". The
    // wallet's hash is edited while the game runs as before, so nothing but "wallet" may be named.
    // The false hash keeps the form of 16 hexadecimal digits, or the file would be refused before
    // the first frame.
    const Case cases[] = {
        {"west instead of east", "/steps/" + std::to_string(turn) + "/joystick",
         nlohmann::json::array({-1.0, 0.0}), frame, "figure", false},
        {"a wallet's hash", hashes + "/wallet", "0123456789abcdef",
         FrameOfStep(original, turn + 20), "wallet", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the untouched recording, so that edits do not add up.
        nlohmann::json edited = original;
        edited[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const std::string path = WriteText("walk-edited.json", edited.dump());
        const RunResult replay = Redoubt("--headless --quiet --replay " + path);
        // A replay that parts from its recording exits with 1; a recording that cannot be played
        // at all exits with 2, as a later test checks.
        EXPECT_EQ(replay.code, 1) << replay.output;
        const std::string line = "redoubt: --replay " + path + ": frame " +
                                 std::to_string(c.frame) +
                                 ": the state differs from the recording in ";
        const std::size_t at = replay.output.find(line);
        // The cut below starts from `at`, which must be a real position.
        ASSERT_NE(at, std::string::npos) << replay.output;
        // Takes the rest of that line: from the end of the known text up to the newline. If the
        // line starts at 0, the known text is 80 long and the newline is at 86, the 6 characters
        // left are "wallet".
        const std::string parts =
            replay.output.substr(at + line.size(), replay.output.find('\n', at) - at - line.size());
        EXPECT_EQ(c.alone ? parts : parts.substr(0, c.parts.size()), c.parts);
        // Neither edit touches the length of a frame, so the clock must agree even where the
        // figure does not.
        EXPECT_EQ(parts.find("clock"), std::string::npos) << parts;
    }
}

// What goes into a step and what comes out of it, through the file: the input the game read,
// whatever fed it (edges, a tap inside one frame, what changed while the window was paused).
TEST(Recording, EachStepGivesBackTheInputItWasMadeFrom) {
    // Builds a state from the resting one by changing only what the case is about.
    const auto state = [](auto&& edit) {
        InputState s;
        edit(s);
        return s;
    };
    const auto key = [](Key k) { return static_cast<std::size_t>(k); };
    const InputState rest;
    // The starting state for changes made while paused: a key and the pointer are already down,
    // with no press edge left from this frame.
    const InputState holdingW = state([&](InputState& s) {
        s.held[key(Key::W)] = true;
        s.pointer = {100.0f, 200.0f};
        s.pointerHeld = true;
    });
    // Two input states in a row. The step is made from their difference and must turn `before`
    // into `after` again.
    struct Case {
        const char* what;
        InputState before;
        InputState after;
    };
    const Case cases[] = {
        {"nothing", rest, rest},
        {"a key goes down", rest, state([&](InputState& s) {
             s.held[key(Key::W)] = true;
             s.pressed[key(Key::W)] = true;
         })},
        {"a tap inside one frame", rest, state([&](InputState& s) {
             // Both edges are set while `held` stays false, so a step that stored only the held
             // keys would lose this tap.
             s.pressed[key(Key::Space)] = true;
             s.released[key(Key::Space)] = true;
         })},
        {"let go while paused: no edge", holdingW, state([&](InputState& s) {
             // The reverse of the tap: W and the pointer are no longer held, yet no release edge
             // is set. The step must not invent one from the change in `held`.
             s.pointer = {100.0f, 200.0f};
         })},
        {"a press, a drag and a release", rest, state([&](InputState& s) {
             // The events must come back in order and with their places, which the final position
             // alone could not give.
             s.pointerEvents = {{PointerEvent::Kind::Down, {10.0f, 20.0f}},
                                {PointerEvent::Kind::Move, {15.5f, 24.25f}},
                                {PointerEvent::Kind::Up, {16.0f, 30.0f}}};
             s.pointer = {16.0f, 30.0f};
         })},
        {"the pointer held, moved while paused", holdingW, state([&](InputState& s) {
             // The pointer moves with no Move event. 0.1 and 719.9 have no exact binary form, so
             // this also checks that a float survives being written as text.
             s.held[key(Key::W)] = true;
             s.pointer = {0.1f, 719.9f};
             s.pointerHeld = true;
         })},
        {"sticks and forced axes", rest, state([&](InputState& s) {
             s.gamepadStick = {0.3f, -1.0f};
             s.forcedJoystick = platform::Vec2{0.0866f, -0.9962f};
             s.forcedAxes = {{"Horizontal", -1.0f}};
         })},
        {"the forced joystick let go", state([](InputState& s) {
             // Going back to rest has to be written down as a change. If the step merely left the
             // joystick out, Apply would keep the forced one from `before`.
             s.forcedJoystick = platform::Vec2{1.0f, 0.0f};
             s.forcedAxes = {{"Vertical", 0.5f}};
         }),
         rest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app::Recording recording;
        recording.setup.game = app::GameVersion;
        app::RecordedStep step = app::RecordedStep::Between(c.before, c.after);
        // Asked before the step is written, to be compared with the answer of the step read back.
        const bool quiet = step.Quiet();
        // The window resized and a frame of another length, with it.
        app::RecordedStep resized = step;
        // The same change of input in a frame with its own length and screen. These two alone must
        // keep a step from being quiet, even in the case where the input does not change.
        resized.frameTime = 0.0123f;
        resized.screen = glm::ivec2{801, 599};
        recording.steps = {step, resized};
        // Must match the frames the steps hold, one each here, since Parse refuses any other
        // count.
        recording.frames = 2;
        // Goes through text and back, so that what is compared below has been through the form the
        // file holds, rounding of numbers included.
        const app::Recording read = app::Recording::Parse(
            platform::ParseJson(app::RecordingJson(recording).dump(), "r"), "r");
        // Guards the indexing that follows.
        ASSERT_EQ(read.steps.size(), 2u);
        // Both steps are applied to `before`, not one after the other, as each was made from that
        // same pair of states.
        EXPECT_TRUE(read.steps[0].Apply(c.before) == c.after);
        EXPECT_EQ(quiet, c.before == c.after);
        EXPECT_EQ(read.steps[0].Quiet(), quiet);
        EXPECT_TRUE(read.steps[1].Apply(c.before) == c.after);
        // Compared exactly: a frame length that came back slightly different would let a replay
        // drift from its run.
        EXPECT_EQ(read.steps[1].frameTime, 0.0123f);
        EXPECT_EQ(read.steps[1].screen, (glm::ivec2{801, 599}));
        EXPECT_FALSE(read.steps[1].Quiet());
    }
}

TEST(Recording, MalformedRecordingsAreOneLineErrorsWithTheirPath) {
    // A set of hashes has to name each part, so the list is taken from the program and follows it
    // when parts are added. The value only needs the right form here, as nothing is played.
    nlohmann::json hashes = nlohmann::json::object();
    for (const std::string& part : app::StatePartNames()) {
        hashes[part] = "00000000000000ff";
    }
    // Step 0 is one frame and step 1 is one and two quiet ones, which makes the 4 in "frames".
    const nlohmann::json valid = {
        {"format", "redoubt-recording"},
        {"version", 1},
        {"game", "0.1"},
        {"seed", 7},
        {"level", "d59d7db7a9c1452a"},
        {"hashEvery", 60},
        {"frameTime", 0.05},
        {"screen", {1280, 720}},
        {"keyboard", false},
        {"debugKeys", false},
        {"ads", "fill"},
        {"steps", {{{"pressed", {"W"}}, {"keys", {"W"}}}, {{"quiet", 2}, {"hashes", hashes}}}},
        {"frames", 4}};
    // Each case breaks one thing in this recording. If it were not accepted as it stands, an error
    // below could come from something else.
    ASSERT_NO_THROW((void)app::Recording::Parse(valid, "r.json"));

    struct Case {
        std::string pointer;
        nlohmann::json value;  // null: the member removed
        std::string error;     // after "r.json: "
    };
    const std::string notOne = "not a recording (it has no \"format\": \"redoubt-recording\")";
    // The path in the error is that of the culprit, which can lie deeper than the edit: setting
    // /steps/0/keys to W and QQ is reported at /steps/0/keys/1. "/frames" is checked against the
    // steps, so 5 is refused although it is a valid number.
    const Case cases[] = {
        {"/format", nullptr, notOne},
        {"/format", "redoubt-script", notOne},
        {"/version", 2, "/version: recording format 2 is not one this build reads (1)"},
        {"/version", "1", "/version: must be a whole number"},
        {"/extra", true, "/extra: unknown member 'extra'"},
        {"/seed", -1, "/seed: must be a whole number, 0 or more"},
        {"/seed", nullptr, "/seed: is missing"},
        {"/level", "D59D7DB7A9C1452A", "/level: must be a hash of 16 hexadecimal digits"},
        {"/hashEvery", 0, "/hashEvery: must be 1 or more"},
        {"/frameTime", 0.5, "/frameTime: must be between 0 and 0.25, not 0.5"},
        {"/screen", {0, 720}, "/screen: must be at least 1 x 1 pixels"},
        {"/screen", {1280}, "/screen: must be [width, height] in pixels"},
        {"/keyboard", 1, "/keyboard: must be true or false"},
        {"/ads", "sometimes", "/ads: 'sometimes' is not fill, fail, close-early or never-close"},
        {"/steps", nlohmann::json::object(), "/steps: must be an array of steps"},
        {"/steps/0/jump", true, "/steps/0/jump: unknown member 'jump'"},
        {"/steps/0/keys", {"W", "QQ"}, "/steps/0/keys/1: unknown key 'QQ'"},
        {"/steps/0/pressed", {"W", "W"}, "/steps/0/pressed/1: the key 'W' twice"},
        {"/steps/0/dt", -0.01, "/steps/0/dt: must be between 0 and 0.25, not -0.01"},
        {"/steps/0/pointer",
         {{{"tap", {1, 2}}}},
         "/steps/0/pointer/0/tap: unknown pointer event 'tap'"},
        {"/steps/0/pointer",
         {{{"down", {1, 2}}, {"up", {1, 2}}}},
         "/steps/0/pointer/0: must be one of {\"down\": [x, y]}, {\"up\": [x, y]}, {\"move\": [x, "
         "y]}"},
        {"/steps/0/at", {1, "2"}, "/steps/0/at/1: must be a number"},
        {"/steps/0/joystick", {2, 0}, "/steps/0/joystick/0: must be between -1.5 and 1.5, not 2"},
        {"/steps/0/axes", {{"Sideways", 1}}, "/steps/0/axes/Sideways: unknown axis 'Sideways'"},
        {"/steps/0/quiet", "many", "/steps/0/quiet: must be a whole number, 0 or more"},
        {"/steps/1/hashes/clock", nullptr, "/steps/1/hashes/clock: is missing"},
        {"/steps/1/hashes/weather", "00000000000000ff",
         "/steps/1/hashes/weather: unknown part 'weather'"},
        {"/steps/1/hashes/figure", 255,
         "/steps/1/hashes/figure: must be a hash of 16 hexadecimal digits"},
        {"/frames", 5, "/frames: says 5 frames; the steps hold 4"},
        {"/frames", nullptr, "/frames: is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json broken = valid;
        const nlohmann::json::json_pointer at(c.pointer);
        // For "/steps/1/hashes/clock" the parent is the object of hashes and "clock" the member
        // erased from it. Because null means removal, no case can set a member to null.
        if (c.value.is_null()) {
            broken[at.parent_pointer()].erase(at.back());
        } else {
            // Adds the member where the valid recording has none, as with "/extra".
            broken[at] = c.value;
        }
        // Stays empty if the recording is accepted, so the comparison below fails then too.
        std::string error;
        try {
            (void)app::Recording::Parse(broken, "r.json");
        } catch (const platform::InputError& e) {
            error = e.what();
        }
        // The whole message is compared, so nothing may follow the expected text.
        EXPECT_EQ(error, "r.json: " + c.error);
    }
}

// What is no recording of this build and level stops before the first frame, in one line.
TEST(Recording, AReplayOfAnotherLevelOrVersionOrATruncatedFileExitsWith2) {
    const std::string recording = RecordTemp("short.json");
    const RunResult run = Redoubt("--headless --quiet --frames 30 --record " + recording);
    ASSERT_EQ(run.code, 0) << run.output;
    std::ifstream in(recording);
    // Read as plain text, because one case cuts it in the middle. The extra parentheses keep this
    // from being taken for the declaration of a function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json older = nlohmann::json::parse(text);
    // Only the version differs; the steps and hashes are still those of a good run.
    older["game"] = "0.0";
    nlohmann::json level = nlohmann::json::parse(level::BuiltinLevelText());
    // One changed number is enough to give the level another hash.
    level["startMoney"]["rows"] = 4;

    struct Case {
        std::string arguments;
        std::string error;  // what the one line starts with
    };
    const std::string older_path = WriteText("older.json", older.dump());
    const std::string cut = WriteText("cut.json", text.substr(0, text.size() / 2));
    const std::string other = WriteText("other-level.json", level.dump());
    const std::string script = WriteText("not-a-recording.json", R"({"events": []})");
    // The second case uses the good recording itself and is refused only for the level it is
    // played on.
    const Case cases[] = {
        {older_path, "redoubt: --replay " + older_path +
                         ": recorded by redoubt 0.0; this is redoubt " + app::GameVersion},
        {recording + " --level " + other,
         "redoubt: --replay " + recording + ": recorded on another level (hash "},
        {cut, "redoubt: --replay " + cut + ": "},
        {script, "redoubt: --replay " + script + ": not a recording"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const RunResult replay = Redoubt("--headless --replay " + c.arguments);
        // 2 says that the replay never began, as opposed to the 1 of a state that differs.
        EXPECT_EQ(replay.code, 2);
        // Searching backwards from position 0 matches at the very start or not at all.
        EXPECT_EQ(replay.output.rfind(c.error, 0), 0u) << replay.output;
        // The first newline must be the last character, which makes the output exactly one line.
        // Empty output would pass this check, but not the one above.
        EXPECT_EQ(replay.output.find('\n'), replay.output.size() - 1) << replay.output;
    }
}

// A replay is played by its recording: what would change its course is refused.
TEST(Recording, AReplayRefusesOptionsThatWouldChangeItsCourse) {
    // The message is returned as a std::string, copied while the exception still lives; a plain
    // pointer from what() would outlive it. No game is started here, so the files named below need
    // not exist.
    const auto error = [](const std::vector<std::string>& arguments) -> std::string {
        try {
            (void)app::ParseOptions(arguments);
        } catch (const app::UsageError& e) {
            return e.what();
        }
        return "";
    };
    for (const char* option : {"--script", "--seed", "--frame-time", "--ads", "--width"}) {
        // Each option gets a value of its own kind, so that the refusal comes from --replay and
        // not from a bad value.
        const std::string value = std::string(option) == "--frame-time" ? "0.1"
                                  : std::string(option) == "--ads"      ? "fail"
                                  : std::string(option) == "--width"    ? "800"
                                                                        : "2";
        EXPECT_EQ(error({"--headless", "--replay", "r.json", option, value}),
                  std::string(option) + ": not with --replay, which plays the run as recorded");
    }
    EXPECT_EQ(error({"--replay", "r.json", "--autoplay"}),
              "--autoplay: not with --replay, which plays the run as recorded");
    EXPECT_EQ(error({"--replay", "r.json", "--record", "s.json"}),
              "--record: not with --replay, which plays the run as recorded");
    // The one refusal with a hint, since a replay can be cut short by frames though not by
    // seconds.
    EXPECT_EQ(error({"--replay", "r.json", "--seconds", "5"}),
              "--seconds: not with --replay, which plays the run as recorded (--frames N stops "
              "it early)");
    EXPECT_EQ(error({"--headless", "--hash-every", "5"}), "--hash-every: goes with --record");
    EXPECT_EQ(error({"--record", "r.json", "--hash-every", "0"}),
              "--hash-every: must be between 1 and 1000000 frames");
    // What leaves the course alone stays allowed: an earlier stop, the level to load, a dump and
    // strictness.
    EXPECT_EQ(error({"--headless", "--replay", "r.json", "--frames", "10", "--level", "l.json",
                     "--dump", "d.json", "--strict"}),
              "");
}

// The same recording replays alike in every build: this one is checked in and replayed by the
// release and the sanitizer tests. When the game's course changes on purpose, record it again
// (docs/recording.md says how).
TEST(Recording, TheCheckedInRecordingReplaysWithEveryHashEqual) {
    // Built from the source directory, so the test does not depend on where it is started.
    const std::string path =
        std::string(REDOUBT_SOURCE_DIR) + "/tests/app/recordings/autopilot.json";
    const RunResult replay = Redoubt("--headless --quiet --replay " + path);
    EXPECT_EQ(replay.code, 0) << replay.output
                              << "if the game's course changed on purpose, record it again as "
                                 "docs/recording.md says";
    EXPECT_NE(replay.output.find("hashes agree with the recording"), std::string::npos)
        << replay.output;
}

// The file is a whole recording after every frame: a run killed at any moment leaves one that
// replays up to the frame it was killed in.
TEST(Recording, ARunKilledMidwayLeavesARecordingThatReplays) {
    // The shell below starts a run far too long to end by itself and looks at the file's size
    // every 0.05 s, counting a missing file as 0. At 40000 bytes, or after 600 looks (about 30 s),
    // it kills the run with signal 9, which a process cannot catch, so no closing code gets to
    // finish the file. The final wait makes sure the run is gone before the replay reads it.
    const std::string recording = RecordTemp("killed.json");
    // A file left from before would already be large enough and have the new run killed at once.
    std::remove(recording.c_str());
    // Killed once the file has grown past its first few hundred frames.
    const std::string command =
        std::string("sh -c '") + REDOUBT_BINARY_PATH +
        " --headless --quiet --autoplay --seconds 100000 --record " + recording +
        " >/dev/null 2>&1 & p=$!; i=0; while [ \"$(stat -c %s " + recording +
        " 2>/dev/null || echo 0)\" -lt 40000 ] && [ $i -lt 600 ]; do "
        "sleep 0.05; i=$((i+1)); done; kill -9 $p; wait $p'";
    (void)std::system(command.c_str());
    const RunResult replay = Redoubt("--headless --quiet --replay " + recording);
    EXPECT_EQ(replay.code, 0) << replay.output;
    EXPECT_NE(replay.output.find("hashes agree with the recording"), std::string::npos)
        << replay.output;
    // A recording with no frames could agree with itself too, so at least one must have been
    // played.
    EXPECT_EQ(replay.output.find("replayed 0 of"), std::string::npos) << replay.output;
}
