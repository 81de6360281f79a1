#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/scene/Component.h"

namespace platform {

class Animation;

// What the renderer draws, as of the last tick. The names view the controller's data and stay
// valid while the animator keeps that controller.
struct AnimatorPoseClip {
    std::string_view clip;
    int clipIndex = -1;      // into controller()->clips()
    std::string_view state;  // the state playing it
    float phase = 0.0f;      // 0..1 through the clip
    float weight = 0.0f;     // blend weight × cross-fade weight, > 0
};

struct AnimatorPoseLayer {
    std::string_view name;
    float weight = 0.0f;         // layer weight, 0..1
    std::string_view state;      // current state; during a cross-fade the one fading out
    std::string_view nextState;  // the state fading in, empty when none
    float fade = 0.0f;           // weight of nextState, 0..1
    std::uint32_t firstClip = 0;
    std::uint32_t clipCount = 0;
};

struct AnimatorPose {
    [[nodiscard]] std::span<const AnimatorPoseClip> Clips(const AnimatorPoseLayer& layer) const {
        return {clips.data() + layer.firstClip, layer.clipCount};
    }

    std::vector<AnimatorPoseLayer> layers;
    std::vector<AnimatorPoseClip> clips;
};

// Plays an AnimatorController on its object: parameters drive the layers' state machines, and
// clip events call named operations on the object's components (see the notes at the end).
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);
    ~Animator() override;

    [[nodiscard]] static constexpr int StringToHash(std::string_view name) {
        return AnimatorController::StringToHash(name);
    }

    // controller; setting one starts it afresh from its defaults
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& controller() const {
        return controller_;
    }
    void SetController(std::shared_ptr<const AnimatorController> controller);

    // playback rate of every layer, >= 0
    [[nodiscard]] float speed() const { return speed_; }
    void SetSpeed(float speed);

    // parameters, by id (StringToHash) or by name; unknown ones warn once and are ignored
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value);
    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(int id);
    void SetTrigger(std::string_view name);
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name);
    // GetBool also reads whether a trigger is set.
    [[nodiscard]] bool GetBool(int id) const;
    [[nodiscard]] bool GetBool(std::string_view name) const;
    [[nodiscard]] float GetFloat(int id) const;
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(int id) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;
    [[nodiscard]] bool HasParameter(int id) const;

    // layers
    [[nodiscard]] int layerCount() const { return static_cast<int>(layers_.size()); }
    [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;  // -1 if absent
    [[nodiscard]] const std::string& GetLayerName(int layer) const;
    void SetLayerWeight(int layer, float weight);  // weight clamped to 0..1
    [[nodiscard]] float GetLayerWeight(int layer) const;

    // states; during a cross-fade the current state is the one fading out, the next state the
    // one fading in, until the fade ends
    [[nodiscard]] const std::string& GetCurrentStateName(int layer = 0) const;
    [[nodiscard]] bool IsInState(std::string_view stateName, int layer = 0) const;
    // Cycles since the state was entered: the fraction is the point in the loop.
    [[nodiscard]] float GetCurrentStateNormalizedTime(int layer = 0) const;
    [[nodiscard]] bool IsInTransition(int layer = 0) const;
    [[nodiscard]] const std::string& GetNextStateName(int layer = 0) const;
    // Switches at once (no cross-fade) to the state, at a normalised time >= 0.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    // As of the last tick, brought up to date by any change made since (parameters, Play,
    // layer weights).
    [[nodiscard]] const AnimatorPose& pose() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDestroy() override;

private:
    friend class Animation;

    struct Value {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playback {
        int state = -1;
        double time = 0.0;          // normalised, grows by one per loop
        double previousTime = 0.0;  // before the last advance
        bool fresh = true;          // not advanced since entered: an event at its start is due
    };
    struct LayerRuntime {
        float weight = 1.0f;
        Playback current;
        Playback next;  // while fading
        bool fading = false;
        float fadeElapsed = 0.0f;   // seconds
        float fadeDuration = 0.0f;  // seconds, > 0 while fading
    };
    struct PendingEvent {
        double at = 0.0;    // fraction of the tick at which playback passed the event
        double loop = 0.0;  // which loop of the clip, so a loop's end comes before the next start
        const AnimationClip* clip = nullptr;
        const AnimationEvent* event = nullptr;
        float weight = 0.0f;
    };

    // called by Animation once per frame while registered
    void Tick(float deltaTime);

    void Bind();
    void Leave();  // out of the system's list
    [[nodiscard]] const std::string& StateName(int layer, int state) const;
    void Advance(const AnimatorLayer& layer, Playback& playback, float deltaTime, float fadeWeight,
                 bool raiseEvents);
    void CollectEvents(const AnimationClip& clip, const Playback& playback, double step,
                       float weight);
    // Returns whether a transition was taken.
    bool EvaluateTransitions(const AnimatorLayer& layer, LayerRuntime& runtime);
    [[nodiscard]] bool ConditionsHold(const AnimatorTransition& transition) const;
    [[nodiscard]] bool ExitReached(const AnimatorState& state, const Playback& playback,
                                   float exitTime) const;
    void StartTransition(LayerRuntime& runtime, const AnimatorTransition& transition);
    void Dispatch();
    void ComputeWeights(const AnimatorState& state) const;
    // Appends the state's clips to the pose from the weights just computed; returns its name.
    std::string_view AddPoseClips(const AnimatorLayer& layer, const Playback& playback,
                                  float stateWeight) const;
    void BuildPose() const;

    // parameter types, as bits of a mask
    static constexpr unsigned Floats = 1u << static_cast<unsigned>(AnimatorParameterType::Float);
    static constexpr unsigned Ints = 1u << static_cast<unsigned>(AnimatorParameterType::Int);
    static constexpr unsigned Bools = 1u << static_cast<unsigned>(AnimatorParameterType::Bool);
    static constexpr unsigned Triggers = 1u
                                         << static_cast<unsigned>(AnimatorParameterType::Trigger);
    // Index of the parameter for `id`, if it exists and its type is in `types`; warns once per
    // name otherwise (-1). `name` is empty when the caller gave only the id.
    [[nodiscard]] int Resolve(int id, std::string_view name, const char* what,
                              unsigned types) const;
    // Stores the part of the value that fits the parameter's type; nothing for index -1.
    void Write(int index, float f, int i, bool b);
    // The parameter's value, or zeros for index -1.
    [[nodiscard]] const Value& Read(int index) const;
    [[nodiscard]] int ResolveLayer(int layer, const char* what) const;
    void Warn(const std::string& key, const std::string& message) const;

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1.0f;
    std::vector<Value> values_;
    std::vector<LayerRuntime> layers_;
    std::vector<int> consumedTriggers_;
    std::vector<PendingEvent> pending_;
    mutable std::vector<float> weights_;
    mutable AnimatorPose pose_;
    mutable bool poseDirty_ = true;
    Animation* system_ = nullptr;  // while registered
    std::size_t slot_ = 0;         // in the system's list, while registered
};

// Notes.
//
// A tick, for every layer in order: the cross-fade (if any) advances; the current state and the
// state fading in advance by the frame time × animator speed × state speed (× its speed
// parameter), their clips kept in step by a shared normalised time whose length is the
// weighted mean of the clip lengths; then, once every layer has advanced, each layer not in a
// cross-fade takes the first transition whose conditions hold and whose exit time is reached:
// any-state transitions first, then the current state's, in the order added. A state entered
// this way (or by Play) starts at its normalised time and advances from the next tick on. The
// triggers a transition uses are reset after all layers have looked at them, so two layers can
// answer the same trigger. A cross-fade is not interrupted; triggers set meanwhile wait. An
// any-state transition does not restart the state it leads to unless it allows that. Playback
// only runs forwards: a negative rate from a speed parameter holds the state still. Parameters
// and states are kept while the animator is switched off; switched on again, it goes on.
//
// Events: after the tick's update, each clip whose playback passed an event's time raises it,
// once per loop (also across a wrap, also with a frame time that spans it; at most 8 loops per
// tick), and a non-looping clip raises an event at its very end once, when the end is reached.
// An event at time 0 is raised with the state's first advance. They go out in the order they were
// passed, as OperationCall{functionName, clip name, weight, arguments} to every component of the
// animator's object that defines that operation, enabled or not. The weight is the clip's
// weight in its blend × the state's cross-fade weight; the layer's weight is not part of it,
// but a clip of zero weight, or of a layer of zero weight, raises nothing (so a pose kept in
// several layers does not step once per layer). Dispatch stops when a callback disables or
// deactivates the animator or destroys its object; parameter changes and Play in a callback
// act from the next tick. An animator whose object is being destroyed does not advance.

}  // namespace platform
