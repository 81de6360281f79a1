#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/GameRun.h"
#include "app/Options.h"

#include "level/LevelLimits.h"
#include "level/LevelLoader.h"
#include "platform/engine/Engine.h"

namespace {

using nlohmann::json;

// Piece by piece: GCC 12 warns falsely on a literal + a string.
std::string Named(const char* prefix, int index) {
    std::string name = prefix;
    name += std::to_string(index);
    return name;
}

// `count` spawners in rows of ten from (x, z), four units apart.
json Spawners(const char* prefix, int count, double x, double z) {
    json spawners = json::array();
    for (int i = 0; i < count; ++i) {
        spawners.push_back(
            {{"name", Named(prefix, i)}, {"at", {x + (i % 10) * 4.0, z + (i / 10) * 4.0}}});
    }
    return spawners;
}

// The built-in level with every count that costs at its most: a world of 500 x 500, a wall of
// 384 pieces, 32 base points, 64 spawners keeping 300 monsters alive and spawning again every
// 0.01 s, 100 start banknotes on one point, 32 turret fields whose turrets and guns keep 100
// bullets each in flight, 32 hostages of 20 banknotes and a mine stock of 400 places.
json LevelAtItsMaxima() {
    json d = json::parse(level::BuiltinLevelText());
    d["world"] = {{"min", {-250, -250}},
                  {"max", {250, 250}},
                  {"wallHeight", 4},
                  {"wallThickness", 1},
                  {"rock", {{"min", {200, 200}}, {"max", {250, 250}}}}};
    d["zones"] = {{{"name", "Zone 1"}, {"min", {-250, -250}}, {"max", {100, 100}}},
                  {{"name", "Zone 2"}, {"min", {100, -250}}, {"max", {250, 100}}},
                  {{"name", "Zone 3"}, {"min", {-250, 100}}, {"max", {100, 250}}}};
    d["zoneFields"][0]["at"] = {97, 15};
    d["zoneFields"][1]["at"] = {0, 97};
    d["barriers"] = {
        {{"name", "Barrier 2"}, {"zone", 2}, {"min", {100, -250}}, {"max", {100, 100}}},
        {{"name", "Barrier 3"}, {"zone", 3}, {"min", {-250, 100}}, {"max", {100, 100}}}};
    d["base"]["wall"]["segmentLength"] = 0.2;
    json points = json::array();
    for (int i = 0; i < 8; ++i) {
        const double along = -9.0 + i * 2.5;
        for (const json& point :
             {json{along, 12}, json{along, -12}, json{12, along}, json{-12, along}}) {
            points.push_back(point);
        }
    }
    d["base"]["basePoints"] = points;
    d["spawnerGroups"] = {{{"zone", 1},
                           {"kind", "Zombie"},
                           {"cooldown", 0.01},
                           {"spawners", Spawners("A", 36, -40, 30)},
                           {"limit", {{"start", 5}}}},
                          {{"zone", 1},
                           {"kind", "Zombie"},
                           {"cooldown", 0.01},
                           {"spawners", Spawners("D", 4, 40, 30)},
                           {"limit", {{"start", 0}}}},
                          {{"zone", 2},
                           {"kind", "Brute"},
                           {"cooldown", 0.01},
                           {"spawners", Spawners("B", 12, 150, 0)},
                           {"limit", {{"curve", {{"from", 2}, {"to", 5}, {"duration", 60}}}}}},
                          {{"zone", 3},
                           {"kind", "Runner"},
                           {"cooldown", 0.01},
                           {"spawners", Spawners("C", 12, -40, 150)},
                           {"limit", {{"start", 3}, {"steps", {{{"after", 30}, {"limit", 5}}}}}}}};
    d["startMoney"] = {{"center", {0, 0, 16}}, {"columns", 10}, {"rows", 10}, {"spacing", 0}};
    for (int i = 0; i < 28; ++i) {
        const double x = -30.0 + (i % 14) * 4.5;
        const double z = 20.0 + (i / 14) * 6.0;
        d["turretFields"].push_back({{"name", Named("X", i)},
                                     {"pad", {x, z}},
                                     {"padSize", {2, 2}},
                                     {"cost", 1},
                                     {"turret", {x, 0.2, z + 2}},
                                     {"facing", 0}});
    }
    d["turret"]["ammoAmount"] = level::MaxAmount;
    d["turret"]["reload"] = 0.02;  // 2 s of a bullet's life over 0.02: 100 in flight
    d["guns"]["pistol"]["reload"] = 0.02;
    d["guns"]["smg"]["reload"] = 0.02;
    d["guns"]["shotgun"]["pellets"] = 42;  // 45 at its last upgrade
    json hostages = json::array();
    for (int i = 0; i < 32; ++i) {
        hostages.push_back({{"name", Named("H", i)},
                            {"at", {-60.0 + (i % 8) * 15.0, -40.0 - (i / 8) * 10.0}},
                            {"time", 0.5},
                            {"banknotes", level::MaxHostageBanknotes}});
    }
    d["hostages"] = hostages;
    d["figure"]["wallet"]["coins"] = level::MaxAmount;
    d["mine"]["stockPlaces"]["columns"] = 20;
    d["mine"]["stockPlaces"]["rows"] = 20;
    return d;
}

// That level played by the autopilot with a million coins: simulated seconds per second of wall
// time, on one core. The first three minutes (the crowd gathering, the first turrets up) are
// played before measuring; each iteration plays 10 s more. Below 1 the game could not keep up.
void BM_LevelAtItsMaxima(benchmark::State& state) {
    constexpr double FrameTime = 1.0 / 60.0;
    constexpr int FramesPerIteration = 600;
    // Set up as a headless run with the autopilot sets it up.
    app::Options options;
    options.autoplay = true;
    auto game = std::make_unique<app::GameRun>(app::GameRun::Settings(options, true));
    app::GameRun::Files files;
    files.level = level::ParseLevelText(LevelAtItsMaxima().dump(), "the level at its maxima");
    game->Start(options, std::move(files), {1280, 720});
    std::uint64_t frame = 0;
    const auto play = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            game->Steer(static_cast<double>(frame++) * FrameTime);
            game->engine().Frame(static_cast<float>(FrameTime));
        }
    };
    play(3 * 3600);
    for (auto _ : state) {
        play(FramesPerIteration);
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FramesPerIteration * FrameTime,
                           benchmark::Counter::kIsRate);
    game.reset();
}
BENCHMARK(BM_LevelAtItsMaxima)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
