#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

using platform::GameObject;
using platform::NavAgent;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr int Frames = 300;

// Calls its script with the frame number in every frame's update, before the crowd moves.
class Director : public platform::Component {
public:
    explicit Director(std::function<void(int)> script) : script_(std::move(script)) {}

protected:
    void OnUpdate() override { script_(frame_++); }

private:
    std::function<void(int)> script_;
    int frame_ = 0;
};

struct Sample {
    Vec3 position;
    Vec3 velocity;
    float remaining;
    bool hasPath;
    bool arrived;
    friend bool operator==(const Sample&, const Sample&) = default;
    friend void PrintTo(const Sample& s, std::ostream* out) {
        *out << "at (" << s.position.x << ", " << s.position.z << ") moving (" << s.velocity.x
             << ", " << s.velocity.z << ") " << s.remaining << " to go";
    }
};
using Trajectories = std::map<std::string, std::vector<Sample>>;

// Five lanes 5 apart across a 24 × 24 grid, each with a short wall in its middle that its agent
// walks round: the agents never come near each other, so each one's walk depends on nothing but
// its own state.
class Lanes {
public:
    Lanes() {
        platform::NavGridSettings settings;
        settings.min = Vec2{-12.0f};
        settings.max = Vec2{12.0f};
        platform::Navigation& navigation = engine.navigation();
        navigation.Configure(settings);
        for (int lane = 0; lane < 5; ++lane) {
            const float z = Lane(lane);
            navigation.AddObstacle(
                platform::NavShape::Box(Vec2{-0.5f, z - 1.5f}, Vec2{0.5f, z + 0.5f}));
        }
    }
    static float Lane(int lane) { return -10.0f + 5.0f * static_cast<float>(lane); }

    NavAgent& Spawn(const std::string& name, int lane) {
        GameObject& object = engine.scene().CreateObject(name);
        object.transform().SetPosition({-10.0f, 0.0f, Lane(lane)});
        NavAgent& agent = object.AddComponent<NavAgent>();
        agent.SetSpeed(6.0f);
        agent.SetDestination({10.0f, 0.0f, Lane(lane)});
        agents[name] = &agent;
        return agent;
    }
    void Destroy(const std::string& name) {
        engine.scene().Destroy(agents.at(name)->gameObject());
        agents.erase(name);
    }
    // Runs the frames with `script` acting inside each, recording every agent after each frame.
    Trajectories Run(const std::function<void(int)>& script) {
        engine.scene().CreateObject("director").AddComponent<Director>(script);
        Trajectories out;
        for (int frame = 0; frame < Frames; ++frame) {
            engine.Frame(FrameTime);
            for (const auto& [name, agent] : agents) {
                out[name].push_back({agent->transform().position(), agent->velocity(),
                                     agent->remainingDistance(), agent->hasPath(),
                                     agent->hasArrived()});
            }
        }
        for (const auto& line : engine.log().Lines()) {
            EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
        }
        return out;
    }

    platform::Engine engine;
    std::map<std::string, NavAgent*> agents;
};

// Alone in the level, an agent spawned in `lane` at `frame` (and destroyed at `until`).
std::vector<Sample> Solo(int lane, int frame, int until = Frames) {
    Lanes level;
    if (frame == 0) {
        level.Spawn("solo", lane);
    }
    return level
        .Run([&](int f) {
            if (f == frame && frame > 0) {
                level.Spawn("solo", lane);
            }
            if (f == until) {
                level.Destroy("solo");
            }
        })
        .at("solo");
}

}  // namespace

// Records move about the pool as agents leave it (the last one fills the gap). Whatever moves,
// every agent walks exactly as it would alone, and one switched off in between holds still and
// starts again when switched on.
TEST(NavigationPool, EveryAgentKeepsItsOwnStateWhileOthersComeGoAndSwitchOff) {
    Lanes level;
    for (const char* name : {"a", "b", "c", "d"}) {
        level.Spawn(name, static_cast<int>(level.agents.size()));
    }
    NavAgent* c = level.agents.at("c");
    platform::Navigation& navigation = level.engine.navigation();
    Vec3 heldAt{0.0f};
    const Trajectories walked = level.Run([&](int frame) {
        if (frame == 15) {
            // b goes at the end of this frame; e, spawned now, fills its place in the pool.
            level.Destroy("b");
            level.Spawn("e", 4);
            c->SetEnabled(false);
            heldAt = c->transform().position();
        } else if (frame == 16) {
            EXPECT_EQ(navigation.AgentCount(), 4u);
        } else if (frame == 30) {
            // a goes, and d fills its place; c is sent back where it came from.
            level.Destroy("a");
            c->SetEnabled(true);
            c->SetDestination({-10.0f, 0.0f, Lanes::Lane(2)});
        } else if (frame == 31) {
            EXPECT_EQ(navigation.AgentCount(), 3u);
        }
    });

    EXPECT_EQ(walked.at("d"), Solo(3, 0));
    EXPECT_EQ(walked.at("e"), Solo(4, 15));
    const std::vector<Sample> a = walked.at("a");
    const std::vector<Sample> aAlone = Solo(0, 0, 30);
    ASSERT_EQ(a.size(), 30u);
    EXPECT_EQ(a, std::vector<Sample>(aAlone.begin(), aAlone.begin() + 30));

    const std::vector<Sample>& held = walked.at("c");
    for (int frame = 15; frame < 30; ++frame) {
        EXPECT_EQ(held[frame].position, heldAt) << "frame " << frame;
        EXPECT_EQ(held[frame].velocity, Vec3(0.0f)) << "frame " << frame;
        EXPECT_FALSE(held[frame].hasPath) << "frame " << frame;
    }
    EXPECT_GT(held[15].position.x, -9.9f);
    EXPECT_TRUE(held.back().arrived);
    EXPECT_NEAR(held.back().position.x, -10.0f, 0.06f);
    EXPECT_TRUE(walked.at("d").back().arrived);
    EXPECT_TRUE(walked.at("e").back().arrived);
    EXPECT_EQ(navigation.AgentCount(), 3u);
}
