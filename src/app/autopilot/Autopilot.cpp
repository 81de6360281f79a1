#include "app/autopilot/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/autopilot/AutopilotBoss.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "player/Player.h"

namespace app {

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float Moved = 0.3f;        // units between ticks that count as moving
constexpr float PadMargin = 0.6f;    // units round a pad: a goal this near means to step on it
constexpr float NearMonster = 6.0f;  // units: monsters this near are in the way

}  // namespace

Vec2 JoystickFor(const Vec3& direction, const platform::Camera* camera) {
    Vec2 axis{direction.x, direction.z};
    if (camera != nullptr) {
        // Solve right * x + up * y = direction on the ground.
        const Vec3 right = camera->transform().TransformDirection(platform::VecRight);
        const Vec3 up = camera->transform().TransformDirection(platform::VecUp);
        const float det = right.x * up.z - right.z * up.x;
        if (std::abs(det) > 1e-4f) {
            axis = {(direction.x * up.z - direction.z * up.x) / det,
                    (right.x * direction.z - right.z * direction.x) / det};
        }
    }
    const float length = std::hypot(axis.x, axis.y);
    return length > 1e-6f ? axis / length : Vec2{0.0f};
}

Autopilot::Autopilot(platform::Scene& scene, platform::Input& input,
                     ScriptPlayer::ElementLocator locate, std::uint64_t seed)
    : Autopilot(scene, input, std::move(locate), StandardGoals(seed)) {}

Autopilot::Autopilot(platform::Scene& scene, platform::Input& input,
                     ScriptPlayer::ElementLocator locate,
                     std::vector<std::unique_ptr<AutopilotGoal>> goals)
    : scene_(scene), input_(input), locate_(std::move(locate)), goals_(std::move(goals)) {}

void Autopilot::Apply(double now) {
    if (pointerToRelease_) {
        input_.SetPointer(*pointerToRelease_, false);
        pointerToRelease_.reset();
    }
    if (now + 1e-9 >= nextDecision_) {
        Decide(now);
        nextDecision_ = now + DecisionSeconds;
    }
    Steer();
}

void Autopilot::Decide(double now) {
    const AutopilotView view = LookAround(scene_, now, sight_);
    if (!figure_ || !figure_->gameObject().activeInHierarchy()) {
        auto* player = scene_.FindObjectOfType<Scripts::Characters::Player>();
        figure_ = player != nullptr ? &player->transform() : nullptr;
    }
    if (!camera_ || !camera_->isMain()) {
        camera_ = platform::Camera::Main(scene_);
    }

    // Still while walking is what the unstuck goal waits for.
    if (!memory_.walking || GroundDistance(view.figure, lastPosition_) >= Moved) {
        memory_.stillSince = now;
        lastPosition_ = view.figure;
    }

    goal_ = nullptr;
    float best = 0.0f;
    for (const auto& goal : goals_) {
        const float priority = goal->Priority(view, memory_);
        if (priority > best) {
            best = priority;
            goal_ = goal.get();
        }
    }
    AutopilotOrder order;
    if (goal_ != nullptr) {
        order = goal_->Order(view, memory_);
    }
    if (!order.click.empty() && Tap(order.click) && order.click == RestartButton) {
        wins_.push_back(now);
    }

    const std::optional<Vec3> previous = waypoint_;
    waypoint_.reset();
    memory_.walking = false;
    if (view.hasFigure && order.walkTo &&
        GroundDistance(view.figure, *order.walkTo) > order.arrival) {
        // Round what stands in the way, and round the pads of fields it does not mean to pay.
        std::vector<RouteBlock> blocks;
        for (const AutopilotView::Area& solid : view.solids) {
            blocks.push_back({solid, true});
        }
        for (const AutopilotView::Area& pad : view.pads) {
            if (!pad.Contains(*order.walkTo, PadMargin)) {
                blocks.push_back({pad, false});
            }
        }
        // Monsters close by are walked round too: a pack at a wall would hold it fast.
        std::vector<AutopilotView::Area> near;
        for (std::size_t i = 0; i < view.monsterBodies.size(); ++i) {
            if (GroundDistance(view.monsters[i], view.figure) < NearMonster) {
                near.push_back(view.monsterBodies[i]);
            }
        }
        const Vec3 step = route_.Next(blocks, view.figure, *order.walkTo, near);
        if (!previous || GroundDistance(*previous, step) > order.arrival) {
            sideSteps_ = 0;  // a new spot to come to
        }
        waypoint_ = step;
        final_ = route_.Way().size() == 1;
        arrival_ = final_ ? order.arrival : 0.3f;
        memory_.walking = true;
        memory_.heading =
            platform::Normalized(Vec3{step.x - view.figure.x, 0.0f, step.z - view.figure.z});
    }
}

void Autopilot::Steer() {
    Vec2 axis{0.0f};
    if (figure_) {
        const Vec3 at = figure_->position();
        // What a frame of walking covers, as last seen: the stick is all or nothing.
        const float moved = GroundDistance(at, lastFrame_);
        if (pushed_ && moved > 1e-4f) {
            stride_ = moved;
        }
        lastFrame_ = at;
        if (waypoint_) {
            const float distance = GroundDistance(at, *waypoint_);
            if (distance > arrival_) {
                axis = JoystickFor(Aim(at, *waypoint_, distance) - at, camera_.get());
            } else {
                sideSteps_ = 0;
            }
        }
    }
    pushed_ = axis != Vec2{0.0f};
    input_.ForceJoystick(axis);
}

Vec3 Autopilot::Aim(const Vec3& at, const Vec3& spot, float distance) {
    // A stride straight on would step over the spot by more than the arrival (at a low frame
    // rate a stride is long): a stride aside first, to where the spot is one stride away, so
    // that the next lands on it. One that does not get there (something in the way) is tried a
    // few times, and then it settles for the nearest of the strides straight on and back.
    const float over = stride_ - distance;
    if (!final_ || stride_ <= 0.0f || distance >= stride_ || over <= arrival_) {
        return spot;
    }
    if (sideSteps_ >= MaxSideSteps) {
        return over < distance ? spot : at;
    }
    ++sideSteps_;
    const float half = std::acos(std::clamp(distance / (2.0f * stride_), 0.0f, 1.0f));
    const Vec3 towards = (spot - at) / distance;
    const float c = std::cos(half);
    const float s = std::sin(half);
    const Vec3 aside{towards.x * c - towards.z * s, 0.0f, towards.x * s + towards.z * c};
    return at + aside * stride_;
}

bool Autopilot::Tap(const std::string& element) {
    const ScriptPlayer::ElementPoint found = locate_(element);
    if (!found.point) {
        return false;
    }
    input_.SetPointer(*found.point, true);
    pointerToRelease_ = found.point;
    ++taps_;
    return true;
}

}  // namespace app
