#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/animation/Animation.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

// A frame longer than this many loops of a clip raises its events for the first loops only.
constexpr int MaxLoopsPerTick = 8;

const std::string& NoName() {
    static const std::string empty;
    return empty;
}

// Whether every clip of the state loops (an empty state counts as looping).
bool Loops(const AnimatorController& controller, const AnimatorState& state) {
    for (const BlendChild& child : state.motion.children) {
        if (!controller.clips()[static_cast<std::size_t>(child.clipIndex)].loop) {
            return false;
        }
    }
    return true;
}

float Phase(const AnimationClip& clip, double time) {
    if (clip.loop) {
        return static_cast<float>(time - std::floor(time));
    }
    return static_cast<float>(std::clamp(time, 0.0, 1.0));
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller)
    : controller_(std::move(controller)) {
    Bind();
}

Animator::~Animator() {
    Leave();
}

void Animator::OnActivate() {
    System<Animation>().Register(*this);
}

void Animator::OnDeactivate() {
    Leave();
}

void Animator::OnDestroy() {
    Leave();
}

void Animator::Leave() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Bind();
}

void Animator::Bind() {
    values_.clear();
    layers_.clear();
    consumedTriggers_.clear();
    poseDirty_ = true;
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& parameter : controller_->parameters()) {
        values_.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
    for (const AnimatorLayer& layer : controller_->layers()) {
        LayerRuntime runtime;
        runtime.weight = layer.defaultWeight;
        runtime.current.state = layer.defaultState;
        layers_.push_back(runtime);
    }
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        Warn("speed", "Animator on '" + gameObject().name() + "': speed " + std::to_string(speed) +
                          " is not a rate of 0 or more; kept " + std::to_string(speed_));
        return;
    }
    speed_ = speed;
}

// ---------------------------------------------------------------------------------------------
// parameters

void Animator::Warn(const std::string& key, const std::string& message) const {
    const std::string scope = controller_ ? controller_->name() : gameObject().name();
    System<Animation>().WarnOnce(scope + '\n' + key, message);
}

int Animator::Resolve(int id, std::string_view name, const char* what, unsigned types) const {
    const auto label = [&] {
        std::string text = name.empty() ? "id " + std::to_string(id) : "'";
        if (!name.empty()) {
            text.append(name).append("'");
        }
        return text;
    };
    if (!controller_) {
        Warn("no controller", "Animator on '" + gameObject().name() +
                                  "' has no controller; parameter " + label() + " ignored");
        return -1;
    }
    const int index = controller_->FindParameter(id);
    const AnimatorParameter* parameter =
        index >= 0 ? &controller_->parameters()[static_cast<std::size_t>(index)] : nullptr;
    // A name is checked in full, so another name with the same id is not taken for it.
    if (parameter == nullptr || (!name.empty() && parameter->name != name)) {
        Warn(std::to_string(id), "Animator controller '" + controller_->name() +
                                     "' has no parameter " + label() + "; ignored");
        return -1;
    }
    if ((types & (1u << static_cast<unsigned>(parameter->type))) == 0) {
        Warn(std::to_string(id) + what, "Animator controller '" + controller_->name() +
                                            "': " + what + " on " + ToString(parameter->type) +
                                            " parameter " + label() + " ignored");
        return -1;
    }
    return index;
}

void Animator::Write(int index, float f, int i, bool b) {
    if (index < 0) {
        return;
    }
    Value& value = values_[static_cast<std::size_t>(index)];
    switch (controller_->parameters()[static_cast<std::size_t>(index)].type) {
        case AnimatorParameterType::Float:
            value.f = std::isfinite(f) ? f : 0.0f;
            break;
        case AnimatorParameterType::Int:
            value.i = i;
            break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            value.b = b;
            break;
    }
    poseDirty_ = true;
}

const Animator::Value& Animator::Read(int index) const {
    static const Value none;
    return index >= 0 ? values_[static_cast<std::size_t>(index)] : none;
}

void Animator::SetBool(int id, bool value) {
    Write(Resolve(id, {}, "SetBool", Bools), 0, 0, value);
}
void Animator::SetBool(std::string_view name, bool value) {
    Write(Resolve(StringToHash(name), name, "SetBool", Bools), 0, 0, value);
}
void Animator::SetFloat(int id, float value) {
    Write(Resolve(id, {}, "SetFloat", Floats), value, 0, false);
}
void Animator::SetFloat(std::string_view name, float value) {
    Write(Resolve(StringToHash(name), name, "SetFloat", Floats), value, 0, false);
}
void Animator::SetInteger(int id, int value) {
    Write(Resolve(id, {}, "SetInteger", Ints), 0, value, false);
}
void Animator::SetInteger(std::string_view name, int value) {
    Write(Resolve(StringToHash(name), name, "SetInteger", Ints), 0, value, false);
}
void Animator::SetTrigger(int id) {
    Write(Resolve(id, {}, "SetTrigger", Triggers), 0, 0, true);
}
void Animator::SetTrigger(std::string_view name) {
    Write(Resolve(StringToHash(name), name, "SetTrigger", Triggers), 0, 0, true);
}
void Animator::ResetTrigger(int id) {
    Write(Resolve(id, {}, "ResetTrigger", Triggers), 0, 0, false);
}
void Animator::ResetTrigger(std::string_view name) {
    Write(Resolve(StringToHash(name), name, "ResetTrigger", Triggers), 0, 0, false);
}
bool Animator::GetBool(int id) const {
    return Read(Resolve(id, {}, "GetBool", Bools | Triggers)).b;
}
bool Animator::GetBool(std::string_view name) const {
    return Read(Resolve(StringToHash(name), name, "GetBool", Bools | Triggers)).b;
}
float Animator::GetFloat(int id) const {
    return Read(Resolve(id, {}, "GetFloat", Floats)).f;
}
float Animator::GetFloat(std::string_view name) const {
    return Read(Resolve(StringToHash(name), name, "GetFloat", Floats)).f;
}
int Animator::GetInteger(int id) const {
    return Read(Resolve(id, {}, "GetInteger", Ints)).i;
}
int Animator::GetInteger(std::string_view name) const {
    return Read(Resolve(StringToHash(name), name, "GetInteger", Ints)).i;
}

bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

// ---------------------------------------------------------------------------------------------
// layers and states

int Animator::ResolveLayer(int layer, const char* what) const {
    if (layer >= 0 && layer < layerCount()) {
        return layer;
    }
    Warn(std::string("layer ") + std::to_string(layer) + what,
         "Animator on '" + gameObject().name() + "': " + what + " of layer " +
             std::to_string(layer) + ", which does not exist (" + std::to_string(layerCount()) +
             " layers); ignored");
    return -1;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

const std::string& Animator::GetLayerName(int layer) const {
    if (ResolveLayer(layer, "GetLayerName") < 0) {
        return NoName();
    }
    return controller_->layers()[static_cast<std::size_t>(layer)].name;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (ResolveLayer(layer, "SetLayerWeight") < 0) {
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight =
        std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    poseDirty_ = true;
}

float Animator::GetLayerWeight(int layer) const {
    if (ResolveLayer(layer, "GetLayerWeight") < 0) {
        return 0.0f;
    }
    return layers_[static_cast<std::size_t>(layer)].weight;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (ResolveLayer(layer, "GetCurrentStateName") < 0) {
        return NoName();
    }
    return StateName(layer, layers_[static_cast<std::size_t>(layer)].current.state);
}

const std::string& Animator::StateName(int layer, int state) const {
    if (state < 0) {
        return NoName();
    }
    return controller_->layers()[static_cast<std::size_t>(layer)]
        .states[static_cast<std::size_t>(state)]
        .name;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    const std::string& current = GetCurrentStateName(layer);
    return !current.empty() && current == stateName;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    if (ResolveLayer(layer, "GetCurrentStateNormalizedTime") < 0) {
        return 0.0f;
    }
    return static_cast<float>(layers_[static_cast<std::size_t>(layer)].current.time);
}

bool Animator::IsInTransition(int layer) const {
    return ResolveLayer(layer, "IsInTransition") >= 0 &&
           layers_[static_cast<std::size_t>(layer)].fading;
}

const std::string& Animator::GetNextStateName(int layer) const {
    if (ResolveLayer(layer, "GetNextStateName") < 0) {
        return NoName();
    }
    const LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
    return runtime.fading ? StateName(layer, runtime.next.state) : NoName();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (ResolveLayer(layer, "Play") < 0) {
        return;
    }
    const AnimatorLayer& definition = controller_->layers()[static_cast<std::size_t>(layer)];
    const int state = definition.FindState(stateName);
    if (state < 0) {
        Warn("Play " + std::string(stateName),
             "Animator controller '" + controller_->name() + "': layer '" + definition.name +
                 "' has no state '" + std::string(stateName) + "' to play; ignored");
        return;
    }
    const double start =
        std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0;
    LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
    runtime.current = Playback{state, start, start, true};
    runtime.fading = false;
    poseDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// the tick

void Animator::Tick(float deltaTime) {
    if (!controller_ || IsDestroying()) {
        return;
    }
    const float dt = deltaTime * speed_;
    const std::vector<AnimatorLayer>& definitions = controller_->layers();
    // The pose is filled on the way, from the weights the advance computes anyway.
    pose_.layers.clear();
    pose_.clips.clear();
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        LayerRuntime& runtime = layers_[i];
        const AnimatorLayer& definition = definitions[i];
        AnimatorPoseLayer& layer = pose_.layers.emplace_back();
        layer.name = definition.name;
        layer.weight = runtime.weight;
        layer.firstClip = static_cast<std::uint32_t>(pose_.clips.size());
        if (runtime.current.state < 0) {
            continue;
        }
        float fade = 1.0f;
        if (runtime.fading) {
            runtime.fadeElapsed += dt;
            fade = std::min(runtime.fadeElapsed / runtime.fadeDuration, 1.0f);
        }
        const bool raise = runtime.weight > 0.0f;
        const float currentWeight = runtime.fading ? 1.0f - fade : 1.0f;
        Advance(definition, runtime.current, dt, currentWeight, raise);
        layer.state = AddPoseClips(definition, runtime.current, currentWeight);
        if (runtime.fading) {
            Advance(definition, runtime.next, dt, fade, raise);
            layer.nextState = AddPoseClips(definition, runtime.next, fade);
            layer.fade = fade;
            if (fade >= 1.0f) {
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
    for (const int index : consumedTriggers_) {
        values_[static_cast<std::size_t>(index)].b = false;
    }
    Dispatch();
}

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
    double length = state.motion.children.empty() ? 1.0 : 0.0;  // seconds
    for (std::size_t k = 0; k < state.motion.children.size(); ++k) {
        length += static_cast<double>(weights_[k]) *
                  clips[static_cast<std::size_t>(state.motion.children[k].clipIndex)].length;
    }
    float rate = state.speed;
    if (state.speedParameterIndex >= 0) {
        rate *= values_[static_cast<std::size_t>(state.speedParameterIndex)].f;
    }
    playback.previousTime = playback.time;
    const double step = rate > 0.0f && length > 0.0 ? deltaTime * rate / length : 0.0;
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
        const double at = static_cast<double>(event.time) / clip.length;  // 0..1
        if (!clip.loop) {
            const double lo = std::min(from, 1.0);
            const double hi = std::min(to, 1.0);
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
        return playback.time >= exit;
    }
    // A looping state meets an exit time below 1 as it passes that point of a loop.
    if (!(playback.time > playback.previousTime)) {
        return false;
    }
    const double first = std::max(std::floor(playback.previousTime - exit) + 1.0, 0.0);
    return first <= std::floor(playback.time - exit);
}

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
            consumedTriggers_.push_back(condition.parameterIndex);
        }
    }
    const Playback entered{transition.toIndex, 0.0, 0.0, true};
    if (transition.duration > 0.0f) {
        runtime.next = entered;
        runtime.fading = true;
        runtime.fadeElapsed = 0.0f;
        runtime.fadeDuration = transition.duration;
    } else {
        runtime.current = entered;
        runtime.fading = false;
    }
}

// ---------------------------------------------------------------------------------------------
// events

void Animator::Dispatch() {
    if (pending_.empty()) {
        return;
    }
    // Few and nearly in order: an insertion sort, stable and without allocation.
    for (std::size_t i = 1; i < pending_.size(); ++i) {
        const PendingEvent moving = pending_[i];
        std::size_t j = i;
        for (; j > 0 && (moving.at < pending_[j - 1].at ||
                         (moving.at == pending_[j - 1].at && moving.loop < pending_[j - 1].loop));
             --j) {
            pending_[j] = pending_[j - 1];
        }
        pending_[j] = moving;
    }
    // Callbacks may replace the controller or raise more events: keep both apart from them.
    std::vector<PendingEvent> events;
    events.swap(pending_);
    const std::shared_ptr<const AnimatorController> keep = controller_;
    GameObject& object = gameObject();
    for (const PendingEvent& pending : events) {
        if (!isActiveAndEnabled() || IsDestroying()) {
            break;
        }
        OperationCall call;
        call.name = pending.event->functionName;
        call.clip = pending.clip->name;
        call.weight = pending.weight;
        call.floatValue = pending.event->floatParameter;
        call.intValue = pending.event->intParameter;
        call.stringValue = pending.event->stringParameter;
        bool handled = false;
        // By index: a callback may add components to the object.
        for (std::size_t i = 0; i < object.components().size(); ++i) {
            Component& component = *object.components()[i];
            if (!component.IsCreated() || component.IsDestroying() ||
                !component.HasOperation(call.name)) {
                continue;
            }
            handled = true;
            Guarded(
                scene().log(),
                [&] {
                    return component.CallSite(call.name) + " (animation event of clip '" +
                           pending.clip->name + "')";
                },
                [&] { component.CallOperation(call.name, call); });
        }
        if (!handled) {
            System<Animation>().NoteUnhandled(call.name);
        }
    }
    events.clear();
    if (pending_.empty()) {
        pending_.swap(events);
    }
}

// ---------------------------------------------------------------------------------------------
// pose

const AnimatorPose& Animator::pose() const {
    if (poseDirty_) {
        BuildPose();
        poseDirty_ = false;
    }
    return pose_;
}

std::string_view Animator::AddPoseClips(const AnimatorLayer& layer, const Playback& playback,
                                        float stateWeight) const {
    const AnimatorState& state = layer.states[static_cast<std::size_t>(playback.state)];
    const std::vector<AnimationClip>& clips = controller_->clips();
    for (std::size_t k = 0; k < state.motion.children.size(); ++k) {
        const float weight = weights_[k] * stateWeight;
        if (weight <= 0.0f) {
            continue;
        }
        const int index = state.motion.children[k].clipIndex;
        const AnimationClip& clip = clips[static_cast<std::size_t>(index)];
        pose_.clips.push_back({clip.name, index, state.name, Phase(clip, playback.time), weight});
    }
    return state.name;
}

void Animator::BuildPose() const {
    pose_.layers.clear();
    pose_.clips.clear();
    if (!controller_) {
        return;
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const AnimatorLayer& definition = controller_->layers()[i];
        const LayerRuntime& runtime = layers_[i];
        AnimatorPoseLayer layer;
        layer.name = definition.name;
        layer.weight = runtime.weight;
        layer.firstClip = static_cast<std::uint32_t>(pose_.clips.size());
        if (runtime.current.state >= 0) {
            const float fade =
                runtime.fading ? std::min(runtime.fadeElapsed / runtime.fadeDuration, 1.0f) : 0.0f;
            ComputeWeights(definition.states[static_cast<std::size_t>(runtime.current.state)]);
            layer.state = AddPoseClips(definition, runtime.current, 1.0f - fade);
            if (runtime.fading) {
                ComputeWeights(definition.states[static_cast<std::size_t>(runtime.next.state)]);
                layer.nextState = AddPoseClips(definition, runtime.next, fade);
                layer.fade = fade;
            }
        }
        layer.clipCount = static_cast<std::uint32_t>(pose_.clips.size()) - layer.firstClip;
        pose_.layers.push_back(layer);
    }
}

}  // namespace platform
