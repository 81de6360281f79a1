#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Options.h"

namespace {

struct RunResult {
    int code = -1;
    std::string output;  // standard output and error together
};

// Runs the real binary, as a player or a tester would.
RunResult Redoubt(const std::string& arguments) {
    const char* binary = REDOUBT_BINARY_PATH;
    const std::string command = std::string(binary) + " " + arguments + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.output += buffer.data();
    }
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string TempFile(const std::string& name, const std::string& content) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path) << content;
    return path;
}

}  // namespace

TEST(CommandLine, BadArgumentsAreOneLineErrorsWithExitCode2) {
    struct Case {
        std::string arguments;
        std::string error;
    };
    const std::string missing = ::testing::TempDir() + "no-such-file.json";
    const std::string malformed = TempFile("malformed.json", "{\"events\": [");
    const Case cases[] = {
        {"--bogus", "redoubt: --bogus: unknown option (see --help)\n"},
        {"--headless --seconds", "redoubt: --seconds: needs a value\n"},
        {"--headless --seconds abc", "redoubt: --seconds: 'abc' is not a number\n"},
        {"--headless --seconds 0", "redoubt: --seconds: must be greater than 0\n"},
        {"--headless --frames 1.5", "redoubt: --frames: '1.5' is not a whole number\n"},
        {"--headless --seed -3", "redoubt: --seed: '-3' is not a whole number\n"},
        {"--headless --script " + missing, "redoubt: --script " + missing + ": cannot be read\n"},
        {"--headless --level " + missing, "redoubt: --level " + missing + ": cannot be read\n"},
        {"--headless --script " + malformed,
         "redoubt: --script " + malformed + ": malformed JSON at line 1"},
        {"--headless --frames 1 --dump /nonexistent-dir/d.json",
         "redoubt: --dump /nonexistent-dir/d.json: cannot be written\n"},
    };
    for (const Case& c : cases) {
        const RunResult run = Redoubt(c.arguments);
        EXPECT_EQ(run.code, 2) << c.arguments;
        EXPECT_EQ(run.output.rfind(c.error, 0), 0u) << c.arguments << " gave: " << run.output;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << "one line: " << run.output;
    }
}

TEST(CommandLine, HeadlessRunReportsProgressAndWritesADump) {
    const std::string dump = ::testing::TempDir() + "dump.json";
    const RunResult run = Redoubt("--headless --seconds 25 --seed 7 --dump " + dump);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("[10.0 s]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[20.0 s]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[30.0 s]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Ran 25.0 s (1500 frames"), std::string::npos) << run.output;

    std::ifstream in(dump);
    const nlohmann::json snapshot = nlohmann::json::parse(in);
    EXPECT_EQ(snapshot["run"]["seed"], 7);
    EXPECT_EQ(snapshot["run"]["frames"], 1500);
    EXPECT_NEAR(snapshot["run"]["gameSeconds"].get<double>(), 25.0, 1e-3);
    EXPECT_TRUE(snapshot["objects"].is_array());
    EXPECT_FALSE(snapshot["objects"].empty());
    EXPECT_TRUE(snapshot["log"].is_array());
    bool hasInput = false;
    for (const auto& name : snapshot["services"]) {
        hasInput = hasInput || name == "InputService";
    }
    EXPECT_TRUE(hasInput);
}

TEST(CommandLine, HelpListsEveryOption) {
    const std::string help = app::HelpText();
    for (const char* option :
         {"--headless", "--seconds", "--frames", "--seed", "--script", "--dump", "--level",
          "--frame-time", "--debug-keys", "--quiet", "--strict", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}
