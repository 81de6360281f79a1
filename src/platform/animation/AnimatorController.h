#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// What an animator plays: parameters, clips, and per layer a state machine. Built once in code
// (by the level), then shared, read-only, by every animator that uses it. Every Add… call checks
// what it is given against what is already there and throws std::invalid_argument naming the
// controller and the offending item; names are resolved to indices as they are added, so
// parameters and clips come before the states that use them, and states before transitions.

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

[[nodiscard]] const char* ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    int id = 0;  // StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// Calls the operation `functionName` on the animator's object when playback passes `time`.
struct AnimationEvent {
    AnimationEvent() = default;
    AnimationEvent(float at, std::string function, float floatArgument = 0.0f, int intArgument = 0,
                   std::string stringArgument = {})
        : time(at),
          functionName(std::move(function)),
          floatParameter(floatArgument),
          intParameter(intArgument),
          stringParameter(std::move(stringArgument)) {}

    float time = 0.0f;  // seconds into the clip, 0..length
    std::string functionName;
    float floatParameter = 0.0f;
    int intParameter = 0;
    std::string stringParameter;
};

struct AnimationClip {
    AnimationClip() = default;
    AnimationClip(std::string clipName, float seconds, bool loops = false,
                  std::vector<AnimationEvent> clipEvents = {})
        : name(std::move(clipName)), length(seconds), loop(loops), events(std::move(clipEvents)) {}

    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // kept in time order
};

enum class MotionType {
    None,     // an empty state: no clips, one second long, loops
    Clip,     // one clip
    Blend1D,  // clips at thresholds of one float parameter
    Blend2D,  // clips at points of two float parameters (freeform cartesian, gradient bands)
};

struct BlendChild {
    BlendChild(std::string clipName, float at) : clip(std::move(clipName)), threshold(at) {}
    BlendChild(std::string clipName, Vec2 at) : clip(std::move(clipName)), position(at) {}

    std::string clip;
    float threshold = 0.0f;  // Blend1D
    Vec2 position{0.0f};     // Blend2D
    int clipIndex = -1;      // resolved by the controller
};

struct Motion {
    [[nodiscard]] static Motion Clip(std::string clip);
    [[nodiscard]] static Motion Blend1D(std::string parameter, std::vector<BlendChild> children);
    [[nodiscard]] static Motion Blend2D(std::string parameterX, std::string parameterY,
                                        std::vector<BlendChild> children);

    // Weight of each child at the parameters' values: each 0..1, together 1 (empty for None).
    void ComputeWeights(float x, float y, std::vector<float>& weights) const;

    MotionType type = MotionType::None;
    std::string parameterX;
    std::string parameterY;
    std::vector<BlendChild> children;  // Blend1D: ascending thresholds once added
    int parameterXIndex = -1;          // resolved by the controller
    int parameterYIndex = -1;
    // Blend2D: 1 / |position j - position i|² for each pair, row i; filled by the controller.
    std::vector<float> inverseSpans;
};

enum class ConditionMode {
    If,        // bool is true, or trigger is set
    IfNot,     // bool is false
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equals threshold
    NotEqual,  // int differs from threshold
};

struct AnimatorCondition {
    [[nodiscard]] static AnimatorCondition If(std::string parameter);
    [[nodiscard]] static AnimatorCondition IfNot(std::string parameter);
    [[nodiscard]] static AnimatorCondition Trigger(std::string parameter) { return If(parameter); }
    [[nodiscard]] static AnimatorCondition Greater(std::string parameter, float threshold);
    [[nodiscard]] static AnimatorCondition Less(std::string parameter, float threshold);
    [[nodiscard]] static AnimatorCondition Equals(std::string parameter, int value);
    [[nodiscard]] static AnimatorCondition NotEqual(std::string parameter, int value);

    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
    int parameterIndex = -1;  // resolved by the controller
};

// Written as AnimatorTransition("Walk", "Attack").When(AnimatorCondition::Trigger("Attack")).
struct AnimatorTransition {
    AnimatorTransition() = default;
    AnimatorTransition(std::string fromState, std::string toState)
        : from(std::move(fromState)), to(std::move(toState)) {}

    AnimatorTransition& When(AnimatorCondition condition) {
        conditions.push_back(std::move(condition));
        return *this;
    }
    AnimatorTransition& AtExitTime(float normalizedTime) {
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& FadeOver(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& ToSelfToo() {
        canTransitionToSelf = true;
        return *this;
    }

    std::string from;  // a state of the layer, or AnimatorController::AnyState
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // Normalised time of the source state from which the transition may be taken, >= 0. Below 1
    // on a looping state it is met once per loop, at that point of the loop.
    std::optional<float> exitTime;
    float duration = 0.0f;  // seconds of cross-fade, >= 0
    // Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = false;
    int fromIndex = -1;  // resolved by the controller; -1 for any state
    int toIndex = -1;
};

struct AnimatorState {
    AnimatorState() = default;
    AnimatorState(std::string stateName, Motion stateMotion, float rate = 1.0f,
                  std::string rateParameter = {})
        : name(std::move(stateName)),
          motion(std::move(stateMotion)),
          speed(rate),
          speedParameter(std::move(rateParameter)) {}

    std::string name;
    Motion motion;
    float speed = 1.0f;          // playback rate, >= 0
    std::string speedParameter;  // optional float that multiplies `speed`
    int id = 0;                  // StringToHash(name), set by the controller
    int speedParameterIndex = -1;
    std::vector<AnimatorTransition> transitions;  // outgoing, tried in the order added
};

struct AnimatorLayer {
    [[nodiscard]] int FindState(std::string_view stateName) const;
    [[nodiscard]] int FindState(int stateId) const;

    std::string name;
    float defaultWeight = 1.0f;  // 0..1
    std::vector<AnimatorState> states;
    int defaultState = -1;  // the first state added, unless set
    // tried before the current state's own transitions
    std::vector<AnimatorTransition> anyStateTransitions;
};

class AnimatorController {
public:
    static constexpr std::string_view AnyState = "Any State";

    // Stable 32-bit FNV-1a of the name.
    [[nodiscard]] static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return static_cast<int>(hash);
    }

    explicit AnimatorController(std::string name);

    [[nodiscard]] const std::string& name() const { return name_; }

    // parameters; each returns the new parameter's index
    int AddFloat(std::string name, float defaultValue = 0.0f);
    int AddInteger(std::string name, int defaultValue = 0);
    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);

    // clips; returns the clip's index
    int AddClip(AnimationClip clip);

    // layers; the first one added is the base layer. Returns the layer's index.
    int AddLayer(std::string name, float defaultWeight = 1.0f);
    // Returns the state's index within the layer.
    int AddState(int layer, AnimatorState state);
    void SetDefaultState(int layer, std::string_view stateName);
    void AddTransition(int layer, AnimatorTransition transition);

    // queries; -1 when absent
    [[nodiscard]] int FindParameter(int id) const;
    [[nodiscard]] int FindParameter(std::string_view parameterName) const;
    [[nodiscard]] int FindClip(std::string_view clipName) const;
    [[nodiscard]] int FindLayer(std::string_view layerName) const;
    [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    [[nodiscard]] const std::vector<AnimationClip>& clips() const { return clips_; }
    [[nodiscard]] const std::vector<AnimatorLayer>& layers() const { return layers_; }

private:
    int AddParameter(AnimatorParameter parameter);
    void ResolveMotion(const std::string& where, Motion& motion) const;
    void ResolveCondition(const std::string& where, AnimatorCondition& condition) const;
    [[nodiscard]] int FloatParameter(const std::string& where, const std::string& name) const;
    AnimatorLayer& Layer(int layer);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorLayer> layers_;
};

}  // namespace platform
