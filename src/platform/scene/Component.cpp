/*
 * Implements what the scene's components share: binding to an owner during construction, enrolling
 * required references, hosting routines and keeping named operations. GameObject::AddComponent
 * sets a global owner, the base constructor reads it and publishes itself, and each RequiredSlot
 * member built after the base enrols with that component. Enabling and routines are passed on to
 * the scene, while operations and enrolled references stay in a lazily made Extras block.
 */
#include "platform/scene/Component.h"

#include <stdexcept>
#include <typeinfo>

#include "platform/core/Errors.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/TypeName.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Required.h"
#include "platform/scene/Scene.h"

namespace platform {

// scene_ is declared before owner_ and so initialized first; it must read the global, not owner_.
// The null test lets the body throw instead of dereferencing null.
Component::Component()
    : scene_(detail::constructingOwner != nullptr ? &detail::constructingOwner->scene() : nullptr),
      owner_(detail::constructingOwner) {
    if (owner_ == nullptr) {
        throw std::logic_error("components are made with GameObject::AddComponent");
    }
    detail::constructingComponent = this;
}

Component::Extras& Component::extras() {
    if (extras_ == nullptr) {
        extras_ = std::make_unique<Extras>();
    }
    return *extras_;
}

// Runs after construction, while the slot pointers are about to be kept. The range is half-open:
// with a size of 96, a slot at offset 88 passes and one at 96 throws.
void Component::CheckRequiredAreMembers(const void* begin, std::size_t size) const {
    if (extras_ == nullptr) {
        return;
    }
    const auto* first = static_cast<const char*>(begin);
    for (const detail::RequiredSlot* slot : extras_->required) {
        const auto* at = reinterpret_cast<const char*>(slot);
        if (at < first || at >= first + size) {
            throw std::logic_error(std::string("the required reference ") + slot->name() + " of " +
                                   TypeName() + " is not a member of it");
        }
    }
}

namespace detail {

RequiredSlot::RequiredSlot(const char* name) : name_(name), owner_(constructingComponent) {
    if (owner_ == nullptr) {
        throw std::logic_error(std::string("the required reference ") + name +
                               " is made outside a component");
    }
    constructingComponent->extras().required.push_back(this);
}

std::string RequiredSlot::Missing() const {
    // The type name is looked up here and not in the slot's constructor, where typeid would still
    // report the base under construction.
    return owner_->TypeName() + "." + name_ + " is not set";
}

void RequiredSlot::ThrowMissing() const {
    throw MissingReference(Missing());
}

}  // namespace detail

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    owner_->scene().SetEnabled(*this, enabled);
}

bool Component::IsDestroying() const {
    // Stages are ordered, so this covers Destroying and Gone; a queued component still has an
    // earlier stage, hence the question to the scene.
    return stage_ >= ComponentStage::Destroying || owner_->IsDestroying() ||
           scene_->IsQueuedForDestruction(*this);
}

std::string Component::TypeName() const {
    return ShortTypeName(typeid(*this));
}

std::string Component::CallSite(std::string_view step) const {
    return platform::CallSite(TypeName(), step, owner_->name());
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // On refusal the routine is destroyed unrun, since its coroutine starts suspended.
    if (!owner_->activeInHierarchy() || stage_ == ComponentStage::Gone) {
        scene().log().Warning("A routine of " + TypeName() + " on '" + owner_->name() +
                              "' was not started: the object is inactive");
        return {};
    }
    return scene().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
    scene().routines().Stop(handle);
}

void Component::StopAllRoutines() {
    scene().routines().StopAllOf(*this);
}

// Names stay unique: defining one again replaces its operation in place.
void Component::DefineOperation(std::string name,
                                std::function<void(const OperationCall&)> operation) {
    auto& operations = extras().operations;
    for (auto& entry : operations) {
        if (entry.first == name) {
            entry.second = std::move(operation);
            return;
        }
    }
    operations.emplace_back(std::move(name), std::move(operation));
}

bool Component::CallOperation(std::string_view name, const OperationCall& call) {
    // Lookups test extras_ directly, so asking never allocates the block.
    if (extras_ == nullptr) {
        return false;
    }
    for (auto& entry : extras_->operations) {
        if (entry.first == name) {
            entry.second(call);
            return true;
        }
    }
    return false;
}

bool Component::HasOperation(std::string_view name) const {
    if (extras_ == nullptr) {
        return false;
    }
    for (const auto& entry : extras_->operations) {
        if (entry.first == name) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
