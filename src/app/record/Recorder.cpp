#include "app/record/Recorder.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "app/record/StateHash.h"
#include "platform/core/JsonFile.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"

namespace app {

Recorder::Recorder(const std::string& path, RecordingSetup setup)
    : path_(path),
      out_(path, std::ios::binary | std::ios::trunc),
      setup_(std::move(setup)),
      frameTime_(setup_.frameTime),
      screen_(setup_.screen) {
    if (!out_) {
        throw platform::InputError(platform::Escaped(path, platform::MaxQuotedPathBytes) +
                                   ": cannot be written");
    }
}

void Recorder::WriteHead() {
    if (headWritten_) {
        return;
    }
    headWritten_ = true;
    const std::string head = SetupJson(setup_).dump();
    out_ << head.substr(0, head.size() - 1) << ",\n\"steps\": [";
}

Recorder::~Recorder() {
    Close();
}

void Recorder::BeforeFrame(const platform::InputState& input, float frameTime, glm::ivec2 screen) {
    RecordedStep step = RecordedStep::Between(last_, input);
    if (!headWritten_) {
        // The setup says how the first frame begins.
        setup_.frameTime = frameTime_ = frameTime;
        setup_.screen = screen_ = screen;
        WriteHead();
    }
    if (frameTime != frameTime_) {
        step.frameTime = frameTime_ = frameTime;
    }
    if (screen != screen_) {
        step.screen = screen_ = screen;
    }
    last_ = input;
    if (pending_ && !pending_->hashes && step.Quiet()) {
        ++pending_->quiet;
        return;
    }
    Flush();
    pending_ = std::move(step);
}

void Recorder::AfterFrame(platform::Engine& engine) {
    ++frames_;
    if (pending_ && frames_ % static_cast<std::uint64_t>(setup_.hashEvery) == 0) {
        pending_->hashes = HashState(engine);
    }
}

void Recorder::Finish(platform::Engine& engine) {
    if (pending_ && !pending_->hashes) {
        pending_->hashes = HashState(engine);
    }
    Close();
    if (!out_) {
        throw platform::InputError(platform::Escaped(path_, platform::MaxQuotedPathBytes) +
                                   ": the recording could not be written");
    }
}

void Recorder::Flush() {
    if (!pending_) {
        return;
    }
    out_ << (first_ ? "\n" : ",\n") << StepJson(*pending_).dump();
    first_ = false;
    pending_.reset();
}

void Recorder::Close() {
    if (closed_) {
        return;
    }
    closed_ = true;
    WriteHead();
    Flush();
    out_ << "\n],\n\"frames\": " << frames_ << "}\n";
    out_.close();
}

Replayer::Replayer(Recording recording)
    : recording_(std::move(recording)),
      frameTime_(recording_.setup.frameTime),
      screen_(recording_.setup.screen) {}

float Replayer::NextFrameTime() const {
    if (Finished()) {
        return 0.0f;
    }
    const RecordedStep& step = recording_.steps[step_];
    return within_ == 0 && step.frameTime ? *step.frameTime : frameTime_;
}

std::optional<ReplayMismatch> Replayer::Step(platform::Engine& engine) {
    if (Finished()) {
        return std::nullopt;
    }
    const RecordedStep& step = recording_.steps[step_];
    if (within_ == 0) {
        frameTime_ = step.frameTime.value_or(frameTime_);
        screen_ = step.screen.value_or(screen_);
        input_ = step.Apply(input_);
    } else {
        input_ = RecordedStep{}.Apply(input_);
    }
    engine.input().Restore(input_);
    engine.ui().SetScreenSize(screen_.x, screen_.y);
    engine.Frame(frameTime_);
    ++played_;
    std::optional<ReplayMismatch> mismatch;
    if (++within_ > step.quiet) {
        if (step.hashes) {
            const StateHashes now = HashState(engine);
            ++compared_;
            for (std::size_t i = 0; i < now.size() && i < step.hashes->size(); ++i) {
                if (now[i] != (*step.hashes)[i]) {
                    if (!mismatch) {
                        mismatch.emplace().frame = played_;
                    }
                    mismatch->parts.push_back(now[i].first);
                }
            }
        }
        ++step_;
        within_ = 0;
    }
    return mismatch;
}

std::string Describe(const ReplayMismatch& mismatch) {
    std::string parts;
    for (std::size_t i = 0; i < mismatch.parts.size(); ++i) {
        parts += (i == 0                           ? ""
                  : i + 1 == mismatch.parts.size() ? " and "
                                                   : ", ") +
                 mismatch.parts[i];
    }
    return "frame " + std::to_string(mismatch.frame) +
           ": the state differs from the recording in " + parts;
}

}  // namespace app
