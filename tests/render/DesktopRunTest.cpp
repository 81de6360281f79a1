// The real binary in a window: a smoke test of the level, and the one-line failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <utility>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/RunBinary.h"

namespace {

using testing_support::Redoubt;
using testing_support::RunResult;

std::string ErrorLines(const std::string& output) {
    std::string lines;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        if (line.rfind("redoubt:", 0) == 0) {
            lines += line + "\n";
        }
        start = end == std::string::npos ? output.size() : end + 1;
    }
    return lines;
}

TEST(DesktopRun, TheLevelsScreenshotShowsTheFigureNearTheCentre) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
    const std::string path = ::testing::TempDir() + "level.png";
    std::remove(path.c_str());
    const RunResult run = Redoubt("--screenshot " + path + " --frames 30", "ALSOFT_DRIVERS=null");
    ASSERT_EQ(run.code, 0) << run.output;

    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << path;
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    const auto at = [&](int x, int y) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
        return (p[0] << 16) | (p[1] << 8) | p[2];
    };
    // Not blank: the ground, the paving, the walls' faces and the figure each have their shade.
    std::map<int, int> colours;
    for (int y = 0; y < height; y += 4) {
        for (int x = 0; x < width; x += 4) {
            ++colours[at(x, y)];
        }
    }
    EXPECT_GT(colours.size(), 8u);
    int commonest = 0;
    for (const auto& [colour, count] : colours) {
        commonest = std::max(commonest, count);
    }
    EXPECT_LT(commonest, width * height / 16 * 9 / 10) << "one colour fills the screen";
    // The figure's blues (uniform, helmet) gather in the middle of the screen; the pads are a
    // greyer blue, the shops' pads purple and nothing else in the base is blue at all. The HUD's
    // counters in the top-left corner are left out: the crystal icon is blue too.
    long sumX = 0, sumY = 0, count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = y < height / 3 ? width / 4 : 0; x < width; ++x) {
            const int c = at(x, y);
            const int r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
            if (b > r + 50 && b > g + 25 && g > r) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    ASSERT_GT(count, 300) << "no figure to be seen";
    EXPECT_NEAR(static_cast<double>(sumX) / count, width / 2.0, 60.0);
    EXPECT_NEAR(static_cast<double>(sumY) / count, height / 2.0, 60.0);
    stbi_image_free(pixels);
}

// The sound device is whatever the machine has: none prints one line, and the sound libraries'
// own complaints stay out of the output.
TEST(DesktopRun, EscapeThenEnterQuitsCleanlyWithAtMostOneLineAboutSound) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
    const std::string script = ::testing::TempDir() + "quit.json";
    std::FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(R"({"events": [{"at": 0.1, "key": "Escape"}, {"at": 0.2, "key": "Enter"}]})", file);
    std::fclose(file);
    const std::string shot = ::testing::TempDir() + "never.png";
    std::remove(shot.c_str());
    // Without the player's answer the run would go on for 600 frames and save the shot.
    const RunResult run = Redoubt("--script " + script + " --screenshot " + shot + " --frames 600",
                                  "env -u ALSOFT_DRIVERS");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_EQ(std::fopen(shot.c_str(), "r"), nullptr) << "the run went on after quitting";
    if (!run.output.empty()) {
        EXPECT_EQ(run.output, "redoubt: no sound device; the game runs silent\n");
    }
}

TEST(DesktopRun, AWindowRunFailsInOneLineWithoutADisplayOrWithABadScreenshotPath) {
    const RunResult noDisplay = Redoubt("--frames 1 --screenshot " + ::testing::TempDir() + "x.png",
                                        "env -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null");
    EXPECT_EQ(noDisplay.code, 1);
    const std::string lines = ErrorLines(noDisplay.output);
    EXPECT_EQ(lines.find("redoubt: cannot open a window"), 0u) << noDisplay.output;
    EXPECT_EQ(lines.find('\n'), lines.size() - 1) << lines;

    const RunResult badPath = Redoubt("--screenshot /no/such/folder/shot.png");
    EXPECT_EQ(badPath.code, 2);
    EXPECT_EQ(badPath.output,
              "redoubt: --screenshot /no/such/folder/shot.png: the folder /no/such/folder does "
              "not exist\n");
    const RunResult controls =
        Redoubt("--screenshot \"$(printf '/no/such\\233\\302\\233/x.png')\"");
    EXPECT_EQ(controls.code, 2);
    EXPECT_EQ(controls.output,
              "redoubt: --screenshot /no/such\\x9b\\u009b/x.png: the folder /no/such\\x9b\\u009b "
              "does not exist\n");
}

// A drag in the window, as a mouse or a finger makes it: the stick shows where the drag began,
// its knob towards the pointer, over the scene it would otherwise show.
TEST(DesktopRun, ADragShowsTheStickWhereItBegan) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
    const std::string script = ::testing::TempDir() + "window-drag.json";
    std::FILE* file = std::fopen(script.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs(R"({"events": [{"at": 0.1, "pointerDown": {"x": 900, "y": 500}},
                              {"at": 0.15, "pointerMove": {"x": 900, "y": 420}}]})",
               file);
    std::fclose(file);
    // The opening flight holds the figure still, so both runs show the same scene.
    const auto shoot = [](const std::string& name, const std::string& arguments) {
        const std::string path = ::testing::TempDir() + name;
        const RunResult run =
            Redoubt("--screenshot " + path + " --frames 20 " + arguments, "ALSOFT_DRIVERS=null");
        EXPECT_EQ(run.code, 0) << run.output;
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 3);
        std::vector<unsigned char> copy;
        if (pixels != nullptr && width == 1280 && height == 720) {
            copy.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
        }
        stbi_image_free(pixels);
        return copy;
    };
    const std::vector<unsigned char> plain = shoot("window-no-drag.png", "");
    const std::vector<unsigned char> dragged = shoot("window-drag.png", "--script " + script);
    ASSERT_FALSE(plain.empty() || dragged.empty()) << "no 1280 x 720 PNG";
    // The sum of the three channels at a pixel.
    const auto light = [](const std::vector<unsigned char>& picture, int x, int y) {
        const unsigned char* p = &picture[(static_cast<std::size_t>(y) * 1280 + x) * 3];
        return p[0] + p[1] + p[2];
    };
    // The knob is near white; the disc under it shades the ground; beyond its rim nothing.
    for (const auto& [x, y] : {std::pair{900, 420}, std::pair{905, 425}, std::pair{895, 415}}) {
        EXPECT_GT(light(dragged, x, y), 3 * 215) << x << ", " << y;
    }
    EXPECT_LT(light(dragged, 900, 560), light(plain, 900, 560) * 9 / 10);
    EXPECT_LT(light(dragged, 850, 500), light(plain, 850, 500) * 9 / 10);
    EXPECT_EQ(light(dragged, 1000, 500), light(plain, 1000, 500));
}

// The same seed plays the same game in a capture window as headless: the autopilot, the figure
// and everything on the level where it is after the opening flight, and the dump of the window's
// run says so.
TEST(DesktopRun, AnAutopilotCapturePlaysTheHeadlessRunsGame) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run -a";
    const std::string shot = ::testing::TempDir() + "autopilot.png";
    const std::string windowDump = ::testing::TempDir() + "window-dump.json";
    const std::string headlessDump = ::testing::TempDir() + "headless-dump.json";
    const std::string run = " --autoplay --width 320 --height 180 --frames 540 --dump ";
    const RunResult window =
        Redoubt("--screenshot " + shot + run + windowDump, "ALSOFT_DRIVERS=null");
    ASSERT_EQ(window.code, 0) << window.output;
    const RunResult headless = Redoubt("--headless --quiet" + run + headlessDump);
    ASSERT_EQ(headless.code, 0) << headless.output;
    const auto read = [](const std::string& path) {
        std::ifstream in(path);
        return nlohmann::json::parse(in, nullptr, false);
    };
    const nlohmann::json inWindow = read(windowDump);
    const nlohmann::json alone = read(headlessDump);
    ASSERT_FALSE(inWindow.is_discarded());
    ASSERT_FALSE(alone.is_discarded());
    EXPECT_EQ(inWindow["run"]["frames"], 540);
    for (const char* part : {"figure", "wallet", "monsters", "loot", "tutorial", "objects"}) {
        EXPECT_EQ(inWindow[part], alone[part]) << part;
    }
}

}  // namespace
