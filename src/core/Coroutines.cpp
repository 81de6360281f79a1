/*
 * Keeps one runner component on an object that outlives reloads and passes the static start and
 * stop calls to it. Take finds or builds the runner, and the runner subscribes to the scene's
 * reload event when created.
 */
#include "core/Coroutines.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Infrastructure {

namespace {
platform::Handle<Coroutines> instance;
}

Coroutines* Coroutines::Runner() {
    return instance.get();
}

Coroutines& Coroutines::Take() {
    Coroutines* runner = instance.get();
    // A runner whose object is already being destroyed is replaced too, though the handle still
    // reaches it.
    if (runner == nullptr || runner->gameObject().IsDestroying()) {
        platform::Scene& scene = platform::Engine::Running().scene();
        platform::GameObject& object = scene.CreateObject(ObjectName);
        runner = &object.AddComponent<Coroutines>();
        scene.MarkSurvivesReload(object);
        instance = runner;
    }
    return *runner;
}

platform::RoutineHandle Coroutines::StartRoutine(platform::Routine routine) {
    // The qualified name picks the base member; the plain one would call this static function
    // again without end.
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
