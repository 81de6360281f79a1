#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/navigation/FlowField.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavGrid.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"

using platform::Engine;
using platform::NavAgent;
using platform::NavGridSettings;
using platform::Navigation;
using platform::NavShape;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// The second coordinate of these points is world z. Each point lies 12 from the centre on one
// axis, 1 beyond the outer wall face at 11, which is more than the clearance of 0.63 used below.
const std::array<Vec2, 12> BasePoints{Vec2{-8.0f, 12.0f}, Vec2{-5.0f, 12.0f},  Vec2{5.0f, 12.0f},
                                      Vec2{8.0f, 12.0f},  Vec2{12.0f, -7.0f},  Vec2{12.0f, 0.0f},
                                      Vec2{12.0f, 7.0f},  Vec2{-12.0f, -7.0f}, Vec2{-12.0f, 0.0f},
                                      Vec2{-12.0f, 7.0f}, Vec2{-5.0f, -12.0f}, Vec2{5.0f, -12.0f}};
const std::array<Vec2, 6> Spawners{Vec2{-22.0f, 42.0f}, Vec2{22.0f, 42.0f},  Vec2{55.0f, 0.0f},
                                   Vec2{55.0f, 35.0f},  Vec2{-25.0f, 80.0f}, Vec2{25.0f, 80.0f}};

// The level: 105 x 115 units closed by walls, a rock corner, and the walled base whose inside
// and gate are no ground for monsters.
void BuildLevel(Navigation& navigation, float clearance) {
    // The area of 105 by 115 at a cell size of 0.5 gives 210 by 230 cells, 48300 in all.
    NavGridSettings settings;
    settings.min = Vec2{-35.0f, -20.0f};
    settings.max = Vec2{70.0f, 95.0f};
    settings.cellSize = 0.5f;
    settings.clearance = clearance;
    navigation.Configure(settings);
    navigation.AddObstacle(NavShape::Box(Vec2{35.0f, 50.0f}, Vec2{70.0f, 95.0f}));
    // Base walls in segments 2 long, 1 thick, centred on +-10.5; the gate opening is x -2..2.
    for (float a = -11.0f; a < 11.0f; a += 2.0f) {
        const float b = a + 2.0f;
        navigation.AddObstacle(NavShape::Box(Vec2{a, -11.0f}, Vec2{b, -10.0f}));
        navigation.AddObstacle(NavShape::Box(Vec2{-11.0f, a}, Vec2{-10.0f, b}));
        navigation.AddObstacle(NavShape::Box(Vec2{10.0f, a}, Vec2{11.0f, b}));
        // Only this side has the gate, so its segments are cut at -2 and 2. The segment -3 to -1
        // is shortened to -3 to -2, -1 to 1 is left out, and 1 to 3 becomes 2 to 3.
        if (b <= -2.0f || a >= 2.0f) {
            navigation.AddObstacle(NavShape::Box(Vec2{a, 10.0f}, Vec2{b, 11.0f}));
        } else if (a < -2.0f) {
            navigation.AddObstacle(NavShape::Box(Vec2{a, 10.0f}, Vec2{-2.0f, 11.0f}));
        } else if (b > 2.0f) {
            navigation.AddObstacle(NavShape::Box(Vec2{2.0f, 10.0f}, Vec2{b, 11.0f}));
        }
    }
    // The gate opening is filled by a box of its own, so the ring of walls is closed for the
    // agents.
    navigation.AddObstacle(NavShape::Box(Vec2{-2.0f, 10.0f}, Vec2{2.0f, 11.0f}));
    navigation.MarkUnwalkable(NavShape::Box(Vec2{-10.0f, -10.0f}, Vec2{10.0f, 10.0f}));
}

struct Kind {
    float speed;
    float size;
};
// March speeds and sizes of the three monster kinds.
constexpr std::array<Kind, 3> Kinds{Kind{1.6f, 1.0f}, Kind{1.2f, 1.4f}, Kind{2.4f, 0.9f}};

// Monsters spread over the level outside the base, each marching on a base point and, once
// there, back to a spawner and so on, so the crowd keeps moving.
class Horde {
public:
    explicit Horde(int count) : engine_(std::make_unique<Engine>()) {
        Navigation& navigation = engine_->navigation();
        // The clearance equals the radius of the largest kind, 0.45 * 1.4 = 0.63, so one grid
        // suits all three.
        BuildLevel(navigation, 0.63f);
        // The fixed seed gives the same starting places in every run of one build.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(-33.0f, 68.0f);
        std::uniform_real_distribution<float> z(-18.0f, 93.0f);
        for (int i = 0; i < count; ++i) {
            Vec3 at{0.0f};
            do {
                at = Vec3{x(random), 0.0f, z(random)};
            } while (!navigation.IsWalkable(at) || glm::length(Vec2{at.x, at.z}) < 16.0f);
            platform::GameObject& object =
                engine_->scene().CreateObject("monster" + std::to_string(i));
            object.transform().SetPosition(at);
            NavAgent& agent = object.AddComponent<NavAgent>();
            const Kind& kind = Kinds[static_cast<std::size_t>(i) % Kinds.size()];
            agent.SetSpeed(kind.speed);
            agent.SetRadius(0.45f * kind.size);
            agents_.push_back(&agent);
            homeward_.push_back(false);
        }
        // Goals are set but nothing is ticked, so the caller's first Tick meets the whole crowd
        // setting out at once.
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            Aim(i);
        }
    }

    Navigation& navigation() { return engine_->navigation(); }
    // Some agent still waits for its destination's field to reach it.
    [[nodiscard]] bool Waiting() const {
        return std::any_of(agents_.begin(), agents_.end(),
                           [](const NavAgent* agent) { return agent->pathPending(); });
    }

    void Frame() {
        for (std::size_t i = 0; i < agents_.size(); ++i) {
            // Arrivals are handled before the tick, so an agent that has arrived gets its new goal
            // in the same frame.
            if (agents_[i]->hasArrived()) {
                homeward_[i] = !homeward_[i];
                Aim(i);
            }
        }
        navigation().Tick(FrameTime);
    }

private:
    void Aim(std::size_t i) {
        // The index fixes both ends of an agent's route: agent 13 goes between base point 1 and
        // spawner 1. However large the crowd, there are at most 12 + 6 = 18 different goals.
        const Vec2 to =
            homeward_[i] ? Spawners[i % Spawners.size()] : BasePoints[i % BasePoints.size()];
        agents_[i]->SetDestination(Vec3{to.x, 0.0f, to.y});
    }

    std::unique_ptr<Engine> engine_;
    std::vector<NavAgent*> agents_;
    std::vector<bool> homeward_;
};

// The frame in which a horde first sets out: its fields are built out to the agents within the
// frame's budget.
void BM_NavigationFirstFrame(benchmark::State& state) {
    std::uint64_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto horde = std::make_unique<Horde>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        horde->navigation().Tick(FrameTime);
        state.PauseTiming();
        built = horde->navigation().fields().BuildsStarted();
        horde.reset();
        state.ResumeTiming();
    }
    state.counters["fields_started"] = static_cast<double>(built);
}
BENCHMARK(BM_NavigationFirstFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// From setting out until every agent follows its destination's field: the start-up cost, and
// per frame.
void BM_NavigationUntilFieldsReady(benchmark::State& state) {
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto horde = std::make_unique<Horde>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        frames = 0;
        do {
            horde->Frame();
            ++frames;
        } while (horde->Waiting());
        state.PauseTiming();
        horde.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_NavigationUntilFieldsReady)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// A marching horde once its fields exist: the cost of a frame.
void BM_NavigationSteadyFrame(benchmark::State& state) {
    Horde horde(static_cast<int>(state.range(0)));
    for (int i = 0; i < 600; ++i) {
        horde.Frame();
    }
    const std::uint64_t before = horde.navigation().fields().BuildsStarted();
    for (auto _ : state) {
        horde.Frame();
    }
    state.counters["fields_started"] =
        static_cast<double>(horde.navigation().fields().BuildsStarted() - before);
    state.counters["fields_held"] = horde.navigation().fields().FieldCount();
}
BENCHMARK(BM_NavigationSteadyFrame)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// One whole field over the level's grid.
void BM_FlowFieldBuild(benchmark::State& state) {
    Engine engine;
    BuildLevel(engine.navigation(), 0.63f);
    const platform::NavGrid& grid = engine.navigation().grid();
    platform::FlowFieldCache cache(grid);
    // With room for one field and twelve goals taken in turn, the field kept from the last round
    // is never the one asked for, so each iteration has to build.
    cache.SetCapacity(1);
    int goal = 0;
    for (auto _ : state) {
        const Vec2 point = BasePoints[static_cast<std::size_t>(goal++) % BasePoints.size()];
        // The nearest walkable point is dereferenced unchecked, so the grid must have walkable
        // ground for each base point.
        const auto id = cache.Acquire(grid.CellAt(*grid.NearestWalkable(point)));
        while (cache.QueuedCount() > 0) {
            // A budget of about a billion lets a build run on instead of being spread over many
            // small calls.
            cache.RunBuilds(1 << 30);
        }
        // Pairs with the Acquire above, so no field stays held when the goal changes.
        cache.Release(id);
    }
    state.counters["cells"] = static_cast<double>(grid.WalkableCount());
}
BENCHMARK(BM_FlowFieldBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
