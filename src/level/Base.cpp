/*
 * Reads the base's layout, checks it, and builds the walls, the gate with its sliding doors, the
 * safe and unsafe areas and the target points. ReadBase refuses layouts that the building code
 * could not handle, such as an opening outside the north wall or too many wall pieces. The same
 * cutting routine serves that count and the building itself, so the two agree. BuildBase creates
 * the parent object first, then collects pointers to what it builds in a BuiltBase for the caller.
 * In the flat rectangles and points, y stands for the world's z.
 */
#include "level/Base.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Gate.h"
#include "core/GateDoors.h"
#include "core/TargetPoint.h"
#include "level/Boxes.h"
#include "level/Layers.h"
#include "level/LevelData.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/ShootAreaTrigger.h"

namespace level {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float ZoneHeight = 2.0f;  // of the shoot areas and the gate's volume

// A piece of one side of the wall, from `a` to `b` along it, named "Wall <side><index><suffix>".
struct WallPiece {
    // `a` is below `b` by at least 1e-4; shorter remains are dropped before they get here.
    float a = 0.0f;
    float b = 0.0f;
    // Counts segments, not pieces: both halves of a cut segment share it, and a segment swallowed
    // whole by the opening leaves a gap in the numbers.
    int index = 0;
    const char* suffix = "";
};

// One side of the wall: segments from `from` to `to`, cut by the gate's opening where there is
// one.
std::vector<WallPiece> SidePieces(float from, float to, float length, const GateData* gate) {
    std::vector<WallPiece> pieces;
    int index = 0;
    // The last segment is shortened to fit: 0 to 10 at length 4 gives 0-4, 4-8 and 8-10. The
    // tolerance keeps rounding in the repeated addition from adding a sliver at the end.
    for (float start = from; start < to - 1e-4f; start += length, ++index) {
        const float end = std::min(start + length, to);
        // What is left of the segment beside the opening: before it, after it, or both.
        const auto piece = [&](float a, float b, const char* suffix) {
            if (b - a >= 1e-4f) {
                pieces.push_back({a, b, index, suffix});
            }
        };
        // With an opening of 5 to 7, segment 4-8 becomes 4-5 and 7-8, the latter with suffix "b"
        // so that the names differ. With an opening of 3 to 9 both remains have negative length
        // and are dropped. A segment that only touches the opening is not cut.
        if (gate != nullptr && start < gate->openingMax && end > gate->openingMin) {
            piece(start, std::min(end, gate->openingMin), "");
            piece(std::max(start, gate->openingMax), end, start < gate->openingMin ? "b" : "");
        } else {
            piece(start, end, "");
        }
    }
    return pieces;
}

// One side of the wall along x (north and south) or z (east and west), `across` the other way.
void WallSide(Scene& scene, BuiltBase& built, const BaseData& data, char side, float from, float to,
              float across, const GateData* gate) {
    const bool alongX = side == 'N' || side == 'S';
    for (const WallPiece& piece : SidePieces(from, to, data.wallSegmentLength, gate)) {
        const float a = piece.a;
        const float b = piece.b;
        const float middle = (a + b) * 0.5f;
        const Vec3 center = alongX ? Vec3{middle, data.wallHeight * 0.5f, across}
                                   : Vec3{across, data.wallHeight * 0.5f, middle};
        const Vec3 size = alongX ? Vec3{b - a, data.wallHeight, data.wallThickness}
                                 : Vec3{data.wallThickness, data.wallHeight, b - a};
        GameObject& wall = BuildBox(
            scene, "Wall " + std::string(1, side) + std::to_string(piece.index) + piece.suffix,
            Layers::Wall, center, size, false, built.base);
        built.walls.push_back(&wall);
        // A post is a piece that borders the opening, kept with the signed distance from its
        // centre to the bordering end. Piece 4-5 before an opening at 5 has its centre at 4.5 and
        // stores +0.5; the piece after the opening stores a negative value. An opening that begins
        // or ends at the end of the wall has no piece, and so no post, on that side.
        if (gate != nullptr && std::abs(b - gate->openingMin) < 1e-4f) {
            built.gatePosts.push_back({&wall, (b - a) * 0.5f});
        } else if (gate != nullptr && std::abs(a - gate->openingMax) < 1e-4f) {
            built.gatePosts.push_back({&wall, -(b - a) * 0.5f});
        }
    }
}

// The pieces the wall is built of, corners included.
std::size_t WallPieceCount(const BaseData& data) {
    const Vec2 min = data.interior.min;
    const Vec2 max = data.interior.max;
    const float length = data.wallSegmentLength;
    // An interior of 20 by 10 with length 4 and an opening over exactly one segment gives 4 north,
    // 5 south, 3 each east and west, and 4 corners: 19. A change to what Walls builds must be
    // repeated here.
    return SidePieces(min.x, max.x, length, &data.gate).size() +
           SidePieces(min.x, max.x, length, nullptr).size() +
           2 * SidePieces(min.y, max.y, length, nullptr).size() + 4;
}

void Walls(Scene& scene, BuiltBase& built, const BaseData& data) {
    const Vec2 min = data.interior.min;
    const Vec2 max = data.interior.max;
    const float half = data.wallThickness * 0.5f;
    // Each side is moved out by half the thickness, so its inner face lies on the interior's edge:
    // with the edge at 10 and a thickness of 1, the centre line is at 10.5. Only the north side is
    // given the gate.
    WallSide(scene, built, data, 'N', min.x, max.x, max.y + half, &data.gate);
    WallSide(scene, built, data, 'S', min.x, max.x, min.y - half, nullptr);
    WallSide(scene, built, data, 'E', min.y, max.y, max.x + half, nullptr);
    WallSide(scene, built, data, 'W', min.y, max.y, min.x - half, nullptr);
    // The corners, so that the wall is closed all round.
    const float t = data.wallThickness;
    // The sides span just the interior's length, which leaves a square of wall thickness open at
    // each corner; these blocks fill it.
    const struct {
        const char* name;
        Vec2 at;
    } corners[] = {{"Wall Corner NE", {max.x + half, max.y + half}},
                   {"Wall Corner NW", {min.x - half, max.y + half}},
                   {"Wall Corner SE", {max.x + half, min.y - half}},
                   {"Wall Corner SW", {min.x - half, min.y - half}}};
    for (const auto& corner : corners) {
        built.walls.push_back(&BuildBox(scene, corner.name, Layers::Wall,
                                        {corner.at.x, data.wallHeight * 0.5f, corner.at.y},
                                        {t, data.wallHeight, t}, false, built.base));
    }
}

void BuildGate(Scene& scene, const BaseData& data, BuiltBase& built) {
    const GateData& gate = data.gate;
    GameObject& object =
        BuildGroundBox(scene, "Gate", Layers::Zone, gate.trigger, ZoneHeight, true);
    // The animator is added first because the gate and the doors both keep a pointer to it, and so
    // follow the same states.
    built.gateAnimator = &object.AddComponent<platform::Animator>(GateAnimatorController());
    built.gate = &object.AddComponent<Scripts::Infrastructure::Gate>();
    built.gate->Animator = built.gateAnimator;
    built.doors = &object.AddComponent<Scripts::Infrastructure::GateDoors>();
    built.doors->Animator = built.gateAnimator;

    // Two panels meeting in the middle of the opening; each slides its own width aside, behind
    // the wall.
    const Vec3 origin = object.transform().position();
    // For an opening of 4 to 8 each panel is 2 wide: the left one goes from centre 5 to 3, the
    // right one from 7 to 9.
    const float width = (gate.openingMax - gate.openingMin) * 0.5f;
    const float wallLine = data.interior.max.y + data.wallThickness * 0.5f;
    const float y = data.wallHeight * 0.5f;
    const struct {
        const char* name;
        float closed;
        float open;
    } panels[] = {{"Door Left", gate.openingMin + width * 0.5f, gate.openingMin - width * 0.5f},
                  {"Door Right", gate.openingMax - width * 0.5f, gate.openingMax + width * 0.5f}};
    for (const auto& panel : panels) {
        // Places are worked out in world coordinates and then taken relative to the gate object,
        // which is the panel's parent.
        const Vec3 closed = Vec3{panel.closed, y, wallLine} - origin;
        // Half as thick as the wall and on its centre line, an open panel stays within the depth
        // of the pieces beside it.
        GameObject& door =
            BuildBox(scene, panel.name, Layers::Default, platform::VecZero,
                     {width, data.wallHeight, data.wallThickness * 0.5f}, false, &object);
        door.transform().SetLocalPosition(closed);
        // The stored closed place is the one the panel was just given, so the doors start out
        // shut, in line with the "Closed" state.
        built.doors->Panels.push_back(
            {&door.transform(), closed, Vec3{panel.open, y, wallLine} - origin});
    }
}

}  // namespace

BaseData ReadBase(const JsonReader& reader, const Places& places) {
    Members m(reader);
    BaseData base;
    // The reader is kept because the interior can be checked only once the wall's thickness, which
    // is passed along as a margin, has been read.
    const JsonReader interior = m.At("interior");
    base.interior = ReadRect(interior);
    {
        const JsonReader wallAt = m.At("wall");
        Members wall(wallAt);
        base.wallThickness = Float(wall.At("thickness"), 0.1, 10.0);
        base.wallHeight = Float(wall.At("height"), 0.1, 20.0);
        base.wallSegmentLength = Float(wall.At("segmentLength"), 0.1, 100.0);
        wall.Done();
        places.Check(interior, base.interior, base.wallThickness);
    }
    {
        const JsonReader gateAt = m.At("gate");
        Members gate(gateAt);
        base.gate.openingMin = Float(gate.At("openingMin"), -Far, Far);
        const JsonReader maxAt = gate.At("openingMax");
        base.gate.openingMax = Float(maxAt, -Far, Far);
        // Equal ends are refused too, so the door panels have a width above 0.
        if (base.gate.openingMax <= base.gate.openingMin) {
            maxAt.Fail("must be above openingMin");
        }
        // The opening may touch the ends of the wall but not pass them, since the cutting routine
        // lays segments only between those ends.
        if (base.gate.openingMin < base.interior.min.x ||
            base.gate.openingMax > base.interior.max.x) {
            std::string message = "the opening must lie within the north wall, x ";
            message += platform::FormatNumber(base.interior.min.x) + " to ";
            message += platform::FormatNumber(base.interior.max.x);
            gateAt.Fail(message);
        }
        const JsonReader trigger = gate.At("trigger");
        base.gate.trigger = ReadRect(trigger);
        places.Check(trigger, base.gate.trigger);
        gate.Done();
    }
    // Counted after the opening has been checked and before anything is built. The smallest
    // segment length, 0.1, would already cut a side of 100 into about 1000 pieces.
    const std::size_t pieces = WallPieceCount(base);
    if (pieces > static_cast<std::size_t>(MaxWallPieces)) {
        m.At("wall")
            .At("segmentLength")
            .Fail("cuts the wall into " + std::to_string(pieces) + " pieces, more than " +
                  std::to_string(MaxWallPieces));
    }
    const JsonReader safe = m.At("safeArea");
    base.safeArea = ReadRect(safe);
    places.Check(safe, base.safeArea);
    const JsonReader unsafe = m.At("unsafeArea");
    base.unsafeArea = ReadRect(unsafe);
    places.Check(unsafe, base.unsafeArea);
    // At least one point is required. Each is checked with its own reader, so a failure is tied to
    // that entry and not to the whole list.
    ForEach(m.At("basePoints"), 1, MaxBasePoints, [&](const JsonReader& point) {
        base.basePoints.push_back(ReadVec2(point));
        places.Check(point, base.basePoints.back());
    });
    m.Done();
    return base;
}

std::shared_ptr<const platform::AnimatorController> GateAnimatorController() {
    using platform::AnimationClip;
    using platform::AnimatorCondition;
    using platform::AnimatorState;
    using platform::AnimatorTransition;
    using platform::Motion;
    // Built once, on the first call, and shared as const by every caller, so no gate can alter it
    // for another.
    static const std::shared_ptr<const platform::AnimatorController> shared = [] {
        auto controller = std::make_shared<platform::AnimatorController>("Gate");
        controller->AddTrigger("Open");
        controller->AddTrigger("Close");
        // The slides last as long as the doors take (GateDoors::SlideDuration).
        controller->AddClip(AnimationClip("Closed", 1.0f, true));
        controller->AddClip(AnimationClip("Opening", 0.6f, false));
        controller->AddClip(AnimationClip("Opened", 1.0f, true));
        controller->AddClip(AnimationClip("Closing", 0.6f, false));
        const int layer = controller->AddLayer("Base Layer", 1.0f);
        // Each state plays the clip of the same name, and the transitions below use these names
        // again; a rename has to reach all of them.
        for (const char* state : {"Closed", "Opening", "Opened", "Closing"}) {
            controller->AddState(layer, AnimatorState(state, Motion::Clip(state)));
        }
        const auto on = [&](const char* from, const char* to, const char* trigger) {
            controller->AddTransition(
                layer, AnimatorTransition(from, to).When(AnimatorCondition::Trigger(trigger)));
        };
        // Both slides can be turned round: "Open" is accepted while closing and "Close" while
        // opening, without waiting for the resting state.
        on("Closed", "Opening", "Open");
        on("Closing", "Opening", "Open");
        on("Opened", "Closing", "Close");
        on("Opening", "Closing", "Close");
        // No trigger is needed here: a slide that has played to its end passes into its looping
        // resting state.
        controller->AddTransition(layer, AnimatorTransition("Opening", "Opened").AtExitTime(1.0f));
        controller->AddTransition(layer, AnimatorTransition("Closing", "Closed").AtExitTime(1.0f));
        return controller;
    }();
    return shared;
}

BuiltBase BuildBase(Scene& scene, const LevelData& level) {
    const BaseData& data = level.base;
    BuiltBase built;
    // Made before the walls and areas, which are attached to it. The gate and the target points
    // are not: the gate is built without a parent and the points hang under an object of their
    // own.
    GameObject& base = scene.CreateObject("Base");
    built.base = &base;
    Walls(scene, built, data);
    BuildGate(scene, data, built);

    // The figure cannot leave without crossing the unsafe volume, nor come back without the safe
    // one.
    built.safeArea =
        &BuildGroundBox(scene, "Safe Area", Layers::Zone, data.safeArea, ZoneHeight, true, &base);
    // Both areas carry the same component; this flag alone tells it which side it stands for.
    built.safeArea->AddComponent<Scripts::Infrastructure::ShootAreaTrigger>()._isSafe = true;
    built.unsafeArea = &BuildGroundBox(scene, "Unsafe Area", Layers::Zone, data.unsafeArea,
                                       ZoneHeight, true, &base);
    built.unsafeArea->AddComponent<Scripts::Infrastructure::ShootAreaTrigger>()._isSafe = false;

    GameObject& points = scene.CreateObject("Base Points");
    for (std::size_t i = 0; i < data.basePoints.size(); ++i) {
        GameObject& point =
            scene.CreateObject("TargetPoint " + std::to_string(i + 1), &points.transform());
        // The points keep the order of the data, while their names count from 1: entry 0 becomes
        // "TargetPoint 1".
        const Vec2 at = data.basePoints[i];
        point.transform().SetPosition({at.x, 0.0f, at.y});
        built.points.push_back(&point.AddComponent<Scripts::Monster::TargetPoint>());
    }
    return built;
}

}  // namespace level
