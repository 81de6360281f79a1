/*
 * Describes two animator controllers as data: parameters, then clips, then layers whose states and
 * transitions refer to both by name. Each controller is built on the first call and shared by
 * later callers as const, so per-character values cannot live in it. Strings are the only link
 * between a parameter, a clip and a state, so a rename has to reach each use. Clip events pass
 * moments such as a footstep, the blow or the end of the death out by name.
 */
#include "level/FigureAnimation.h"

#include "platform/animation/AnimatorController.h"

namespace level {

using platform::AnimationClip;
using platform::AnimationEvent;
using platform::AnimatorCondition;
using platform::AnimatorController;
using platform::AnimatorState;
using platform::AnimatorTransition;
using platform::BlendChild;
using platform::Motion;
using platform::Vec2;

std::shared_ptr<const AnimatorController> FigureAnimatorController() {
    // The lambda runs once: the language guards the initialization of a local static, so even
    // simultaneous first calls build a single controller.
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto controller = std::make_shared<AnimatorController>("Figure");
        controller->AddFloat("Velocity X", 0.0f);
        controller->AddFloat("Velocity Z", 0.0f);
        controller->AddFloat("Movement Speed", 0.0f);
        controller->AddTrigger("Die");
        controller->AddTrigger("Revive");

        // One step per half cycle; the walk is slower than the run.
        const auto steps = [](float cycle) {
            // Event times are in clip seconds, so they scale with the cycle: the 0.7 second run
            // steps at 0.175 and 0.525. Quarter points keep the steps half a cycle apart across
            // the loop's seam too.
            return std::vector<AnimationEvent>{{cycle * 0.25f, "Footstep"},
                                               {cycle * 0.75f, "Footstep"}};
        };
        controller->AddClip(AnimationClip("Idle", 2.0f, true));
        controller->AddClip(AnimationClip("Walk Forward", 1.0f, true, steps(1.0f)));
        controller->AddClip(AnimationClip("Run Forward", 0.7f, true, steps(0.7f)));
        controller->AddClip(AnimationClip("Walk Back", 1.0f, true, steps(1.0f)));
        controller->AddClip(AnimationClip("Strafe Left", 1.0f, true, steps(1.0f)));
        controller->AddClip(AnimationClip("Strafe Right", 1.0f, true, steps(1.0f)));
        // The figure falls, lies still, and its end brings it back.
        controller->AddClip(AnimationClip("Death", 2.5f, false, {{2.5f, "OnDeath"}}));
        controller->AddClip(AnimationClip("Pistol Hold", 1.0f, true));
        controller->AddClip(AnimationClip("Rifle Hold", 1.0f, true));
        controller->AddClip(AnimationClip("Empty Hands", 1.0f, true));

        const int base = controller->AddLayer("Base Layer", 1.0f);
        // Each clip sits at the velocity it was meant for, x sideways and z forward. Run Forward's
        // 5 equals the default FigureSettings speed, but these points are fixed and do not follow
        // a level that sets another speed.
        controller->AddState(
            base, AnimatorState("Locomotion",
                                Motion::Blend2D("Velocity X", "Velocity Z",
                                                {BlendChild("Idle", Vec2{0.0f, 0.0f}),
                                                 BlendChild("Walk Forward", Vec2{0.0f, 2.5f}),
                                                 BlendChild("Run Forward", Vec2{0.0f, 5.0f}),
                                                 BlendChild("Walk Back", Vec2{0.0f, -2.5f}),
                                                 BlendChild("Strafe Left", Vec2{-2.5f, 0.0f}),
                                                 BlendChild("Strafe Right", Vec2{2.5f, 0.0f})})));
        controller->AddState(base, AnimatorState("Death", Motion::Clip("Death")));
        // Dying can interrupt whatever the base layer plays. ToSelfToo is not requested, unlike
        // for the monster's strike, because restarting the fall would also put off its closing
        // OnDeath event.
        controller->AddTransition(
            base, AnimatorTransition(std::string(AnimatorController::AnyState), "Death")
                      .When(AnimatorCondition::Trigger("Die"))
                      .FadeOver(0.1f));
        // There is no exit time here, so the end of the clip does not leave Death by itself.
        // OnDeath goes out at 2.5 seconds and the pose stays until Revive is raised from outside.
        controller->AddTransition(
            base,
            AnimatorTransition("Death", "Locomotion").When(AnimatorCondition::Trigger("Revive")));

        // The poses only hold; the operations choose which weighs 1.
        const int pistol = controller->AddLayer("Pistol Layer", 0.0f);
        controller->AddState(pistol, AnimatorState("Hold", Motion::Clip("Pistol Hold")));
        const int rifle = controller->AddLayer("Rifle Layer", 0.0f);
        controller->AddState(rifle, AnimatorState("Hold", Motion::Clip("Rifle Hold")));
        // Starts at weight 1 while both weapon layers start at 0, so a figure shows empty hands
        // until something changes the weights.
        const int empty = controller->AddLayer("Without Weapon Layer", 1.0f);
        controller->AddState(empty, AnimatorState("Hold", Motion::Clip("Empty Hands")));
        return controller;
    }();
    return shared;
}

std::shared_ptr<const AnimatorController> MonsterAnimatorController() {
    static const std::shared_ptr<const AnimatorController> shared = [] {
        auto controller = std::make_shared<AnimatorController>("Monster");
        controller->AddBool("IsMoving", false);
        controller->AddFloat("Speed", 0.0f);
        // A bool rather than a trigger, because it has to stay set: the strike and hit transitions
        // below keep testing it after the death has begun.
        controller->AddBool("IsDead", false);
        controller->AddTrigger("Attack");
        controller->AddTrigger("Hit");

        controller->AddClip(AnimationClip("Idle", 2.0f, true));
        controller->AddClip(AnimationClip("Walk", 1.0f, true));
        controller->AddClip(AnimationClip("Run", 0.6f, true));
        // The blow lands at its hit moment, two fifths in.
        controller->AddClip(AnimationClip("Attack", 0.8f, false, {{0.32f, "OnAttack"}}));
        controller->AddClip(AnimationClip("Hit", 0.3f, false));
        controller->AddClip(AnimationClip("Death", 1.5f, false));

        const int base = controller->AddLayer("Base Layer", 1.0f);
        controller->AddState(base, AnimatorState("Idle", Motion::Clip("Idle")));
        // Speed only sets the mix; IsMoving decides whether the state is entered at all. At 2.75,
        // halfway between 1.5 and 4, walk and run weigh one half each.
        controller->AddState(
            base, AnimatorState("Move", Motion::Blend1D("Speed", {BlendChild("Walk", 1.5f),
                                                                  BlendChild("Run", 4.0f)})));
        controller->AddState(base, AnimatorState("Attack", Motion::Clip("Attack")));
        controller->AddState(base, AnimatorState("Hit", Motion::Clip("Hit")));
        controller->AddState(base, AnimatorState("Death", Motion::Clip("Death")));
        controller->AddTransition(base, AnimatorTransition("Idle", "Move")
                                            .When(AnimatorCondition::If("IsMoving"))
                                            .FadeOver(0.15f));
        controller->AddTransition(base, AnimatorTransition("Move", "Idle")
                                            .When(AnimatorCondition::IfNot("IsMoving"))
                                            .FadeOver(0.15f));
        // Once dead, a strike or a hit still pending does not pull the pose out of its death.
        controller->AddTransition(
            base, AnimatorTransition(std::string(AnimatorController::AnyState), "Death")
                      .When(AnimatorCondition::If("IsDead")));
        // Both conditions must hold. ToSelfToo lets a new strike restart one still playing, and
        // its blow then lands 0.32 seconds after the restart.
        controller->AddTransition(
            base, AnimatorTransition(std::string(AnimatorController::AnyState), "Attack")
                      .When(AnimatorCondition::Trigger("Attack"))
                      .When(AnimatorCondition::IfNot("IsDead"))
                      .ToSelfToo());
        // A hit may also cut into a strike; if it comes before 0.32 seconds, the strike is left
        // before its OnAttack moment.
        controller->AddTransition(
            base, AnimatorTransition(std::string(AnimatorController::AnyState), "Hit")
                      .When(AnimatorCondition::Trigger("Hit"))
                      .When(AnimatorCondition::IfNot("IsDead")));
        // Strike and hit both return through Idle without needing a parameter. If IsMoving is
        // still true there, the Idle to Move transition carries the monster on.
        controller->AddTransition(
            base, AnimatorTransition("Attack", "Idle").AtExitTime(1.0f).FadeOver(0.1f));
        controller->AddTransition(
            base, AnimatorTransition("Hit", "Idle").AtExitTime(1.0f).FadeOver(0.1f));
        return controller;
    }();
    return shared;
}

}  // namespace level
