/*
 * Runs the redoubt binary with whole command lines and compares its exit code, its printed output
 * and its JSON dump with what is expected; other cases call the app functions inside this process.
 * Inputs and dumps go through files in the test temp folder: TempFile writes a script or level,
 * the binary reads it, and its dump is parsed once it has exited. RunForDump wraps that round trip
 * for tests about game state, while tests about messages look at the result of Redoubt themselves.
 * File names are fixed, so files needed side by side must have different names.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Exit.h"
#include "app/Options.h"
#include "level/LevelLoader.h"
#include "platform/core/Log.h"
#include "support/RunBinary.h"

namespace {

using testing_support::Redoubt;
using testing_support::RunResult;

// The name is appended straight to TempDir(), which ends in a separator. The stream is a
// temporary, so it is flushed and closed at the end of its statement and the file is complete
// before a child process opens it. Binary mode keeps line ends and NUL bytes as given.
std::string TempFile(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// A headless run of `arguments` that must succeed, and the dump it wrote (null if it failed).
nlohmann::json RunForDump(const std::string& arguments, const std::string& name) {
    const std::string dump = ::testing::TempDir() + name;
    const RunResult run = Redoubt("--headless --quiet " + arguments + " --dump " + dump);
    // ADD_FAILURE marks the test as failed but lets it go on; an ASSERT macro would not compile in
    // a function that returns a value. Returning here also avoids parsing a dump that an earlier
    // run left under the same name. Callers must test the result for null before they index it.
    if (run.code != 0) {
        ADD_FAILURE() << arguments << " gave " << run.code << ": " << run.output;
        return nullptr;
    }
    std::ifstream in(dump);
    return nlohmann::json::parse(in);
}

// Takes the arguments without a program name in front. An argument that is refused comes out of
// this call as app::UsageError.
app::Options Parse(const std::vector<std::string>& arguments) {
    return app::ParseOptions(arguments);
}

}  // namespace

TEST(CommandLine, BadArgumentsAndFilesAreOneLineErrorsWithExitCode2) {
    struct Case {
        std::string arguments;
        std::string error;  // what the line starts with, after "redoubt: "
    };
    const std::string dir = ::testing::TempDir();
    const std::string missing = dir + "no-such-file.json";
    const std::string folder = dir + "a-folder";
    // A folder left by an earlier run is no error for create_directories, so the test can be
    // repeated.
    std::filesystem::create_directories(folder);
    const std::string huge = dir + "huge.json";
    // Grows an empty file to 67108865 bytes, one more than 64 MB, without writing that much
    // content. The expected message calls it 65 MB because the size is rounded up.
    std::filesystem::resize_file(TempFile("huge.json", ""), (64u << 20) + 1);
    // A script file holding `content` and the error it gives, after its name.
    const auto script = [&](const std::string& name, const std::string& content,
                            const std::string& error) {
        // The files are written while the table below is being built, before the first run starts.
        // Two rows with the same name would therefore both read the content written last.
        const std::string path = TempFile(name, content);
        return Case{"--headless --script " + path, "--script " + path + ": " + error};
    };
    // One valid event, with the array and the outer object left open. A row appends its broken
    // event and the closing brackets, so the fault sits at index 1 and the expected path starts
    // with /events/1.
    const std::string events = R"({"events": [{"at": 1, "key": "Q"}, )";
    // The shipped level with one value broken.
    const auto brokenLevel = [&](const std::string& from, const std::string& to) {
        // Replaces the first occurrence of the text. If the shipped level no longer contains it,
        // find gives npos and replace throws, so the test cannot go on with an unbroken level. The
        // file name is the same for each call, so a second broken level would overwrite the first.
        std::string text = level::BuiltinLevelText();
        text.replace(text.find(from), from.size(), to);
        return TempFile("broken-level.json", text);
    };
    const std::string negativeCost = brokenLevel(R"("cost": 10)", R"("cost": -5)");
    const Case cases[] = {
        // the command line
        {"--bogus", "--bogus: unknown option (see --help)"},
        {"stray", "'stray': unexpected argument (see --help)"},
        {"--headless --seconds", "--seconds: needs a value"},
        {"--headless --seconds abc", "--seconds: 'abc' is not a number"},
        {"--headless --seconds ' 5'", "--seconds: ' 5' is not a number"},
        {"--headless --seconds 0x10", "--seconds: '0x10' is not a number"},
        {"--headless --seconds nan", "--seconds: 'nan' is not a number"},
        {"--headless --seconds 1e400", "--seconds: '1e400' is too large a number"},
        {"--headless --seconds 1e-400", "--seconds: '1e-400' is too small a number"},
        {"--headless --seconds 0", "--seconds: must be greater than 0"},
        {"--headless --seconds 1e20", "--seconds: 1e+20 s at 0.0166667 s a frame is 6e+21 frames"},
        {"--headless --frames 1.5", "--frames: '1.5' is not a whole number"},
        {"--headless --frames 100000001", "--frames: at most 100000000 frames in one run"},
        {"--headless --frame-time 1e-40", "--frame-time: 1e-40 s is too small a frame time"},
        {"--headless --frame-time 1e-9",
         "--frame-time: 60 s at 1e-09 s a frame is 60000000000 frames, more than the 100000000 "
         "one run may have"},
        {"--headless --seconds 1666667",
         "--seconds: 1666667 s at 0.0166667 s a frame is 100000020 frames, more than the "
         "100000000 one run may have"},
        {"--headless --frames 0", "--frames: must be greater than 0"},
        {"--headless --width 8193", "--width: must be between 160 and 8192 pixels"},
        {"--headless --height 159", "--height: must be between 160 and 8192 pixels"},
        {"--headless --seconds .", "--seconds: '.' is not a number"},
        {"--headless --frame-time 0.5", "--frame-time: must be above 0 and at most 0.25"},
        {"--headless --seed -3", "--seed: '-3' is not a whole number"},
        {"--headless --seed \"$(printf '1\\n2')\"", "--seed: '1\\n2' is not a whole number"},
        // a terminal's commands and bytes that are not text never reach it raw
        {"--headless --seed \"$(printf '1\\302\\2332J')\"",
         "--seed: '1\\u009b2J' is not a whole number"},
        {"--headless --seconds \"$(printf '\\377\\300')\"",
         "--seconds: '\\xff\\xc0' is not a number"},
        {"--headless --level " + missing, "--level " + missing + ": cannot be read"},
        {"--headless --level " + negativeCost,
         "--level " + negativeCost + ": /turretFields/0/cost: must be 0 or more, not -5"},
        {"--headless --autoplay --script x.json", "--autoplay: the autopilot plays alone"},
        {"--headless --monkey --autoplay", "--monkey: the monkey plays alone; drop --autoplay"},
        {"--headless --monkey --script x.json", "--monkey: the monkey plays alone; drop --script"},
        {"--headless --check=yes", "--check: takes no value"},
        {"--headless --ads sometimes",
         "--ads: 'sometimes' is not fill, fail, close-early or never-close"},
        {"--headless --collector file:///etc/passwd",
         "--collector: the collector address 'file:///etc/passwd' is not http:// or https://"},
        {"--headless --event-log ''", "--event-log: needs a folder"},
        {"--headless --screenshot x.png", "--screenshot: needs the window, not --headless"},
        {"--headless --dump ''", "--dump: needs a file name"},
        {"--headless --script=", "--script: needs a file name"},
        // the dump, checked before a run that would print progress first
        {"--headless --seconds 15 --dump /nonexistent-dir/d.json",
         "--dump /nonexistent-dir/d.json: cannot be written"},
        {"--headless --seconds 15 --dump " + folder, "--dump " + folder + ": is a directory"},
        {"--headless --seconds 15 --dump /dev/full", "--dump /dev/full: is a device, not a file"},
        // the files themselves
        {"--headless --script " + missing, "--script " + missing + ": cannot be read"},
        {"--headless --script " + folder, "--script " + folder + ": is a directory, not a file"},
        {"--headless --script /dev/zero", "--script /dev/zero: is a device, not a file"},
        {"--headless --script " + huge, "--script " + huge + ": is 65 MB, more than the 64 MB"},
        script("empty.json", " \n", "is empty, not a JSON value"),
        script("open.json", "{\"events\": [", "malformed JSON at line 1"),
        script("nul.json", std::string("{\"events\": []}\0{}", 16),
               "malformed JSON at line 1, column 15: a NUL byte"),
        script("after.json", "{\"events\": []} []",
               "malformed JSON at line 1, column 16: there is more after the JSON value"),
        // what is inside them, by JSON path
        script("dup.json", R"({"events": [], "events": []})",
               "/events: the key appears twice in one object"),
        script("nested.json", events + R"({"at": 2, "axis": {"vertical": 1}}]})",
               "/events/1/axis/vertical: unknown member 'vertical'"),
        script("point.json", events + R"({"at": 2, "click": {"x": 1, "y": 2, "z": 3}}]})",
               "/events/1/click/z: unknown member 'z'"),
        script("large.json", events + R"({"at": 1e400, "key": "Q"}]})",
               "/events/1/at: the number '1e400' is too large to hold"),
        script("tiny.json", events + R"({"at": 1e-400, "key": "Q"}]})",
               "/events/1/at: the number '1e-400' is too small to hold"),
        script("control.json", events + R"({"at": 2, "key": "Q\nX\u0000"}]})",
               "/events/1/key: unknown key 'Q\\nX\\u0000'"),
        script("c1.json", events + R"({"at": 2, "key": "Q\u009b2J"}]})",
               "/events/1/key: unknown key 'Q\\u009b2J'"),
        script("long.json", events + R"({"at": 2, "key": ")" + std::string(5000, 'A') + "\"}]}",
               "/events/1/key: unknown key '" + std::string(60, 'A') + "...'"),
        script("deep.json", std::string(500, '[') + std::string(500, ']'), "/0/0/0/0/"),
        script("engine.json",
               events + R"({"at": 2, "engineAxis": {"name": "Vertical", "value": 1, "v": 0}}]})",
               "/events/1/engineAxis/v: unknown member 'v'"),
        script("top.json", R"({"events": [], "evnts": []})", "/evnts: unknown member 'evnts'"),
    };
    for (const Case& c : cases) {
        const RunResult run = Redoubt(c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments << " gave: " << run.output;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The rest of the line is left open, which lets a row give just the part that
        // matters.
        EXPECT_EQ(run.output.rfind("redoubt: " + c.error, 0), 0u)
            << c.arguments << " gave: " << run.output;
        // The first line break must also be the last character. For empty output both sides are
        // npos and this would hold, but the prefix check above has then already failed.
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1)
            << c.arguments << " is not one line: " << run.output;
    }
}

// Checks the frame count worked out from the options, without playing any of the frames.
TEST(CommandLine, RunLengthIsWhicheverOfFramesAndSecondsEndsFirst) {
    struct Case {
        std::vector<std::string> arguments;
        std::uint64_t frames;
    };
    // A part of a frame counts as a whole one: 0.3 s at 0.125 s is 2.4 frames, so 3 are run, and
    // 1e-300 s still gives 1. Rounding noise must not add a frame, so 0.07 s at 0.01 s stays 7.
    // The limit applies to the shorter of the two lengths, which is why 1e20 seconds is accepted
    // together with 5 frames. With no arguments the run is 60 s, or 3600 frames.
    const Case cases[] = {
        {{}, 3600},
        {{"--seconds", "25"}, 1500},
        {{"--frames", "7"}, 7},
        {{"--frames", "5", "--seconds", "1"}, 5},
        {{"--seconds", "1", "--frames", "600"}, 60},
        {{"--frames", "5", "--seconds", "1e20"}, 5},
        {{"--seconds", "1e-300"}, 1},
        {{"--frame-time", "0.25", "--seconds", "25000000"}, 100000000},
        {{"--frame-time", "0.125", "--seconds", "0.3"}, 3},
        {{"--frame-time", "0.01", "--seconds", "1"}, 100},  // the float is a little below 0.01
        {{"--frame-time", "0.1", "--seconds", "2.5"}, 25},
        // ratios a double puts just above a whole number: 7.000000000000001, 18.000000000000004
        {{"--frame-time", "0.01", "--seconds", "0.07"}, 7},
        {{"--frame-time", "0.03", "--seconds", "0.54"}, 18},
        // the most a run may have, asked for either way
        {{"--frames", "100000000"}, 100000000},
        {{"--frames", "100000000", "--seconds", "1e9"}, 100000000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::RunFrames(Parse(c.arguments)), c.frames)
            << ::testing::PrintToString(c.arguments);
    }
    // A quarter of a second more than the longest run accepted above: 25000000.25 / 0.25 is
    // 100000001 frames, one over the limit. The cast discards the result, as only the exception
    // matters.
    EXPECT_THROW((void)Parse({"--frame-time", "0.25", "--seconds", "25000000.25"}),
                 app::UsageError);
}

TEST(CommandLine, HeadlessRunReportsProgressAndWritesADump) {
    const std::string dump = ::testing::TempDir() + "dump.json";
    const RunResult run =
        Redoubt("--headless --seconds 25 --frames 100000 --seed 7 --dump " + dump);
    ASSERT_EQ(run.code, 0) << run.output;
    // Progress is expected at 10 s steps. The marks for 10 and 20 must be there, and the one for
    // 30 must not, since the run ends at 25.
    EXPECT_NE(run.output.find("[10.0 s]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[20.0 s]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[30.0 s]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ran 25.0 s (1500 frames"), std::string::npos) << run.output;

    std::ifstream in(dump);
    const nlohmann::json snapshot = nlohmann::json::parse(in);
    EXPECT_EQ(snapshot["run"]["seed"], 7);
    EXPECT_EQ(snapshot["run"]["frames"], 1500);
    // The length of a frame, 1/60 s, has no exact binary form, so the total is compared with a
    // tolerance.
    EXPECT_NEAR(snapshot["run"]["gameSeconds"].get<double>(), 25.0, 1e-3);
    EXPECT_TRUE(snapshot["objects"].is_array());
    EXPECT_FALSE(snapshot["objects"].empty());
    EXPECT_TRUE(snapshot["log"].is_array());
    // The services are searched by name, so neither their order nor the presence of others matters
    // here.
    bool hasInput = false;
    for (const auto& name : snapshot["services"]) {
        hasInput = hasInput || name == "InputService";
    }
    EXPECT_TRUE(hasInput);
}

TEST(CommandLine, AutoplayShowsThePlayAndReplaysForTheSameSeed) {
    // Runs without --quiet because the progress lines are examined below, and with --strict so
    // that an error logged during play fails the run too. The check is an EXPECT because the
    // lambda returns the output.
    const auto play = [](const std::string& dump) {
        const RunResult run =
            Redoubt("--headless --autoplay --strict --seconds 60 --seed 3 --dump " + dump);
        EXPECT_EQ(run.code, 0) << run.output;
        return run.output;
    };
    const std::string first = ::testing::TempDir() + "autoplay1.json";
    const std::string second = ::testing::TempDir() + "autoplay2.json";
    const std::string output = play(first);
    // The same seed with another dump file, so that both results exist for the comparison at the
    // end.
    play(second);
    // The start money is banked and pays for the first turret well within the minute.
    const std::size_t last = output.find("[60.0 s]");
    ASSERT_NE(last, std::string::npos) << output;
    // Cuts out the single progress line for 60 s, so the checks below cannot be met by text from
    // an earlier line. If no line break follows, substr stops at the end of the output.
    const std::string line = output.substr(last, output.find('\n', last) - last);
    EXPECT_NE(line.find(", turrets "), std::string::npos) << line;
    // The comma after the 0 ties the match to the complete count. Together with the check before
    // it, this demands that at least one turret stands after a minute.
    EXPECT_EQ(line.find(", turrets 0,"), std::string::npos) << line;
    EXPECT_NE(line.find(", autopilot: "), std::string::npos) << line;
    EXPECT_NE(output.find("\n  the autopilot: coins "), std::string::npos) << output;

    nlohmann::json a = nlohmann::json::parse(std::ifstream(first));
    nlohmann::json b = nlohmann::json::parse(std::ifstream(second));
    a.erase("run");  // its real time differs
    b.erase("run");
    // Apart from the run section, the two dumps must agree in full, so a part of the game that
    // does not follow the seed shows up here.
    EXPECT_EQ(a, b);
}

TEST(CommandLine, LevelFileIsTheLevelPlayed) {
    std::string text = level::BuiltinLevelText();
    const std::string from = R"("wallet": {"coins": 0, "gems": 0})";
    // Stops with a clear failure if the shipped level words its wallet differently; the replace
    // below would throw instead.
    ASSERT_NE(text.find(from), std::string::npos);
    text.replace(text.find(from), from.size(), R"("wallet": {"coins": 7, "gems": 3})");
    const std::string path = TempFile("rich-level.json", text);
    // The run is five frames long, and its dump must still show the 7 coins and 3 gems of the
    // edited level rather than the shipped zeros.
    const nlohmann::json snapshot = RunForDump("--frames 5 --level " + path, "rich-dump.json");
    ASSERT_FALSE(snapshot.is_null());
    EXPECT_EQ(snapshot["wallet"]["coins"], 7);
    EXPECT_EQ(snapshot["wallet"]["gems"], 3);
}

TEST(CommandLine, AScriptPicksUpTheStartMoneyAndBuildsTheFirstTurretWithIt) {
    // After the opening flight: out through the gate over the banknotes, back in, onto T1's pad.
    const std::string script = TempFile("first-turret.json", R"({"events": [
        {"at": 7.5, "axis": {"Horizontal": 0, "Vertical": 1}},
        {"at": 11.7, "axis": {"Horizontal": 0, "Vertical": -1}},
        {"at": 14.2, "axis": {"Horizontal": -1, "Vertical": 0}},
        {"at": 15.2, "releaseAxis": true}]})");
    const nlohmann::json snapshot =
        RunForDump("--seconds 25 --strict --script " + script, "first-turret-dump.json");
    ASSERT_FALSE(snapshot.is_null());
    EXPECT_EQ(snapshot["counters"]["coinsBanked"], 10);
    EXPECT_EQ(snapshot["counters"]["turretsBuilt"], 1);
    // The wallet starts empty, 10 coins are banked and the turret takes them, so 0 must be left.
    EXPECT_EQ(snapshot["wallet"]["coins"], 0);
    for (const auto& turret : snapshot["turrets"]) {
        // Compares two truth values, so it fails both when T1 is not built and when another turret
        // is.
        EXPECT_EQ(turret["built"], turret["name"] == "Turret T1") << turret["name"];
    }
}

// The pointer's drag is the on-screen joystick's, as a finger's on a phone: the figure walks the
// way it points for as long as it is held.
TEST(CommandLine, AScriptedDragSteersTheFigureUntilItIsLifted) {
    // The pointer goes down, moves 120 pixels towards smaller y and is held there from 8.05 s to
    // 9.0 s.
    const std::string script = TempFile("headless-drag.json", R"({"events": [
        {"at": 8.0, "pointerDown": {"x": 900, "y": 500}},
        {"at": 8.05, "pointerMove": {"x": 900, "y": 380}},
        {"at": 9.0, "pointerUp": {"x": 900, "y": 380}}]})");
    // Three separate runs serve as three moments of one story: 8 s without a script gives the
    // place before the drag, 10 s is one second after the lift, and 12 s is two seconds later
    // still.
    const nlohmann::json still = RunForDump("--seconds 8", "drag-before.json");
    const nlohmann::json held = RunForDump("--seconds 10 --script " + script, "drag-held.json");
    const nlohmann::json later = RunForDump("--seconds 12 --script " + script, "drag-later.json");
    ASSERT_FALSE(still.is_null() || held.is_null() || later.is_null());
    // Positions are dumped as x, y, z, so index 2 is the direction into the level.
    const auto z = [](const nlohmann::json& dump) {
        return dump["figure"]["position"][2].get<double>();
    };
    EXPECT_GT(z(held), z(still) + 3.0) << "a second's walk into the level";
    // Exact equality is intended: a figure that still crept after the lift would differ between 10
    // s and 12 s.
    EXPECT_EQ(held["figure"]["position"], later["figure"]["position"]) << "still after the lift";
}

TEST(CommandLine, SummarySaysWhenScriptEventsCameAfterTheEnd) {
    // With a run of 1 s the event at 0.5 s is played and those at 5 s and 9 s are not, hence the
    // count of 2. They do not make the run fail, and the notice appears even with --quiet.
    const std::string script = TempFile("late.json", R"({"events": [
        {"at": 0.5, "key": "Q"}, {"at": 5, "key": "Q"}, {"at": 9, "key": "Q"}]})");
    const RunResult run = Redoubt("--headless --quiet --seconds 1 --script " + script);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("the script has 2 events timed after the end of the run; not played"),
              std::string::npos)
        << run.output;
}

TEST(CommandLine, StrictFailsARunThatLoggedAnError) {
    const app::Options lenient = Parse({});
    const app::Options strict = Parse({"--strict"});
    // One log serves all the checks, so their order matters: the warning is judged alone before
    // the error is added.
    platform::Log log;
    log.Warning("a warning alone does not fail a run");
    EXPECT_EQ(app::RunExit(strict, log), app::Exit::Done);
    log.Error("something broke");
    // The same error leaves an ordinary run at Done; only --strict turns it into a failure.
    EXPECT_EQ(app::RunExit(lenient, log), app::Exit::Done);
    EXPECT_EQ(app::RunExit(strict, log), app::Exit::Failed);
}

TEST(CommandLine, TheGamesErrorsReachTheTerminalOneLineEachAndEscaped) {
    platform::Log log;
    log.Info("not an error");
    // The literal is split after \x9B because a hex escape takes in as many hex digits as follow,
    // and the 2 would become part of it. The bytes C2 9B are U+009B, a terminal control character.
    log.Error(
        "Gun 'A\xC2\x9B"
        "2J': broken\nline");
    std::ostringstream out;
    app::ReportErrors(log, out);
    // The info line is left out, and both the control character and the line break inside the
    // message come out as visible escapes, so one error stays one line.
    EXPECT_EQ(out.str(), "  error at 0.0 s: Gun 'A\\u009b2J': broken\\nline\n");
}

TEST(CommandLine, HelpListsEveryOptionAndRefusesNone) {
    const std::string help = app::HelpText();
    // The list is kept by hand, so a new option has to be added here to be covered.
    for (const char* option :
         {"--headless",   "--seconds",    "--frames",   "--seed",       "--script", "--dump",
          "--level",      "--screenshot", "--autoplay", "--frame-time", "--width",  "--height",
          "--debug-keys", "--quiet",      "--strict",   "--version",    "--help",   "--ads",
          "--event-log",  "--collector",  "--monkey",   "--check"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(help.find("not built yet"), std::string::npos);
    // The number is taken from the constant, so the help must follow when the limit changes.
    EXPECT_NE(help.find(std::to_string(app::MaxRunFrames) + " frames"), std::string::npos);
}
