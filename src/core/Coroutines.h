#pragma once

#include "platform/core/Event.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"

namespace Scripts::Infrastructure {

// The process-wide routine runner: routines started here belong to it, not to whoever asked, so
// switching the caller off does not stop them. Its object "[COROUTINE MANAGER]" is made on first
// use and survives reloads (one of the run's ProcessContext survivors); a reload stops every
// routine on it, so none acts on the old scene.
class Coroutines : public platform::Component {
public:
    static constexpr const char* ObjectName = "[COROUTINE MANAGER]";

    static platform::RoutineHandle StartRoutine(platform::Routine routine);
    // An empty handle does nothing (and makes no runner).
    static void StopRoutine(platform::RoutineHandle handle);
    // The runner if one exists; does not make one.
    [[nodiscard]] static Coroutines* Runner();

protected:
    void OnCreate() override;

private:
    static Coroutines& Take();
    static platform::Handle<Coroutines>& Slot();

    platform::Subscription _reloading;
};

}  // namespace Scripts::Infrastructure
