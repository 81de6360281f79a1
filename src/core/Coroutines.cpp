/*
 * Forwards static start and stop calls to a single runner component, found through a handle kept
 * in the process context. Take makes the runner when it is needed, while Runner only looks.
 */
#include "core/Coroutines.h"

#include "core/ProcessContext.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Infrastructure {

platform::Handle<Coroutines>& Coroutines::Slot() {
    return ProcessContext::Current().survivors().routines;
}

Coroutines* Coroutines::Runner() {
    return Slot().get();
}

Coroutines& Coroutines::Take() {
    platform::Handle<Coroutines>& slot = Slot();
    Coroutines* runner = slot.get();
    // A runner whose object is already being destroyed is replaced too, rather than given new
    // routines.
    if (runner == nullptr || runner->gameObject().IsDestroying()) {
        platform::Scene& scene = platform::Engine::Running().scene();
        platform::GameObject& object = scene.CreateObject(ObjectName);
        runner = &object.AddComponent<Coroutines>();
        scene.MarkSurvivesReload(object);
        // slot is a reference into the context, so this is what lets later calls reuse the runner.
        slot = runner;
    }
    return *runner;
}

platform::RoutineHandle Coroutines::StartRoutine(platform::Routine routine) {
    // The Component:: qualifier matters: a plain call would find this static method again and
    // recurse without end.
    return Take().Component::StartRoutine(std::move(routine));
}

void Coroutines::StopRoutine(platform::RoutineHandle handle) {
    if (!handle) {
        return;
    }
    Take().Component::StopRoutine(handle);
}

void Coroutines::OnCreate() {
    _reloading = scene().Reloading.Subscribe([this] { StopAllRoutines(); });
}

}  // namespace Scripts::Infrastructure
