/*
 * Moves each layer's playback forward, gathers the clip events passed on the way, and then decides
 * which layers change state. Playback time is counted in loops of the state, not seconds, so 1.5
 * is halfway through the second loop. Advance leaves its blend weights in the shared weights_ and
 * its events in pending_, while StartTransition lists used triggers in consumedTriggers_. Tick
 * sets the order: all layers advance before transitions are tested, triggers are cleared after
 * that, and Dispatch comes last.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A frame longer than this many loops of a clip raises its events for the first loops only.
constexpr int MaxLoopsPerTick = 8;

// Whether every clip of the state loops (an empty state counts as looping).
bool Loops(const AnimatorController& controller, const AnimatorState& state) {
    // One clip that does not loop is enough to make ExitReached treat the whole state as playing
    // once.
    for (const BlendChild& child : state.motion.children) {
        if (!controller.clips()[static_cast<std::size_t>(child.clipIndex)].loop) {
            return false;
        }
    }
    return true;
}

}  // namespace

// The animator's tick: layers advance, transitions are taken, then clip events go out.

void Animator::Tick(float deltaTime) {
    if (!controller_ || IsDestroying()) {
        return;
    }
    const float dt = deltaTime * speed_;
    const std::vector<AnimatorLayer>& definitions = controller_->layers();
    // The pose is filled on the way, from the weights the advance computes anyway.
    pose_.layers.clear();
    // pose_.clips is one flat list for all layers; each layer marks its own stretch with firstClip
    // and clipCount.
    pose_.clips.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerRuntime& runtime = layers_[i];
        const AnimatorLayer& definition = definitions[i];
        AnimatorPoseLayer& layer = pose_.layers.emplace_back();
        layer.name = definition.name;
        layer.weight = runtime.weight;
        layer.firstClip = static_cast<std::uint32_t>(pose_.clips.size());
        // A negative state index means the layer has no state to play. Its pose entry is still
        // added, so pose_.layers keeps the same indices as layers_.
        if (runtime.current.state < 0) {
            continue;
        }
        float fade = 1.0f;
        if (runtime.fading) {
            runtime.fadeElapsed += dt;
            // StartTransition begins a fade only for a duration above 0, so this never divides by
            // zero. With 0.1 s elapsed of 0.4 s, fade is 0.25: the old state weighs 0.75 and the
            // new one 0.25.
            fade = std::min(runtime.fadeElapsed / runtime.fadeDuration, 1.0f);
        }
        // A layer with weight 0 still advances and changes state, but its clips raise no events.
        const bool raise = runtime.weight > 0.0f;
        const float currentWeight = runtime.fading ? 1.0f - fade : 1.0f;
        Advance(definition, runtime.current, dt, currentWeight, raise);
        // Has to come before the second Advance, which overwrites weights_ with those of the next
        // state.
        layer.state = AddPoseClips(definition, runtime.current, currentWeight);
        if (runtime.fading) {
            Advance(definition, runtime.next, dt, fade, raise);
            layer.nextState = AddPoseClips(definition, runtime.next, fade);
            layer.fade = fade;
            if (fade >= 1.0f) {
                // The new state keeps the time it gained during the fade. As fading is now false,
                // its transitions are already tested in this same tick.
                runtime.current = runtime.next;
                runtime.fading = false;
                layer.state = layer.nextState;
                layer.nextState = {};
                layer.fade = 0.0f;
            }
        }
        layer.clipCount = static_cast<std::uint32_t>(pose_.clips.size()) - layer.firstClip;
    }
    poseDirty_ = false;
    consumedTriggers_.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (!layers_[i].fading && layers_[i].current.state >= 0) {
            // A transition taken changes what the pose shows.
            poseDirty_ = EvaluateTransitions(definitions[i], layers_[i]) || poseDirty_;
        }
    }
    // Cleared only after all layers were tested, so one trigger can start a transition in several
    // layers in the same tick.
    for (const int index : consumedTriggers_) {
        values_[static_cast<std::size_t>(index)].b = false;
    }
    Dispatch();
}

// Fills weights_ with one weight per child of the motion. An axis without a parameter (index below
// 0) counts as 0.
void Animator::ComputeWeights(const AnimatorState& state) const {
    const Motion& motion = state.motion;
    const float x = motion.parameterXIndex >= 0
                        ? values_[static_cast<std::size_t>(motion.parameterXIndex)].f
                        : 0.0f;
    const float y = motion.parameterYIndex >= 0
                        ? values_[static_cast<std::size_t>(motion.parameterYIndex)].f
                        : 0.0f;
    motion.ComputeWeights(x, y, weights_);
}

void Animator::Advance(const AnimatorLayer& layer, Playback& playback, float deltaTime,
                       float fadeWeight, bool raiseEvents) {
    const AnimatorState& state = layer.states[static_cast<std::size_t>(playback.state)];
    ComputeWeights(state);
    const std::vector<AnimationClip>& clips = controller_->clips();
    // The state's length is the weighted mean of its clips: 1 s and 2 s at weight 0.5 each give
    // 1.5 s, so a tick of 0.15 s at rate 1 is a step of 0.1 loops. All clips thus share one time
    // and stay in phase. A state without clips counts as 1 s long, so its time still runs and exit
    // times can be met.
    double length = state.motion.children.empty() ? 1.0 : 0.0;  // seconds
    for (std::size_t k = 0; k < state.motion.children.size(); ++k) {
        length += static_cast<double>(weights_[k]) *
                  clips[static_cast<std::size_t>(state.motion.children[k].clipIndex)].length;
    }
    float rate = state.speed;
    if (state.speedParameterIndex >= 0) {
        rate *= values_[static_cast<std::size_t>(state.speedParameterIndex)].f;
    }
    // Set before the early return, so a state that stands still shows no movement to ExitReached
    // and can't pass an exit point twice.
    playback.previousTime = playback.time;
    const double step = rate > 0.0f && length > 0.0 ? deltaTime * rate / length : 0.0;
    // Written as a negation so that a NaN step also returns. A zero or negative step holds the
    // state and leaves `fresh` set, keeping events at time 0 for the first real step.
    if (!(step > 0.0)) {
        return;
    }
    playback.time += step;
    if (raiseEvents) {
        for (std::size_t k = 0; k < state.motion.children.size(); ++k) {
            const float weight = weights_[k] * fadeWeight;
            if (weight > 0.0f) {
                const AnimationClip& clip =
                    clips[static_cast<std::size_t>(state.motion.children[k].clipIndex)];
                CollectEvents(clip, playback, step, weight);
            }
        }
    }
    playback.fresh = false;
}

void Animator::CollectEvents(const AnimationClip& clip, const Playback& playback, double step,
                             float weight) {
    const double from = playback.previousTime;
    const double to = playback.time;
    for (const AnimationEvent& event : clip.events) {
        // Event times are in seconds of their clip; dividing by its length puts them on the same
        // scale as playback time.
        const double at = static_cast<double>(event.time) / clip.length;  // 0..1
        if (!clip.loop) {
            const double lo = std::min(from, 1.0);
            const double hi = std::min(to, 1.0);
            // The range excludes its start, since the tick before already covered it; only a fresh
            // playback includes it, or an event at 0 would be lost. Capping at 1 lets an event at
            // the clip's very end fire once, though time keeps growing past 1.
            if ((playback.fresh ? at >= lo : at > lo) && at <= hi) {
                pending_.push_back({(at - from) / step, 0.0, &clip, &event, weight});
            }
            continue;
        }
        // Passes of `at` in loop k happen at k + at, k >= 0.
        double first = playback.fresh ? std::ceil(from - at) : std::floor(from - at) + 1.0;
        first = std::max(first, 0.0);
        const double last = std::min(std::floor(to - at), first + (MaxLoopsPerTick - 1));
        for (double k = first; k <= last; k += 1.0) {
            pending_.push_back({(k + at - from) / step, k, &clip, &event, weight});
        }
    }
}

// All conditions must hold; a transition without conditions passes at once and depends on its exit
// time alone, if it has one.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const Value& value = values_[static_cast<std::size_t>(condition.parameterIndex)];
        const bool isInt =
            controller_->parameters()[static_cast<std::size_t>(condition.parameterIndex)].type ==
            AnimatorParameterType::Int;
        const float number = isInt ? static_cast<float>(value.i) : value.f;
        bool holds = false;
        switch (condition.mode) {
            case ConditionMode::If:
                holds = value.b;
                break;
            case ConditionMode::IfNot:
                holds = !value.b;
                break;
            case ConditionMode::Greater:
                holds = number > condition.threshold;
                break;
            case ConditionMode::Less:
                holds = number < condition.threshold;
                break;
            case ConditionMode::Equals:
                // Compares whole numbers; the cast drops the fraction of the threshold, so 2.7 is
                // matched by 2.
                holds = value.i == static_cast<int>(condition.threshold);
                break;
            case ConditionMode::NotEqual:
                holds = value.i != static_cast<int>(condition.threshold);
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitReached(const AnimatorState& state, const Playback& playback,
                           float exitTime) const {
    const double exit = exitTime;
    if (exit >= 1.0 || !Loops(*controller_, state)) {
        // Time is not wrapped at the end of a loop, so an exit time of 2.5 is met after two and a
        // half loops and stays met from then on.
        return playback.time >= exit;
    }
    // A looping state meets an exit time below 1 as it passes that point of a loop.
    if (!(playback.time > playback.previousTime)) {
        return false;
    }
    // The first loop whose exit point lies after previousTime. For exit 0.5, moving from 1.2 to
    // 1.6 gives first = 1 and floor(1.1) = 1, so it is met; moving from 1.6 to 1.9 gives first = 2
    // against 1, so it is not.
    const double first = std::max(std::floor(playback.previousTime - exit) + 1.0, 0.0);
    return first <= std::floor(playback.time - exit);
}

// Any-state transitions are tried before the state's own, each list in order, and the first that
// fits is taken. A layer takes at most one per tick. The caller must pass a layer that has a state
// and is not fading.
bool Animator::EvaluateTransitions(const AnimatorLayer& layer, LayerRuntime& runtime) {
    const AnimatorState& current = layer.states[static_cast<std::size_t>(runtime.current.state)];
    const auto take = [&](const AnimatorTransition& transition, bool fromAny) {
        if (fromAny && !transition.canTransitionToSelf &&
            transition.toIndex == runtime.current.state) {
            return false;
        }
        if (transition.exitTime && !ExitReached(current, runtime.current, *transition.exitTime)) {
            return false;
        }
        if (!ConditionsHold(transition)) {
            return false;
        }
        StartTransition(runtime, transition);
        return true;
    };
    for (const AnimatorTransition& transition : layer.anyStateTransitions) {
        if (take(transition, true)) {
            return true;
        }
    }
    for (const AnimatorTransition& transition : current.transitions) {
        if (take(transition, false)) {
            return true;
        }
    }
    return false;
}

void Animator::StartTransition(LayerRuntime& runtime, const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.conditions) {
        if (controller_->parameters()[static_cast<std::size_t>(condition.parameterIndex)].type ==
            AnimatorParameterType::Trigger) {
            // Only noted here; clearing the value now would hide the trigger from the layers still
            // to be tested.
            consumedTriggers_.push_back(condition.parameterIndex);
        }
    }
    // Starts at time 0 and fresh, so an event at the very start of the new state is raised by its
    // first step.
    const Playback entered{transition.toIndex, 0.0, 0.0, true};
    if (transition.duration > 0.0f) {
        runtime.next = entered;
        runtime.fading = true;
        runtime.fadeElapsed = 0.0f;
        runtime.fadeDuration = transition.duration;
    } else {
        // Without a duration the old state is dropped at once and no fade weights are ever
        // computed.
        runtime.current = entered;
        runtime.fading = false;
    }
}

}  // namespace platform
