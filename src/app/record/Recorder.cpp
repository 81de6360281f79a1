/*
 * Writes a run to disk frame by frame and plays such a recording back. The recorder stores each
 * frame's input as a difference from the frame before, folds unchanged frames into the current
 * step and rewrites only the tail of the file. The replayer reverses this, applying each step to
 * the input it keeps, running the engine and comparing hashes where a step has them. Both need the
 * same order: input before the engine's frame, hashes after it.
 */
#include "app/record/Recorder.h"

#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/record/StateHash.h"
#include "platform/core/JsonFile.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Ui.h"

namespace app {

// frameTime_ and screen_ read setup_, not the moved-from parameter, which works because the class
// declares setup_ ahead of them.
Recorder::Recorder(const std::string& path, RecordingSetup setup)
    : path_(path),
      file_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)),
      setup_(std::move(setup)),
      frameTime_(setup_.frameTime),
      screen_(setup_.screen) {
    if (file_ < 0) {
        throw platform::InputError(platform::Escaped(path, platform::MaxQuotedPathBytes) +
                                   ": cannot be written");
    }
}

Recorder::~Recorder() {
    if (frames_ == 0) {
        // A run that ended before its first frame: a recording of none.
        WriteHead();
        const std::string end = "\n],\n\"frames\": 0}\n";
        (void)pwrite(file_, end.data(), end.size(), static_cast<off_t>(written_));
    }
    close(file_);
}

void Recorder::WriteHead() {
    // Dropping the last character, the closing brace, keeps the object open so that the steps can
    // follow as its next member.
    const std::string head = SetupJson(setup_).dump();
    const std::string start = head.substr(0, head.size() - 1) + ",\n\"steps\": [";
    failed_ = pwrite(file_, start.data(), start.size(), 0) != static_cast<ssize_t>(start.size());
    pendingAt_ = written_ = start.size();
}

void Recorder::BeforeFrame(const platform::InputState& input, float frameTime, glm::ivec2 screen) {
    RecordedStep step = RecordedStep::Between(last_, input);
    if (frames_ == 0) {
        // The setup says how the first frame begins.
        setup_.frameTime = frameTime_ = frameTime;
        setup_.screen = screen_ = screen;
        WriteHead();
    }
    // On the first frame both values were just set from the arguments, so neither is repeated in
    // the step.
    if (frameTime != frameTime_) {
        step.frameTime = frameTime_ = frameTime;
    }
    if (screen != screen_) {
        step.screen = screen_ = screen;
    }
    last_ = input;
    ++frames_;
    // Hashes belong to a step's last frame, so a hashed step takes no more frames. With hashEvery
    // 3 and unchanged input, frames 1 to 3 make one step with quiet 2, and frame 4 starts the
    // next.
    if (pending_ && !pending_->hashes && step.Quiet()) {
        ++pending_->quiet;
    } else {
        if (pending_) {
            // The step before is written for good; this one begins after it.
            pendingAt_ += (first_ ? 1 : 2) + StepJson(*pending_).dump().size();
            // Must follow the sum above, which counts a newline before the first step and a comma
            // and newline before later ones.
            first_ = false;
        }
        pending_ = std::move(step);
    }
    WritePending();
}

void Recorder::AfterFrame(platform::Engine& engine) {
    // hashEvery is a divisor here, so it must not be 0.
    if (pending_ && frames_ % static_cast<std::uint64_t>(setup_.hashEvery) == 0) {
        pending_->hashes = HashState(engine);
        WritePending();
    }
}

void Recorder::Finish(platform::Engine& engine) {
    // Skipped when AfterFrame has already hashed this step or no frame was begun.
    if (pending_ && !pending_->hashes) {
        pending_->hashes = HashState(engine);
        WritePending();
    }
    if (failed_) {
        throw platform::InputError(platform::Escaped(path_, platform::MaxQuotedPathBytes) +
                                   ": the recording could not be written");
    }
}

void Recorder::WritePending() {
    const std::string text = (first_ ? "\n" : ",\n") + StepJson(*pending_).dump() +
                             "\n],\n\"frames\": " + std::to_string(frames_) + "}\n";
    if (pwrite(file_, text.data(), text.size(), static_cast<off_t>(pendingAt_)) !=
        static_cast<ssize_t>(text.size())) {
        failed_ = true;
        return;
    }
    const std::uint64_t end = pendingAt_ + text.size();
    // If the new text ends earlier than the old, the leftover would follow the closing brace and
    // spoil the JSON, so it is cut off.
    if (end < written_ && ftruncate(file_, static_cast<off_t>(end)) != 0) {
        failed_ = true;
    }
    written_ = end;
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
    // A step's own frame time matters here only before its first frame; afterwards Step has copied
    // it to frameTime_.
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
        // An empty step clears the presses, releases and pointer events of the frame before but
        // keeps held keys and the pointer.
        input_ = RecordedStep{}.Apply(input_);
    }
    engine.input().Restore(input_);
    engine.ui().SetScreenSize(screen_.x, screen_.y);
    engine.Frame(frameTime_);
    ++played_;
    std::optional<ReplayMismatch> mismatch;
    // A step lasts 1 + quiet frames: with quiet 2 it ends when within_ reaches 3.
    if (++within_ > step.quiet) {
        if (step.hashes) {
            const StateHashes now = HashState(engine);
            ++compared_;
            for (std::size_t i = 0; i < now.size() && i < step.hashes->size(); ++i) {
                // Compares name and hash at the same index, so both lists must have the same
                // order.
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
    // Parts a, b and c give "a, b and c"; two give "a and b".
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
