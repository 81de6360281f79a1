#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ProcessContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace testing_support {

// A fresh engine per test, in a process context of its own (so the zone state, the enemy and
// service registries and the single objects start empty), stepped at a fixed frame time. A test
// fails if the engine logged an error it did not expect.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float FrameTime = 1.0f / 60.0f;

    explicit EngineTest(platform::EngineSettings settings = {})
        : engine_(std::make_unique<platform::Engine>(settings)) {}

    void TearDown() override {
        if (!expectErrors_) {
            for (const auto& line : engine_->log().Lines()) {
                EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
            }
        }
        engine_.reset();
    }

    platform::Engine& engine() { return *engine_; }
    platform::Scene& scene() { return engine_->scene(); }

    void Step(int frames = 1, float dt = FrameTime) {
        for (int i = 0; i < frames; ++i) {
            engine_->Frame(dt);
        }
    }
    // Steps until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds, float dt = FrameTime) {
        const int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }
    void ExpectErrors() { expectErrors_ = true; }

    // Declared before the engine so that the engine's objects may reach them until it is gone.
    Scripts::Infrastructure::ProcessContext context_;
    std::vector<std::string> journal;
    std::unique_ptr<platform::Engine> engine_;
    bool expectErrors_ = false;
};

// Records every lifecycle step it receives into a shared journal as "name:Step".
class Recorder : public platform::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    const std::string& label() const { return name_; }

protected:
    void OnCreate() override { Note("OnCreate"); }
    void OnActivate() override { Note("OnActivate"); }
    void OnDeactivate() override { Note("OnDeactivate"); }
    void OnStart() override { Note("OnStart"); }
    void OnUpdate() override { Note("OnUpdate"); }
    void OnLateUpdate() override { Note("OnLateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { journal_.push_back(name_ + ":" + step); }
    std::vector<std::string>& journal_;
    std::string name_;
};

// Asks for a reload from inside a frame, as the restart button does: arm it, step one frame.
class Restarter : public platform::Component {
public:
    bool armed = false;

protected:
    void OnUpdate() override {
        if (armed) {
            armed = false;
            scene().Reload();
        }
    }
};

}  // namespace testing_support
