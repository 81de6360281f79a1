/*
 * Holds the playback state of a controller's layers and turns it into a pose on demand. Bind sizes
 * the runtime lists from the controller, and calls that take a layer index check it with
 * ResolveLayer before using it on either side. Changes mark the pose dirty, and pose() rebuilds it
 * at the next read. Activation registers the animator with the Animation system, and Leave takes
 * it out again.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {

const std::string& NoName() {
    static const std::string empty;
    return empty;
}

// Looping playback keeps the fraction, otherwise time is held at the ends: 2.25 gives 0.25 when
// looping and 1 when not.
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

// Deactivation, the destruction step and the destructor can each call this; Unregister clears
// system_, so a repeated call does nothing.
void Animator::Leave() {
    if (system_ != nullptr) {
        system_->Unregister(*this);
    }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    Bind();
}

// Rebuilds the runtime lists in the controller's order, so index i in values_ and layers_ matches
// parameter and layer i there. Playback and parameter values start over even when the same
// controller is set again, while speed_ is kept.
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
// layers and states

int Animator::ResolveLayer(int layer, const char* what) const {
    // layerCount counts layers_, which is empty without a controller, so an accepted index also
    // proves that controller_ is set.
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
    // NaN and infinities become 0; clamp alone would let NaN through.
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

// The empty test keeps a missing layer or state from matching an empty stateName.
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
    // NaN, infinite and negative starts fall back to 0. Values above 1 are kept: 1.5 on a looping
    // clip is halfway through its second loop.
    const double start =
        std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0;
    LayerRuntime& runtime = layers_[static_cast<std::size_t>(layer)];
    // Both times get the start value, so no stretch before it counts as played. Clearing fading
    // drops a running cross-fade, and the pose then no longer reads next.
    runtime.current = Playback{state, start, start, true};
    runtime.fading = false;
    poseDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// pose

const AnimatorPose& Animator::pose() const {
    // The pose is a cache, so this const call may write mutable members. Code that changes layer
    // weights, playback or the controller has to set poseDirty_, or readers get the old pose.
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
        // weights_ is indexed by the children of the state's motion and comes from the
        // ComputeWeights call just before. Clips without weight are skipped, so the pose never
        // lists one at 0.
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
            // With 0.1 s of a 0.4 s fade elapsed, fade is 0.25: the current state's clips are
            // scaled by 0.75 and the next state's by 0.25.
            const float fade =
                runtime.fading ? std::min(runtime.fadeElapsed / runtime.fadeDuration, 1.0f) : 0.0f;
            ComputeWeights(definition.states[static_cast<std::size_t>(runtime.current.state)]);
            layer.state = AddPoseClips(definition, runtime.current, 1.0f - fade);
            if (runtime.fading) {
                // Both states share weights_, so the current state's clips must be appended before
                // this call replaces the weights.
                ComputeWeights(definition.states[static_cast<std::size_t>(runtime.next.state)]);
                layer.nextState = AddPoseClips(definition, runtime.next, fade);
                layer.fade = fade;
            }
        }
        // The layers' clips lie in one vector: if layer 0 added 3 and layer 1 added 2, layer 1 has
        // firstClip 3 and clipCount 2.
        layer.clipCount = static_cast<std::uint32_t>(pose_.clips.size()) - layer.firstClip;
        pose_.layers.push_back(layer);
    }
}

}  // namespace platform
