/*
 * Times one animation tick for 100 or 1000 animators that share a single controller, together with
 * the parameter writes before it and the pose reads after it. FigureLike builds the controller,
 * and Footsteps gives each object a receiver for the clips' events. Only the animation system is
 * ticked, not the whole engine frame.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

using namespace platform;

namespace {

// Shaped like the figure's: a 2D locomotion blend with footsteps, three pose layers, a death.
std::shared_ptr<const AnimatorController> FigureLike() {
    auto c = std::make_shared<AnimatorController>("Figure");
    c->AddFloat("Velocity X");
    c->AddFloat("Velocity Z");
    c->AddFloat("Movement Speed");
    c->AddTrigger("Die");
    c->AddTrigger("Revive");
    c->AddClip({"Idle", 2.0f, true});
    // A step falls at the start and at the middle of each walk cycle, and likewise at 0 and 0.35
    // of the 0.7 long run.
    for (const char* walk : {"Walk Forward", "Walk Back", "Walk Left", "Walk Right"}) {
        c->AddClip({walk, 1.0f, true, {{0.0f, "Footstep"}, {0.5f, "Footstep"}}});
    }
    c->AddClip({"Run Forward", 0.7f, true, {{0.0f, "Footstep"}, {0.35f, "Footstep"}}});
    // The event sits at 1.5, the very end of this clip, which does not loop.
    c->AddClip({"Death", 1.5f, false, {{1.5f, "OnDeath"}}});
    c->AddClip({"Hold", 1.0f, true});

    c->AddLayer("Base Layer");
    // Each clip is placed at the velocity it fits: (0, 4), for example, lies between walking at
    // (0, 2) and running at (0, 5).
    c->AddState(0, {"Locomotion", Motion::Blend2D("Velocity X", "Velocity Z",
                                                  {{"Idle", Vec2{0, 0}},
                                                   {"Walk Forward", Vec2{0, 2}},
                                                   {"Run Forward", Vec2{0, 5}},
                                                   {"Walk Back", Vec2{0, -2}},
                                                   {"Walk Left", Vec2{-2, 0}},
                                                   {"Walk Right", Vec2{2, 0}}})});
    c->AddState(0, {"Dead", Motion::Clip("Death")});
    // The benchmark sets neither trigger, so these transitions are present but not taken.
    c->AddTransition(0, AnimatorTransition(std::string(AnimatorController::AnyState), "Dead")
                            .When(AnimatorCondition::Trigger("Die"))
                            .FadeOver(0.1f));
    c->AddTransition(0, AnimatorTransition("Dead", "Locomotion")
                            .When(AnimatorCondition::Trigger("Revive"))
                            .FadeOver(0.2f));
    for (const char* layer : {"Pistol Layer", "Rifle Layer", "Without Weapon Layer"}) {
        // These layers get indices 1 to 3 and start at weight 0; the benchmark raises one of them
        // for each figure.
        const int index = c->AddLayer(layer, 0.0f);
        c->AddState(index, {"Pose", Motion::Clip("Hold")});
    }
    return c;
}

class Footsteps : public Component {
public:
    Footsteps() {
        DefineOperation("Footstep", [this](const OperationCall& call) {
            // Blended clips can each send a step. Where their weights add up to 1, at most one
            // exceeds one half, so a step is not counted twice; an even split counts none.
            if (call.weight > 0.5f) {
                ++heard;
            }
        });
    }
    long heard = 0;
};

void BM_AnimatorsTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    const auto controller = FigureLike();
    std::vector<Animator*> animators;
    for (int i = 0; i < count; ++i) {
        GameObject& object = engine.scene().CreateObject("Figure " + std::to_string(i));
        Animator& animator = object.AddComponent<Animator>(controller);
        object.AddComponent<Footsteps>();
        // Figures take the pose layers in turn: figure 0 gets layer 1, figure 2 gets layer 3,
        // figure 3 gets layer 1 again.
        animator.SetLayerWeight(1 + i % 3, 1.0f);
        animators.push_back(&animator);
    }
    // Hashed once here, so the timed loop does no string work.
    const int vx = Animator::StringToHash("Velocity X");
    const int vz = Animator::StringToHash("Velocity Z");
    const int speed = Animator::StringToHash("Movement Speed");
    float t = 0.0f;
    float poseWeight = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        // What the figure's driver writes every frame, then the tick, then the renderer's read.
        for (int i = 0; i < count; ++i) {
            // Neighbours are one radian apart, so the figures sit at different points of the
            // blend. The velocity runs round an ellipse, from (0, 4) at angle 0 to (3, 0) a
            // quarter turn later.
            const float angle = t + static_cast<float>(i);
            animators[static_cast<std::size_t>(i)]->SetFloat(vx, 3.0f * std::sin(angle));
            animators[static_cast<std::size_t>(i)]->SetFloat(vz, 4.0f * std::cos(angle));
            animators[static_cast<std::size_t>(i)]->SetFloat(speed, 4.0f);
        }
        engine.animation().Tick(1.0f / 60.0f);
        for (Animator* animator : animators) {
            for (const AnimatorPoseClip& clip : animator->pose().clips) {
                poseWeight += clip.weight;
            }
        }
    }
    // Using the sum keeps the pose reads from being optimised away.
    benchmark::DoNotOptimize(poseWeight);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AnimatorsTick)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
