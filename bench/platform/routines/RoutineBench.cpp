/*
 * Times an engine frame with 1000 endless routines on one host, half of them resumed by the next
 * frame and half by a timer. They all add to one counter, which they hold by reference, so it must
 * outlive their last resumption.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

class Host : public platform::Component {};

// A pay-while-standing style routine: a short wait, a little work, forever.
platform::Routine Payer(int& paid, float wait) {
    for (;;) {
        co_await platform::WaitForSeconds{wait};
        ++paid;
    }
}

platform::Routine Frames(int& ticks) {
    for (;;) {
        co_await platform::WaitForNextFrame{};
        ++ticks;
    }
}

void BM_FrameWith1000Routines(benchmark::State& state) {
    platform::Engine engine;
    Host& host = engine.scene().CreateObject("host").AddComponent<Host>();
    int work = 0;
    for (int i = 0; i < 1000; ++i) {
        if (i % 2 == 0) {
            host.StartRoutine(Frames(work));
        } else {
            // Only odd i come here, so the waits run from 0.021 to 0.029 s, longer than one frame
            // of about 0.0167 s but shorter than two.
            host.StartRoutine(Payer(work, 0.02f + 0.001f * static_cast<float>(i % 10)));
        }
    }
    for (auto _ : state) {
        engine.Frame(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(work);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
