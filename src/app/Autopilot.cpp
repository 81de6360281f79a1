#include "app/Autopilot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Camera.h"
#include "player/Player.h"

namespace app {

namespace {

using platform::Vec2;
using platform::Vec3;

constexpr float Moved = 0.3f;         // units between ticks that count as moving
constexpr float WallMargin = 1.5f;    // units round the safe area the walls and their sides take
constexpr float CornerMargin = 2.5f;  // units out from the safe area where the way turns
constexpr float GateWidth = 0.8f;     // units off the gate's middle line still in the gate

// Whether the segment a-b passes through the ground rectangle (slab test).
bool Crosses(const Vec3& a, const Vec3& b, const AutopilotView::Area& area, float margin) {
    float enter = 0.0f;
    float leave = 1.0f;
    const std::array<float, 2> from{a.x, a.z};
    const std::array<float, 2> delta{b.x - a.x, b.z - a.z};
    const std::array<float, 2> low{area.min.x - margin, area.min.y - margin};
    const std::array<float, 2> high{area.max.x + margin, area.max.y + margin};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(delta[axis]) < 1e-6f) {
            if (from[axis] <= low[axis] || from[axis] >= high[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (low[axis] - from[axis]) / delta[axis];
        float t1 = (high[axis] - from[axis]) / delta[axis];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter >= leave) {
            return false;
        }
    }
    return true;
}

// Where `at` stands along the gate, from its inner point (0) to its outer one (1), and whether
// it is within the gate's width of that line.
bool InGate(const AutopilotView& view, const Vec3& at) {
    const Vec3 line = view.gateOut - view.gateIn;
    const float length2 = line.x * line.x + line.z * line.z;
    if (length2 <= 0.0f) {
        return false;
    }
    const float t = ((at.x - view.gateIn.x) * line.x + (at.z - view.gateIn.z) * line.z) / length2;
    const Vec3 nearest = view.gateIn + line * std::clamp(t, 0.0f, 1.0f);
    return t >= -0.1f && t <= 1.1f && GroundDistance(at, nearest) < GateWidth;
}

// Straight on, or by the corner of `area` that makes the shortest way round it.
Vec3 Around(const AutopilotView::Area& area, float margin, float cornerMargin, const Vec3& from,
            const Vec3& to, const std::vector<AutopilotView::Area>& keepOff = {}) {
    if (!Crosses(from, to, area, margin)) {
        return to;
    }
    const AutopilotView::Area& b = area;
    const float c = cornerMargin;
    const std::array<Vec3, 4> corners{
        Vec3{b.min.x - c, 0.0f, b.min.y - c}, Vec3{b.max.x + c, 0.0f, b.min.y - c},
        Vec3{b.max.x + c, 0.0f, b.max.y + c}, Vec3{b.min.x - c, 0.0f, b.max.y + c}};
    Vec3 best = corners[0];
    float shortest = std::numeric_limits<float>::max();
    for (const Vec3& corner : corners) {
        const bool kept = std::any_of(keepOff.begin(), keepOff.end(), [&](const auto& other) {
            return other.Contains(corner, margin);
        });
        if (kept || GroundDistance(from, corner) < 0.5f || Crosses(from, corner, b, margin)) {
            continue;
        }
        const float length = GroundDistance(from, corner) + GroundDistance(corner, to);
        if (length < shortest) {
            shortest = length;
            best = corner;
        }
    }
    return best;
}

Vec3 AroundTheBase(const AutopilotView& view, const Vec3& from, const Vec3& to) {
    return Around(view.base, WallMargin, CornerMargin, from, to);
}

constexpr float PadMargin = 0.6f;  // units round a pad the figure keeps off, its own width
constexpr float PadCorner = 1.0f;  // units out from a pad where the way turns

}  // namespace

Vec3 NextWaypoint(const AutopilotView& view, const Vec3& from, const Vec3& to) {
    if (!view.hasBase) {
        return to;
    }
    const bool fromInside = view.InBase(from);
    const bool toInside = view.InBase(to);
    if (fromInside && toInside) {
        return to;
    }
    if (InGate(view, from)) {
        if (toInside) {
            return view.gateIn;
        }
        if (GroundDistance(from, view.gateOut) > GateWidth) {
            return view.gateOut;
        }
    }
    if (fromInside) {
        return view.gateIn;
    }
    if (toInside && GroundDistance(from, view.gateOut) <= GateWidth) {
        return view.gateIn;
    }
    return AroundTheBase(view, from, toInside ? view.gateOut : to);
}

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
    const AutopilotView view = LookAround(scene_, now);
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
    if (!order.click.empty()) {
        Tap(order.click);
    }

    waypoint_.reset();
    memory_.walking = false;
    if (view.hasFigure && order.walkTo &&
        GroundDistance(view.figure, *order.walkTo) > order.arrival) {
        const Vec3 next = NextWaypoint(view, view.figure, *order.walkTo);
        // Round the pads of fields it does not mean to pay, except one it stands on, and round
        // what stands in the way.
        std::vector<AutopilotView::Area> keepOff;
        for (const AutopilotView::Area& pad : view.pads) {
            if (!pad.Contains(*order.walkTo, PadMargin)) {
                keepOff.push_back(pad);
            }
        }
        // A fence round the place it walks to (the mine's round its stock) has a way in.
        for (const AutopilotView::Area& fence : view.fences) {
            if (!fence.Contains(*order.walkTo)) {
                keepOff.push_back(fence);
            }
        }
        Vec3 step = next;
        for (const AutopilotView::Area& area : keepOff) {
            if (!area.Contains(view.figure, PadMargin)) {
                step = Around(area, PadMargin, PadCorner, view.figure, step, keepOff);
            }
        }
        waypoint_ = step;
        arrival_ = step == *order.walkTo ? order.arrival : 0.3f;
        memory_.walking = true;
        memory_.heading =
            platform::Normalized(Vec3{step.x - view.figure.x, 0.0f, step.z - view.figure.z});
    }
}

void Autopilot::Steer() {
    Vec2 axis{0.0f};
    if (waypoint_ && figure_) {
        const Vec3 at = figure_->position();
        const Vec3 towards{waypoint_->x - at.x, 0.0f, waypoint_->z - at.z};
        if (std::hypot(towards.x, towards.z) > arrival_) {
            axis = JoystickFor(towards, camera_.get());
        }
    }
    input_.ForceJoystick(axis);
}

void Autopilot::Tap(const std::string& element) {
    const ScriptPlayer::ElementPoint found = locate_(element);
    if (found.point) {
        input_.SetPointer(*found.point, true);
        pointerToRelease_ = found.point;
        ++taps_;
    }
}

}  // namespace app
