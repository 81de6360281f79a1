/*
 * Builds the data an animator plays and works out how much each clip of a blend counts. The Add
 * calls take their item by value, check it, turn its names into indices and append it last, so a
 * failed check leaves the controller as it was. Items refer to each other by position in the
 * controller's vectors, which only grow at the end, so a stored index stays valid. Motions
 * prepared by ResolveMotion meet the conditions ComputeWeights relies on, such as sorted, distinct
 * thresholds.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace platform {

// The words end up in the error messages of FloatParameter and ResolveCondition.
const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    // Reached only by a value outside the enumerators, so that the caller still gets a valid
    // string.
    return "float";
}

// ---------------------------------------------------------------------------------------------
// motions and conditions

Motion Motion::Clip(std::string clip) {
    Motion motion;
    motion.type = MotionType::Clip;
    // The threshold of 0 is filler: ComputeWeights gives a clip motion weight 1 without reading
    // it.
    motion.children.emplace_back(std::move(clip), 0.0f);
    return motion;
}

// Children may come in any order. ResolveMotion sorts them on adding, so weights match the order
// of the stored motion, not the order given here.
Motion Motion::Blend1D(std::string parameter, std::vector<BlendChild> children) {
    Motion motion;
    motion.type = MotionType::Blend1D;
    motion.parameterX = std::move(parameter);
    motion.children = std::move(children);
    return motion;
}

// Children keep the order given. The table of inverse spans stays empty until ResolveMotion fills
// it.
Motion Motion::Blend2D(std::string parameterX, std::string parameterY,
                       std::vector<BlendChild> children) {
    Motion motion;
    motion.type = MotionType::Blend2D;
    motion.parameterX = std::move(parameterX);
    motion.parameterY = std::move(parameterY);
    motion.children = std::move(children);
    return motion;
}

// Entry i of `weights` belongs to child i, and whatever the vector held before is overwritten.
// Only Blend2D reads y, and it takes a coordinate that is not finite as 0.
void Motion::ComputeWeights(float x, float y, std::vector<float>& weights) const {
    const std::size_t n = children.size();
    weights.assign(n, 0.0f);
    if (n == 0) {
        return;
    }
    if (n == 1 || type == MotionType::Clip) {
        weights[0] = 1.0f;
        return;
    }
    if (type == MotionType::Blend1D) {
        // Negated so that NaN lands here too and plays the first clip; a plain `<=` would let it
        // fall through and leave all weights at 0.
        if (!(x > children.front().threshold)) {
            weights.front() = 1.0f;
            return;
        }
        if (x >= children.back().threshold) {
            weights.back() = 1.0f;
            return;
        }
        // x now lies strictly between the first and last threshold, so the first upper bound not
        // below it closes its segment. With thresholds 0, 2, 6 and x = 3, the segment is 2..6, t
        // is 0.25 and the weights are 0, 0.75, 0.25.
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const float a = children[i].threshold;
            const float b = children[i + 1].threshold;
            if (x <= b) {
                // ResolveMotion sorts the thresholds and refuses equal ones, which keeps b above a
                // and the divisor off 0.
                const float t = (x - a) / (b - a);
                weights[i] = 1.0f - t;
                weights[i + 1] = t;
                return;
            }
        }
        return;
    }
    // Gradient bands: each child's influence falls off linearly towards every other child.
    const Vec2 p{std::isfinite(x) ? x : 0.0f, std::isfinite(y) ? y : 0.0f};
    // A motion that has not been through ResolveMotion has no table of matching size; its spans
    // are then computed on the spot, with the same result.
    const bool spansKnown = inverseSpans.size() == n * n;
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 pi = children[i].position;
        const Vec2 ip = p - pi;
        float h = 1.0f;
        // h can only fall, so once it reaches 0 or less the other children cannot change the
        // outcome.
        for (std::size_t j = 0; j < n && h > 0.0f; ++j) {
            if (j == i) {
                continue;
            }
            const Vec2 ij = children[j].position - pi;
            // The product is how far p has come along the line from child i to child j: 0 at i, 1
            // at j. With children at (0, 0) and (4, 0) and p at (1, 3), it is 4 / 16 = 0.25 for
            // the first child, which leaves h at 0.75; the offset across the line does not count.
            const float inverse = spansKnown ? inverseSpans[i * n + j] : 1.0f / glm::dot(ij, ij);
            h = std::min(h, 1.0f - glm::dot(ip, ij) * inverse);
        }
        // Beyond another child h is negative, which must not count as a weight.
        weights[i] = std::max(h, 0.0f);
        sum += weights[i];
    }
    // The influences need not add up to 1. For children at (0, 0), (1, 0) and (0, 1) with p at
    // (0.5, 0.5), each gets 0.5, the sum is 1.5 and each weight becomes a third.
    if (sum > 0.0f) {
        for (float& w : weights) {
            w /= sum;
        }
        return;
    }
    // No child has any influence here, so dividing by the sum is impossible. The nearest child
    // takes the full weight instead; at equal distance the earlier one wins.
    std::size_t nearest = 0;
    float best = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 d = p - children[i].position;
        if (glm::dot(d, d) < best) {
            best = glm::dot(d, d);
            nearest = i;
        }
    }
    weights[nearest] = 1.0f;
}

// In all these factories the -1 marks the parameter as unresolved until AddTransition runs
// ResolveCondition. The threshold is not used by this mode but still has to be finite to pass
// there.
AnimatorCondition AnimatorCondition::If(std::string parameter) {
    return {ConditionMode::If, std::move(parameter), 0.0f, -1};
}
AnimatorCondition AnimatorCondition::IfNot(std::string parameter) {
    return {ConditionMode::IfNot, std::move(parameter), 0.0f, -1};
}
AnimatorCondition AnimatorCondition::Greater(std::string parameter, float threshold) {
    return {ConditionMode::Greater, std::move(parameter), threshold, -1};
}
AnimatorCondition AnimatorCondition::Less(std::string parameter, float threshold) {
    return {ConditionMode::Less, std::move(parameter), threshold, -1};
}
// The value shares the float threshold with Greater and Less; ResolveCondition accepts this mode
// for int parameters only.
AnimatorCondition AnimatorCondition::Equals(std::string parameter, int value) {
    return {ConditionMode::Equals, std::move(parameter), static_cast<float>(value), -1};
}
AnimatorCondition AnimatorCondition::NotEqual(std::string parameter, int value) {
    return {ConditionMode::NotEqual, std::move(parameter), static_cast<float>(value), -1};
}

// The position returned is what defaultState, fromIndex and toIndex hold. AddState keeps names
// unique within a layer, so the first match is the only one.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// AddState also refuses a second state with the same id, which makes this lookup unambiguous
// within the layer.
int AnimatorLayer::FindState(int stateId) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].id == stateId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// building

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Always throws, so callers may use an index right after the check that guards it, without an else
// branch.
void AnimatorController::Fail(const std::string& what) const {
    throw std::invalid_argument("AnimatorController '" + name_ + "': " + what);
}

int AnimatorController::AddParameter(AnimatorParameter parameter) {
    if (parameter.name.empty()) {
        Fail("a parameter needs a name");
    }
    // Any id the caller set is replaced, so ids always follow from names.
    parameter.id = StringToHash(parameter.name);
    for (const AnimatorParameter& other : parameters_) {
        // Names are compared before ids because equal names also hash alike; this way the message
        // tells a repeated name from two names that collide.
        if (other.name == parameter.name) {
            Fail("parameter '" + parameter.name + "' is added twice");
        }
        if (other.id == parameter.id) {
            Fail("parameters '" + other.name + "' and '" + parameter.name + "' share an id");
        }
    }
    parameters_.push_back(std::move(parameter));
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
    // Checked while `name` still holds its text, since the message quotes it and it is moved away
    // below.
    if (!std::isfinite(defaultValue)) {
        Fail("float parameter '" + name + "' has a default that is not finite");
    }
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Float;
    parameter.defaultFloat = defaultValue;
    return AddParameter(std::move(parameter));
}

int AnimatorController::AddInteger(std::string name, int defaultValue) {
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Int;
    parameter.defaultInt = defaultValue;
    return AddParameter(std::move(parameter));
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Bool;
    parameter.defaultBool = defaultValue;
    return AddParameter(std::move(parameter));
}

// A trigger takes no default; the default fields keep their initial zero and false.
int AnimatorController::AddTrigger(std::string name) {
    AnimatorParameter parameter;
    parameter.name = std::move(name);
    parameter.type = AnimatorParameterType::Trigger;
    return AddParameter(std::move(parameter));
}

int AnimatorController::AddClip(AnimationClip clip) {
    if (clip.name.empty()) {
        Fail("a clip needs a name");
    }
    if (FindClip(clip.name) >= 0) {
        Fail("clip '" + clip.name + "' is added twice");
    }
    // The finite test is needed beside the comparison: NaN and infinity would both pass `<= 0`.
    if (!std::isfinite(clip.length) || clip.length <= 0.0f) {
        Fail("clip '" + clip.name + "' needs a length above 0 seconds");
    }
    for (const AnimationEvent& event : clip.events) {
        if (event.functionName.empty()) {
            Fail("an event of clip '" + clip.name + "' names no function");
        }
        // Both ends are allowed, so an event may sit at exactly 0 or at the clip's length. The
        // length itself has been checked by now.
        if (!std::isfinite(event.time) || event.time < 0.0f || event.time > clip.length) {
            Fail("event '" + event.functionName + "' of clip '" + clip.name + "' at " +
                 std::to_string(event.time) + " s lies outside the clip's 0.." +
                 std::to_string(clip.length) + " s");
        }
    }
    // Stable, so events at the same time keep the order they were given in: times 0.5, 0.2, 0.5
    // become 0.2, then the first 0.5, then the second.
    std::stable_sort(
        clip.events.begin(), clip.events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    clips_.push_back(std::move(clip));
    return static_cast<int>(clips_.size()) - 1;
}

int AnimatorController::AddLayer(std::string name, float defaultWeight) {
    if (name.empty()) {
        Fail("a layer needs a name");
    }
    if (FindLayer(name) >= 0) {
        Fail("layer '" + name + "' is added twice");
    }
    // Written as a negated range so that NaN is refused as well.
    if (!(defaultWeight >= 0.0f && defaultWeight <= 1.0f)) {
        Fail("layer '" + name + "' needs a default weight in 0..1");
    }
    AnimatorLayer layer;
    layer.name = std::move(name);
    layer.defaultWeight = defaultWeight;
    layers_.push_back(std::move(layer));
    return static_cast<int>(layers_.size()) - 1;
}

// The reference points into layers_, so it must not be kept across an AddLayer call, which may
// reallocate the vector.
AnimatorLayer& AnimatorController::Layer(int layer) {
    if (layer < 0 || static_cast<std::size_t>(layer) >= layers_.size()) {
        Fail("there is no layer " + std::to_string(layer));
    }
    return layers_[static_cast<std::size_t>(layer)];
}

// `where` names the item being added and opens the error message. A missing parameter and one of
// the wrong type fail with different texts.
int AnimatorController::FloatParameter(const std::string& where, const std::string& name) const {
    const int index = FindParameter(name);
    if (index < 0) {
        Fail(where + " uses parameter '" + name + "', which is not added");
    }
    const AnimatorParameterType type = parameters_[static_cast<std::size_t>(index)].type;
    if (type != AnimatorParameterType::Float) {
        Fail(where + " needs '" + name + "' to be a float, not a " + ToString(type));
    }
    return index;
}

// Edits the motion in place, working on AddState's own copy before it is stored, so a throw midway
// leaves no half-resolved motion behind.
void AnimatorController::ResolveMotion(const std::string& where, Motion& motion) const {
    // Children given to an empty motion are dropped rather than refused, so ComputeWeights returns
    // no weights for it.
    if (motion.type == MotionType::None) {
        motion.children.clear();
        return;
    }
    if (motion.children.empty()) {
        Fail(where + " has a motion without clips");
    }
    // The index is stored inside the child, so it moves along when the children are sorted below.
    for (BlendChild& child : motion.children) {
        child.clipIndex = FindClip(child.clip);
        if (child.clipIndex < 0) {
            Fail(where + " plays clip '" + child.clip + "', which is not added");
        }
    }
    if (motion.type == MotionType::Clip) {
        if (motion.children.size() != 1) {
            Fail(where + " has a clip motion with more than one clip");
        }
        return;
    }
    motion.parameterXIndex = FloatParameter(where, motion.parameterX);
    if (motion.type == MotionType::Blend1D) {
        // ComputeWeights walks neighbouring thresholds and needs them ascending. Sorting also puts
        // equal ones side by side, so comparing neighbours finds every duplicate: 3, 1, 3 becomes
        // 1, 3, 3.
        std::stable_sort(
            motion.children.begin(), motion.children.end(),
            [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
        for (std::size_t i = 0; i < motion.children.size(); ++i) {
            if (!std::isfinite(motion.children[i].threshold)) {
                Fail(where + " has a blend threshold that is not finite");
            }
            if (i > 0 && motion.children[i].threshold == motion.children[i - 1].threshold) {
                Fail(where + " has two clips at blend threshold " +
                     std::to_string(motion.children[i].threshold));
            }
        }
        return;
    }
    motion.parameterYIndex = FloatParameter(where, motion.parameterY);
    const std::size_t n = motion.children.size();
    // The diagonal stays 0; ComputeWeights skips a child's pairing with itself.
    motion.inverseSpans.assign(n * n, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = motion.children[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            Fail(where + " has a blend position that is not finite");
        }
        // Looking back only at earlier children visits each pair once, and their positions are
        // already known to be finite. Equal positions are refused before the division, since their
        // distance would be 0.
        for (std::size_t j = 0; j < i; ++j) {
            if (motion.children[j].position == p) {
                Fail(where + " has two clips at blend position (" + std::to_string(p.x) + ", " +
                     std::to_string(p.y) + ")");
            }
            const Vec2 d = motion.children[j].position - p;
            motion.inverseSpans[i * n + j] = 1.0f / glm::dot(d, d);
            // Distance is the same both ways, so one value fills both cells. For two children at
            // (0, 0) and (3, 4), cells 2 and 1 both get 1 / 25 = 0.04.
            motion.inverseSpans[j * n + i] = motion.inverseSpans[i * n + j];
        }
    }
}

int AnimatorController::AddState(int layerIndex, AnimatorState state) {
    AnimatorLayer& layer = Layer(layerIndex);
    const std::string where = "state '" + state.name + "' of layer '" + layer.name + "'";
    if (state.name.empty()) {
        Fail("a state of layer '" + layer.name + "' needs a name");
    }
    // AddTransition reads this name as "from any state", so a real state called that could never
    // be named as a source.
    if (state.name == AnyState) {
        Fail("'" + state.name + "' is reserved for any-state transitions");
    }
    if (layer.FindState(state.name) >= 0) {
        Fail(where + " is added twice");
    }
    state.id = StringToHash(state.name);
    if (layer.FindState(state.id) >= 0) {
        Fail(where + " shares its id with another state");
    }
    if (!std::isfinite(state.speed) || state.speed < 0.0f) {
        Fail(where + " needs a speed of 0 or more");
    }
    // An empty name means no speed parameter, recorded as -1.
    state.speedParameterIndex =
        state.speedParameter.empty() ? -1 : FloatParameter(where, state.speedParameter);
    ResolveMotion(where, state.motion);
    // Transitions that arrive with the state have not been checked or resolved against this layer,
    // so they are dropped; they have to come through AddTransition.
    state.transitions.clear();
    layer.states.push_back(std::move(state));
    // Negative only while the layer has no states, so index 0 is the state just pushed.
    if (layer.defaultState < 0) {
        layer.defaultState = 0;
    }
    return static_cast<int>(layer.states.size()) - 1;
}

// The state must already be added. An unknown name throws and keeps the previous default.
void AnimatorController::SetDefaultState(int layerIndex, std::string_view stateName) {
    AnimatorLayer& layer = Layer(layerIndex);
    const int state = layer.FindState(stateName);
    if (state < 0) {
        Fail("layer '" + layer.name + "' has no state '" + std::string(stateName) + "'");
    }
    layer.defaultState = state;
}

void AnimatorController::ResolveCondition(const std::string& where,
                                          AnimatorCondition& condition) const {
    condition.parameterIndex = FindParameter(condition.parameter);
    if (condition.parameterIndex < 0) {
        Fail(where + " tests parameter '" + condition.parameter + "', which is not added");
    }
    const AnimatorParameterType type =
        parameters_[static_cast<std::size_t>(condition.parameterIndex)].type;
    // Stays false for a mode outside the enumerators, which is then refused like a mismatch.
    bool fits = false;
    switch (condition.mode) {
        // AnimatorCondition::Trigger builds an If condition, so this mode has to accept triggers
        // as well as bools.
        case ConditionMode::If:
            fits = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            break;
        case ConditionMode::IfNot:
            fits = type == AnimatorParameterType::Bool;
            break;
        case ConditionMode::Greater:
        case ConditionMode::Less:
            fits = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            break;
        case ConditionMode::Equals:
        case ConditionMode::NotEqual:
            fits = type == AnimatorParameterType::Int;
            break;
    }
    if (!fits) {
        Fail(where + " tests " + ToString(type) + " '" + condition.parameter +
             "' in a way that does not fit its type");
    }
    // Applies to every mode, including If and IfNot, which do not compare with the threshold.
    if (!std::isfinite(condition.threshold)) {
        Fail(where + " compares '" + condition.parameter + "' with a value that is not finite");
    }
}

void AnimatorController::AddTransition(int layerIndex, AnimatorTransition transition) {
    AnimatorLayer& layer = Layer(layerIndex);
    const std::string where = "transition '" + transition.from + "' -> '" + transition.to +
                              "' of layer '" + layer.name + "'";
    // Decides what a fromIndex of -1 means: any state if this is set, a missing source if not.
    // That is why the check below tests both.
    const bool fromAny = transition.from == AnyState;
    transition.fromIndex = fromAny ? -1 : layer.FindState(transition.from);
    if (!fromAny && transition.fromIndex < 0) {
        Fail(where + " starts from a state that is not added");
    }
    transition.toIndex = layer.FindState(transition.to);
    if (transition.toIndex < 0) {
        Fail(where + " leads to a state that is not added");
    }
    // With neither, nothing would say when the transition may be taken.
    if (transition.conditions.empty() && !transition.exitTime) {
        Fail(where + " needs a condition or an exit time");
    }
    // The value is read only when an exit time is set. Values above 1 are accepted, so 2.5 is
    // valid.
    if (transition.exitTime &&
        !(std::isfinite(*transition.exitTime) && *transition.exitTime >= 0)) {
        Fail(where + " needs an exit time of 0 or more");
    }
    if (!std::isfinite(transition.duration) || transition.duration < 0.0f) {
        Fail(where + " needs a duration of 0 or more seconds");
    }
    for (AnimatorCondition& condition : transition.conditions) {
        // Works on this function's own copy, so a bad condition late in the list leaves the layer
        // untouched.
        ResolveCondition(where, condition);
    }
    if (fromAny) {
        layer.anyStateTransitions.push_back(std::move(transition));
    } else {
        // fromIndex was checked above, so it is in range. std::move only casts here; the index is
        // read before push_back takes the contents.
        layer.states[static_cast<std::size_t>(transition.fromIndex)].transitions.push_back(
            std::move(transition));
    }
}

// ---------------------------------------------------------------------------------------------
// queries

int AnimatorController::FindParameter(int id) const {
    // Ids are unique because AddParameter refuses collisions. The scan is linear, so the returned
    // index is worth keeping for repeated use.
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Matches the exact text, case included. AddTransition and AddState resolve parameter names
// through this overload.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// AddClip uses this to detect repeated names, ResolveMotion to turn a child's clip name into its
// index.
int AnimatorController::FindClip(std::string_view clipName) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == clipName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Gives the index that AddState, SetDefaultState and AddTransition expect as their layer.
int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].name == layerName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace platform
