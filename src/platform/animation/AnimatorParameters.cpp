/*
 * Turns a parameter's id or name into an index into the controller's parameter list, then reads or
 * writes the animator's own value at the same index in values_. Setters and getters share one
 * path: Resolve checks that the parameter exists and has a fitting type, and Write or Read takes
 * the index, with -1 meaning the call was refused. Name overloads hash the name first and hand it
 * along as well, so that Resolve can compare it. A write also marks the pose as out of date.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/Animation.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The animator's parameters, by id or by name; an unknown one warns once and is ignored.

void Animator::Warn(const std::string& key, const std::string& message) const {
    // The controller's name comes first in the key, so animators that share a controller share its
    // warnings. Without a controller the object's name takes its place.
    const std::string scope = controller_ ? controller_->name() : gameObject().name();
    System<Animation>().WarnOnce(scope + '\n' + key, message);
}

// `types` is a bit mask with one bit per AnimatorParameterType. An empty `name` means the caller
// gave only an id, so no name is compared. Returns -1 after a warning.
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
        // `what` is part of the key, so SetFloat and GetInteger on the same bool parameter are
        // reported separately. The key for an unknown parameter is the id alone, whichever call
        // used it.
        Warn(std::to_string(id) + what, "Animator controller '" + controller_->name() +
                                            "': " + what + " on " + ToString(parameter->type) +
                                            " parameter " + label() + " ignored");
        return -1;
    }
    return index;
}

// Callers pass all three values and the parameter's type picks the one to store; the other two are
// fillers.
void Animator::Write(int index, float f, int i, bool b) {
    if (index < 0) {
        return;
    }
    Value& value = values_[static_cast<std::size_t>(index)];
    switch (controller_->parameters()[static_cast<std::size_t>(index)].type) {
        case AnimatorParameterType::Float:
            // NaN or infinity is stored as 0, so it can't reach blend weights, playback rates or
            // conditions.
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
    // Static because the function returns a reference, which has to outlive the call when the
    // index is -1.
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
    // The trigger stays set until a transition that names it is taken in Tick, or until
    // ResetTrigger.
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
    // Triggers are allowed here though SetBool refuses them, so a caller can see whether one is
    // still waiting.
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

// Asks the controller directly instead of through Resolve, so probing for a parameter logs
// nothing. The type is not checked.
bool Animator::HasParameter(int id) const {
    return controller_ && controller_->FindParameter(id) >= 0;
}

}  // namespace platform
