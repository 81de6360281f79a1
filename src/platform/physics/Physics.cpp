/*
 * Keeps the registry of colliders and bodies, drives the fixed step, and answers overlap and ray
 * queries. A collider's proxy_ names its slot in colliders_, and a body's index_ its place in
 * bodies_; both are -1 once unregistered. Step closes the gaps in bodies_, reads the proxies from
 * the scene, moves the bodies, settles the grid, and only then lets bodies fall asleep and
 * triggers report, since each stage builds on the one before. Queries take candidates from the
 * grid, read each one again and test its exact shape. Though const, they write to the index and to
 * shared scratch vectors, so two must not run at once.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

namespace {
// Slots ahead whose object the sync asks the memory of.
constexpr int SyncPrefetchAhead = 8;
// Only a hint to the processor: it changes no result, and other compilers simply go without it.
inline void PrefetchForSync(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}
}  // namespace

Physics::Physics(Scene& scene) : scene_(scene) {}

Physics::~Physics() = default;

// ---------------------------------------------------------------------------------------------
// settings

void Physics::SetGravity(const Vec3& gravity) {
    if (!Finite(gravity)) {
        scene_.log().Error("Physics.SetGravity: gravity must be finite; ignored");
        return;
    }
    // Only a real change wakes the bodies, so code that sets the same gravity every frame does not
    // keep them from sleeping.
    if (gravity != gravity_) {
        gravity_ = gravity;
        WakeAll();
    }
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) {
        scene_.log().Error("Physics.SetLayerCollision: layers must be 0..31, got " +
                           std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    if (layers_.Collide(a, b) != collide) {
        layers_.Set(a, b, collide);
        WakeAll();
    }
}

int Physics::ColliderCount() const {
    return colliders_.Count();
}

// Entries emptied by Unregister stay in bodies_ until the next step compacts it, so the vector's
// size could count too many.
int Physics::BodyCount() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(),
                                          [](const Rigidbody* b) { return b != nullptr; }));
}

int Physics::SleepingBodyCount() const {
    return static_cast<int>(std::count_if(bodies_.begin(), bodies_.end(), [](const Rigidbody* b) {
        return b != nullptr && b->sleeping_;
    }));
}

int Physics::TriggerContactCount() const {
    return static_cast<int>(contacts_.size());
}

// ---------------------------------------------------------------------------------------------
// registration

void Physics::Register(Collider& collider) {
    // Slots are reused and so say nothing about age; this ever-rising id is what orders query
    // results and contacts.
    collider.id_ = nextColliderId_++;
    collider.proxy_ = colliders_.Add(collider, collider.id_, collider.controller_);
}

void Physics::Unregister(Collider& collider) {
    const int index = collider.proxy_;
    // Already unregistered, so a second call does nothing.
    if (index < 0) {
        return;
    }
    if (colliders_[index].contacts > 0) {
        // Only a collider never destroyed through the scene gets here with contacts: drop them
        // without reports, since this collider can no longer be handed to anyone.
        std::erase_if(contacts_, [&](const Contact& c) {
            if (c.a != &collider && c.b != &collider) {
                return false;
            }
            Collider* partner = c.a == &collider ? c.b : c.a;
            // Only the partner's count needs lowering, as this collider's own slot is given up
            // just below. Erasing keeps the order of the rest, so contacts_ stays sorted.
            --colliders_[partner->proxy_].contacts;
            return true;
        });
    }
    colliders_.Remove(index);
    // The slot may soon belong to another collider; with -1, a late MarkDirty or ColliderDestroyed
    // cannot touch the newcomer.
    collider.proxy_ = -1;
    if (reporting_ == &collider) {
        reporting_ = nullptr;
    }
}

void Physics::MarkDirty(Collider& collider) {
    if (collider.proxy_ >= 0) {
        colliders_.MarkDirty(collider.proxy_);
    }
}

// Ends the collider's contacts while both sides still exist. The slot itself is kept, since the
// reports and the partners still refer to it; Unregister gives it up later.
void Physics::ColliderDestroyed(Collider& collider) {
    const int index = collider.proxy_;
    if (index < 0) {
        return;
    }
    Proxy& p = colliders_[index];
    p.destroyed = true;
    colliders_.Unfile(index);
    if (p.contacts == 0) {
        return;
    }
    // Reports are collected first and delivered once contacts_ is consistent again, because a
    // handler may destroy another collider and come back here. The list is local for the same
    // reason: a nested call would overwrite a shared one.
    std::vector<Report> reports;
    std::erase_if(contacts_, [&](const Contact& c) {
        if (c.a != &collider && c.b != &collider) {
            return false;
        }
        --colliders_[c.a->proxy_].contacts;
        --colliders_[c.b->proxy_].contacts;
        reports.push_back({Scene::TriggerPhase::Leave, c.a, c.b});
        return true;
    });
    Deliver(reports);
}

void Physics::Register(Rigidbody& body) {
    // Appending keeps bodies_ in creation order, which is the order the step moves them in.
    body.index_ = static_cast<int>(bodies_.size());
    body.id_ = nextBodyId_++;
    bodies_.push_back(&body);
    // Colliders already below it now belong to it.
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (c->proxy_ >= 0) {
            colliders_.ForgetBody(c->proxy_);
        }
    }
}

void Physics::Unregister(Rigidbody& body) {
    // Its colliders notice through their handles, which read empty from now on.
    if (body.index_ >= 0 && static_cast<std::size_t>(body.index_) < bodies_.size() &&
        bodies_[static_cast<std::size_t>(body.index_)] == &body) {
        // Leaves a hole instead of erasing, so the index_ of the other bodies stays right until
        // CompactBodies renumbers them.
        bodies_[static_cast<std::size_t>(body.index_)] = nullptr;
        bodiesHoles_ = true;
    }
    ForgetRest(body);
    body.index_ = -1;
}

// Closes the holes without changing the order: with bodies at 0, 1 and 2 and the middle one gone,
// the last moves to 1 and its index_ follows.
void Physics::CompactBodies() {
    if (!bodiesHoles_) {
        return;
    }
    std::erase(bodies_, nullptr);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i]->index_ = static_cast<int>(i);
    }
    bodiesHoles_ = false;
}

// ---------------------------------------------------------------------------------------------
// proxies

void Physics::SyncAll() {
    for (Rigidbody* body : bodies_) {
        body->proxies_.clear();
    }
    movers_.clear();
    const int slots = colliders_.SlotCount();
    for (int i = 0; i < slots; ++i) {
        // Objects live apart on the heap: ask for the memory of one a few slots ahead.
        if (i + SyncPrefetchAhead < slots) {
            if (const GameObject* ahead = colliders_[i + SyncPrefetchAhead].object) {
                PrefetchForSync(ahead);
                PrefetchForSync(&ahead->transform());
            }
        }
        Proxy& p = colliders_[i];
        if (p.collider == nullptr) {
            continue;
        }
        if (p.sweep != VecZero) {
            // Last step's sweep widened the bounds; the shape itself is still right. The grid
            // keeps the wider box until the bodies have moved: most will file a new one anyway.
            p.sweep = VecZero;
            // Done before the check below, which may find the collider unchanged and skip Refresh;
            // the bounds would then stay widened.
            p.bounds = p.shape.Bounds();
            unswept_.push_back(i);
        }
        if (!ColliderIndex::Unchanged(p)) {
            colliders_.Refresh(i);
        }
        // Triggers passed before the controller was switched off must not be entered once it is
        // back.
        if (p.controller && !p.live) {
            static_cast<CharacterController*>(p.collider)->passed_.clear();
        }
        // Asked after the refresh, which may have switched the proxy on or off. Static colliders
        // join neither list: a trigger contact needs a body or a controller on at least one side.
        if (p.live) {
            if (Rigidbody* body = colliders_.BodyOf(p)) {
                body->proxies_.push_back(i);
                movers_.push_back(i);
            } else if (p.controller) {
                movers_.push_back(i);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// the step

void Physics::Step(float fixedDeltaTime) {
    if (!std::isfinite(fixedDeltaTime) || fixedDeltaTime <= 0.0f) {
        scene_.log().Error("Physics.Step: the step must be a finite time > 0, got " +
                           std::to_string(fixedDeltaTime));
        return;
    }
    // A trigger handler could call Step again; a nested step would overwrite the scratch lists the
    // outer one is still using.
    if (stepping_) {
        scene_.log().Error("Physics.Step: called from inside a step; ignored");
        return;
    }
    stepping_ = true;
    ++stepCount_;
    CompactBodies();
    SyncAll();
    for (Rigidbody* body : bodies_) {
        StepBody(*body, fixedDeltaTime);
    }
    for (int index : unswept_) {
        // SyncAll zeroed these sweeps, so one that is no longer zero was set by this step's moves.
        // Those still at zero have only last step's wide box in the grid, and get their narrow one
        // here.
        if (colliders_[index].sweep == VecZero) {
            colliders_.Refile(index);
        }
    }
    unswept_.clear();
    // Only now, with every body moved and filed, is the picture a sleeper compares against final.
    for (Rigidbody* body : bodies_) {
        if (body->fallingAsleep_) {
            FallAsleep(*body);
        }
    }
    UpdateTriggers();
    stepping_ = false;
}

// ---------------------------------------------------------------------------------------------
// queries

int Physics::OverlapShape(const CollisionShape& shape, Collider** results, int capacity,
                          LayerMask mask, TriggerQuery triggers, const char* query) const {
    if (capacity < 0 || (capacity > 0 && results == nullptr)) {
        scene_.log().Error(std::string("Physics.") + query +
                           ": the result buffer must exist and its capacity be >= 0, got " +
                           std::to_string(capacity));
        return 0;
    }
    if (capacity == 0) {
        return 0;
    }
    colliders_.RefreshDirty();
    const Aabb area = shape.Bounds();
    queryFound_.clear();
    // The grid may hold boxes from the last step, hence the margin. With an area ending at x = 5,
    // a collider filed from x = 6.5 that has since moved to 4.8 is still found, as the search
    // reaches 7; Refresh then reads its true place.
    colliders_.Find(area.Expanded(QueryMargin), true, triggers == TriggerQuery::Collide,
                    queryFound_);
    queryHits_.clear();
    for (int index : queryFound_) {
        colliders_.Refresh(index);
        const Proxy& q = colliders_[index];
        // Layer, trigger flag and live state are checked after the refresh, as they may have
        // changed since filing. The box test uses the unwidened area and spares most of the
        // margin's extra candidates the exact test.
        if (!q.live || !MaskHas(mask, q.layer) || (q.trigger && triggers == TriggerQuery::Ignore) ||
            !q.bounds.Overlaps(area) || !Overlap(shape, q.shape)) {
            continue;
        }
        queryHits_.emplace_back(q.id, q.collider);
    }
    std::sort(queryHits_.begin(), queryHits_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    // Cut only after sorting, so a short buffer gets the earliest created: hits with ids 9, 4 and
    // 7 and a capacity of 2 give 4 and 7.
    const int written = std::min(capacity, static_cast<int>(queryHits_.size()));
    for (int i = 0; i < written; ++i) {
        results[i] = queryHits_[static_cast<std::size_t>(i)].second;
    }
    return written;
}

int Physics::OverlapSphere(const Vec3& center, float radius, Collider** results, int capacity,
                           LayerMask mask, TriggerQuery triggers) const {
    if (!Finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        scene_.log().Error(
            "Physics.OverlapSphere: needs a finite centre and a radius >= 0, got "
            "radius " +
            std::to_string(radius));
        return 0;
    }
    return OverlapShape(CollisionShape::Sphere(center, radius), results, capacity, mask, triggers,
                        "OverlapSphere");
}

int Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                        Collider** results, int capacity, LayerMask mask,
                        TriggerQuery triggers) const {
    // Finiteness is tested as well as sign, because a NaN extent would pass the comparisons with
    // zero.
    if (!Finite(center) || !Finite(halfExtents) || halfExtents.x < 0.0f || halfExtents.y < 0.0f ||
        halfExtents.z < 0.0f) {
        scene_.log().Error(
            "Physics.OverlapBox: needs a finite centre and half extents >= 0 on each axis");
        return 0;
    }
    return OverlapShape(CollisionShape::Box(center, rotation, halfExtents), results, capacity, mask,
                        triggers, "OverlapBox");
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                      RaycastHit& hit, TriggerQuery triggers) const {
    const Vec3 dir = Normalized(direction);
    // Only NaN is refused for maxDistance, since infinity is a valid reach.
    if (!Finite(origin) || !Finite(direction) || dir == VecZero || std::isnan(maxDistance) ||
        maxDistance < 0.0f) {
        scene_.log().Error(
            "Physics.Raycast: needs a finite origin, a non-zero direction and a maxDistance >= 0");
        return false;
    }
    colliders_.RefreshDirty();
    queryFound_.clear();
    colliders_.FindAlongRay(origin, dir, maxDistance, QueryMargin,
                            triggers == TriggerQuery::Collide, queryFound_);
    bool found = false;
    std::uint64_t bestId = 0;
    for (int index : queryFound_) {
        colliders_.Refresh(index);
        const Proxy& q = colliders_[index];
        if (!q.live || !MaskHas(mask, q.layer) || (q.trigger && triggers == TriggerQuery::Ignore)) {
            continue;
        }
        float distance = 0.0f;
        Vec3 normal(0.0f);
        if (!RaycastShape(q.shape, origin, dir, maxDistance, distance, normal)) {
            continue;
        }
        // `found` comes first so that the caller's old hit.distance is never compared against. On
        // a tie the lower id wins whatever order the grid gives: ids 8 and 5 both at distance 3
        // leave 5 in `hit`.
        if (!found || distance < hit.distance || (distance == hit.distance && q.id < bestId)) {
            found = true;
            bestId = q.id;
            hit.collider = q.collider;
            hit.distance = distance;
            hit.normal = normal;
            hit.point = origin + dir * distance;
        }
    }
    return found;
}

}  // namespace platform
