#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/ColliderIndex.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"

namespace platform {

class CharacterController;
class Collider;
class Scene;
class Rigidbody;

// Whether a query returns trigger colliders as well as solid ones.
enum class TriggerQuery { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};      // unit, facing the ray's origin
    float distance = 0.0f;  // world units from the ray's origin
};

// The physics world. The engine steps it in fixed steps of scaled time; each step, in order:
//   1. reads the colliders' shapes from their transforms, enabled flags and layers (only those
//      whose transform, or an ancestor's, layer, settings or body changed since the last read);
//   2. moves the bodies in creation order: pending MovePosition/MoveRotation, then, for bodies
//      that are not kinematic, gravity, forces, drag, the move by velocity and the push out of
//      solid colliders;
//   3. finds the trigger contacts and reports them, each pair once per step, pairs ordered by the
//      creation order of their colliders (lower first), and in a pair the lower collider's side
//      first: OnTriggerEnter on the first step of an overlap, OnTriggerStay on each later step,
//      OnTriggerLeave on the first step without it.
//
// A trigger contact is a pair of overlapping colliders, at least one a trigger, whose layers meet,
// with a body (Rigidbody) or a character controller on at least one side. Colliders of one body,
// or of one object, never meet; nor does a controller meet its own children. A report goes to the
// components of the collider's object and, if the collider belongs to a body on another object,
// to that object's too; each side gets the other side's collider. A collider switched off, or on
// an object deactivated, leaves its contacts at the next step. A collider being destroyed leaves
// them during its destruction (at the end of the frame, while both colliders still exist), so no
// report ever carries a collider that is gone. Moving bodies meet the triggers they pass through
// within a step, however thin; so does a character controller on its moves between two steps,
// and that step enters the triggers it passed after all its other reports, in the order met.
//
// Queries (overlaps, raycasts) and controller moves see colliders where their transforms put them
// now, for anything that has moved less than QueryMargin since the last step.
class Physics {
public:
    // world units; see above
    static constexpr float QueryMargin = 2.0f;

    explicit Physics(Scene& scene);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step of `fixedDeltaTime` seconds (> 0). Called by the engine.
    void Step(float fixedDeltaTime);

    // world settings
    [[nodiscard]] const Vec3& Gravity() const { return gravity_; }  // units per second squared
    void SetGravity(const Vec3& gravity);
    void SetLayerCollision(int a, int b, bool collide);  // layers 0..31
    [[nodiscard]] bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }
    // Every layer that `layer` meets, as a mask.
    [[nodiscard]] LayerMask CollisionMask(int layer) const { return layers_.Row(layer); }

    // Queries. Overlaps write the colliders on `mask` that overlap the volume into `results`, in
    // ascending creation order, at most `capacity` of them, and return how many they wrote. By
    // default they leave triggers out, so that a strike finds bodies, controllers and walls and
    // not the sensing volumes around them.
    [[nodiscard]] int OverlapSphere(const Vec3& center, float radius, Collider** results,
                                    int capacity, LayerMask mask = AllLayers,
                                    TriggerQuery triggers = TriggerQuery::Ignore) const;
    // `halfExtents` >= 0 on each axis; `rotation` turns the box.
    [[nodiscard]] int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                 Collider** results, int capacity, LayerMask mask = AllLayers,
                                 TriggerQuery triggers = TriggerQuery::Ignore) const;
    // The nearest collider on `mask` that the ray enters within maxDistance (may be infinite);
    // colliders around the origin are not hit. Equal distances go to the earlier-created collider.
    // `hit` is left as it was when nothing is hit.
    [[nodiscard]] bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                               LayerMask mask, RaycastHit& hit,
                               TriggerQuery triggers = TriggerQuery::Ignore) const;

    // While an OnTrigger… step runs: the receiving side's own collider (its argument is the
    // other side's). Empty outside those steps.
    [[nodiscard]] Collider* ReportingCollider() const { return reporting_; }

    // statistics
    [[nodiscard]] int ColliderCount() const;  // registered, switched on or not
    // Steps begun so far; trigger reports of one step all see the same number.
    [[nodiscard]] std::uint64_t StepCount() const { return stepCount_; }
    [[nodiscard]] int BodyCount() const;            // registered
    [[nodiscard]] int SleepingBodyCount() const;    // registered and asleep
    [[nodiscard]] int TriggerContactCount() const;  // pairs in contact after the last step
    // The broad phase: cells of its grids (bounded), and colliders kept outside them (too large
    // for the grid, or too far from the rest).
    [[nodiscard]] std::size_t BroadPhaseCellCount() const { return colliders_.GridCellCount(); }
    [[nodiscard]] std::size_t BroadPhaseOverflowCount() const { return colliders_.OverflowCount(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterController;

    using Proxy = ColliderIndex::Proxy;

    // A surface whose normal rises this steeply (about 50° from up) is ground.
    static constexpr float GroundNormalY = 0.64f;
    // Penetrations shallower than this are left alone, so that resting contacts stay still.
    static constexpr float ContactSlop = 1e-6f;
    // Contacts resolved per substep of a move, deepest first.
    static constexpr int MaxResolutions = 6;
    // World units: how far around its solid colliders a sleeping body watches for changes, and
    // how far a collider there may drift (all told, since the body fell asleep) unnoticed.
    static constexpr float RestMargin = 0.1f;
    static constexpr float RestTolerance = 1e-5f;

    // A trigger contact; `first` is the lower creation order.
    struct Contact {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        Collider* a = nullptr;
        Collider* b = nullptr;
        int passage = 0;  // 1, 2, ...: the order a controller met it in on its way; 0 otherwise
    };
    struct Report {
        Scene::TriggerPhase phase;
        Handle<Collider> a;
        Handle<Collider> b;
        int passage = 0;
    };

    // registration, called by the components
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkDirty(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);

    // the step
    void SyncAll();
    void CompactBodies();
    void StepBody(Rigidbody& body, float dt);
    // `touched`: whether it met a solid collider on the way.
    Vec3 Solve(Rigidbody& body, const Vec3& motion, bool& touched);
    // sleep
    void WakeAll();
    void FallAsleep(Rigidbody& body);
    [[nodiscard]] bool StillAtRest(Rigidbody& body);
    void ForgetRest(Rigidbody& body);
    // The bounds of the body's solid colliders; false when it has none.
    [[nodiscard]] bool RestArea(const Rigidbody& body, Aabb& area) const;
    // The solid colliders around the body as they are now, by id.
    void Surroundings(const Rigidbody& body, std::vector<Rigidbody::RestNeighbour>& out);
    void UpdateTriggers();
    void AddPair(const Proxy& p, const Proxy& q, int passage);
    [[nodiscard]] bool SweptOverlap(const Proxy& p, const Proxy& q) const;
    void Deliver(const std::vector<Report>& reports);
    void DeliverSide(Collider& self, Collider& other, Scene::TriggerPhase phase);

    [[nodiscard]] int OverlapShape(const CollisionShape& shape, Collider** results, int capacity,
                                   LayerMask mask, TriggerQuery triggers, const char* query) const;

    Scene& scene_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    LayerMatrix layers_;
    // A cache of the scene's colliders: queries bring it up to date as well as steps.
    mutable ColliderIndex colliders_{layers_};
    std::vector<Rigidbody*> bodies_;  // creation order; empty entries until compacted
    bool bodiesHoles_ = false;
    std::vector<Contact> contacts_;  // sorted by (first, second)
    std::uint64_t nextColliderId_ = 1;
    std::uint64_t nextBodyId_ = 1;
    Collider* reporting_ = nullptr;
    bool stepping_ = false;
    std::uint64_t stepCount_ = 0;

    // scratch space, kept to avoid allocating every step
    std::vector<Contact> pairs_;
    std::vector<int> movers_;  // this step's live colliders of bodies and controllers
    std::vector<int> unswept_;
    std::vector<int> stepFound_;
    std::vector<int> solveFound_;
    std::vector<int> restFound_;
    std::vector<Rigidbody::RestNeighbour> restNow_;
    mutable std::vector<int> queryFound_;
    mutable std::vector<std::pair<std::uint64_t, Collider*>> queryHits_;
};

}  // namespace platform
