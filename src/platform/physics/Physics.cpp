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
#include "platform/scene/Transform.h"

namespace platform {

namespace {

constexpr int MaxBodySubsteps = 8;
constexpr int MaxSweepSamples = 64;

bool ByPair(const auto& x, const auto& y) {
    return x.first != y.first ? x.first < y.first : x.second < y.second;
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
    collider.id_ = nextColliderId_++;
    collider.proxy_ = colliders_.Add(collider, collider.id_, collider.controller_);
}

void Physics::Unregister(Collider& collider) {
    const int index = collider.proxy_;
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
            --colliders_[partner->proxy_].contacts;
            return true;
        });
    }
    colliders_.Remove(index);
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
        bodies_[static_cast<std::size_t>(body.index_)] = nullptr;
        bodiesHoles_ = true;
    }
    body.index_ = -1;
}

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
    for (int i = 0; i < colliders_.SlotCount(); ++i) {
        Proxy& p = colliders_[i];
        if (p.collider == nullptr) {
            continue;
        }
        if (p.sweep != VecZero) {
            // Last step's sweep widened the bounds; the shape itself is still right. The grid
            // keeps the wider box until the bodies have moved: most will file a new one anyway.
            p.sweep = VecZero;
            p.bounds = p.shape.Bounds();
            unswept_.push_back(i);
        }
        colliders_.Refresh(i);
        if (p.controller && !p.live) {
            static_cast<CharacterController*>(p.collider)->passed_.clear();
        }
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
    if (stepping_) {
        scene_.log().Error("Physics.Step: called from inside a step; ignored");
        return;
    }
    stepping_ = true;
    CompactBodies();
    SyncAll();
    for (Rigidbody* body : bodies_) {
        StepBody(*body, fixedDeltaTime);
    }
    for (int index : unswept_) {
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

void Physics::StepBody(Rigidbody& body, float dt) {
    if (!body.isActiveAndEnabled()) {
        body.grounded_ = false;
        body.pendingForce_ = VecZero;
        body.pendingAcceleration_ = VecZero;
        body.WakeUp();
        return;
    }
    if (body.sleeping_) {
        if (StillAtRest(body)) {
            return;
        }
        body.Rouse();
    }
    body.grounded_ = false;
    Transform& t = body.transform();
    const Vec3 start = t.position();
    const bool turned = body.hasMoveRotation_;
    if (body.hasMoveRotation_) {
        body.hasMoveRotation_ = false;
        t.SetRotation(body.moveRotation_);
        for (int index : body.proxies_) {
            colliders_.Refresh(index, true);
        }
    }
    Vec3 motion(0.0f);
    if (body.hasMovePosition_) {
        body.hasMovePosition_ = false;
        motion = body.movePosition_ - start;
    }
    if (!body.kinematic_) {
        Vec3 acceleration = body.pendingAcceleration_ + body.pendingForce_ / body.mass_;
        if (body.useGravity_) {
            acceleration += gravity_;
        }
        Vec3 v = body.velocity_ + acceleration * dt;
        if (body.drag_ > 0.0f) {
            v *= 1.0f / (1.0f + body.drag_ * dt);
        }
        body.velocity_ = v;
        motion += v * dt;
    }
    body.pendingForce_ = VecZero;
    body.pendingAcceleration_ = VecZero;
    if (!body.kinematic_) {
        bool touched = false;
        motion = Solve(body, motion, touched);
        const float still = Rigidbody::SleepSpeed;
        if (touched && !turned && glm::dot(body.velocity_, body.velocity_) < still * still &&
            glm::dot(motion, motion) < still * still * dt * dt) {
            body.stillTime_ += dt;
            body.fallingAsleep_ = body.stillTime_ >= Rigidbody::SleepDelay;
        } else {
            body.stillTime_ = 0.0f;
        }
    }
    if (motion == VecZero) {
        return;
    }
    t.SetPosition(start + motion);
    // Its colliders moved with it, without turning: shift their shapes rather than rebuild them.
    for (int index : body.proxies_) {
        Proxy& p = colliders_[index];
        const Vec3& now = p.collider->transform().position();
        p.shape.Translate(now - p.position);
        p.revision = colliders_.NextRevision();
        p.position = now;
        p.sweep = motion;
        p.bounds = p.shape.Bounds();
        p.bounds = p.bounds.Union(p.bounds.Translated(-motion));
        colliders_.Refile(index);
    }
}

// Moves a body by `motion` in substeps short enough not to pass through what it meets, pushing
// it out of solid colliders after each; returns the motion it made.
Vec3 Physics::Solve(Rigidbody& body, const Vec3& motion, bool& touched) {
    float thinnest = -1.0f;
    Aabb area;
    bool anySolid = false;
    for (int index : body.proxies_) {
        const Proxy& p = colliders_[index];
        if (p.trigger) {
            continue;
        }
        const float extent = p.shape.MinExtent();
        thinnest = thinnest < 0.0f ? extent : std::min(thinnest, extent);
        area = anySolid ? area.Union(p.bounds) : p.bounds;
        anySolid = true;
    }
    if (!anySolid) {
        return motion;
    }
    area = area.Union(area.Translated(motion)).Expanded(0.05f);
    solveFound_.clear();
    colliders_.Find(area, true, false, solveFound_);
    std::erase_if(solveFound_,
                  [&](int index) { return colliders_.Owner(colliders_[index]) == &body; });
    if (solveFound_.empty()) {
        return motion;
    }
    std::sort(solveFound_.begin(), solveFound_.end(),
              [&](int x, int y) { return colliders_[x].id < colliders_[y].id; });

    const float length = glm::length(motion);
    const float maxStep = std::max(0.5f * thinnest, 0.05f);
    const int substeps =
        std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, MaxBodySubsteps);
    const Vec3 stepMotion = motion / static_cast<float>(substeps);
    Vec3 offset(0.0f);
    Vec3 v = body.velocity_;
    for (int s = 0; s < substeps; ++s) {
        offset += stepMotion;
        // Deepest contact first, as for the controller.
        for (int resolution = 0; resolution < MaxResolutions; ++resolution) {
            Penetration deepest;
            const Proxy* hit = nullptr;
            for (int own : body.proxies_) {
                const Proxy& p = colliders_[own];
                if (p.trigger) {
                    continue;
                }
                const CollisionShape shape = p.shape.Translated(offset);
                for (int other : solveFound_) {
                    const Proxy& q = colliders_[other];
                    Penetration pen;
                    if (colliders_.MayMeet(p, q) && Penetrate(shape, q.shape, pen) &&
                        pen.depth >= ContactSlop && (hit == nullptr || pen.depth > deepest.depth)) {
                        deepest = pen;
                        hit = &q;
                    }
                }
            }
            if (hit == nullptr) {
                break;
            }
            touched = true;
            // Against another moving body each side takes its share of the push.
            float share = 1.0f;
            Vec3 otherVelocity(0.0f);
            if (Rigidbody* ob = colliders_.BodyOf(*hit);
                ob != nullptr && !ob->kinematic_ && ob->isActiveAndEnabled()) {
                if (ob->sleeping_) {
                    ob->Rouse();  // struck: it is stepped again from its next step
                }
                share = ob->mass_ / (body.mass_ + ob->mass_);
                otherVelocity = ob->velocity_;
            }
            const Vec3& n = deepest.normal;
            offset += n * (deepest.depth * share);
            const float into = glm::dot(v - otherVelocity, n);
            if (into < 0.0f) {
                v -= n * (into * share);
                const Vec3 relative = v - otherVelocity;
                const Vec3 tangent = relative - n * glm::dot(relative, n);
                const float slide = glm::length(tangent);
                if (slide > 0.0f) {
                    const float drop = std::min(slide, body.friction_ * -into * share);
                    v -= tangent * (drop / slide);
                }
            }
            if (n.y > GroundNormalY) {
                body.grounded_ = true;
            }
        }
    }
    body.velocity_ = v;
    return offset;
}

// ---------------------------------------------------------------------------------------------
// sleep

void Physics::WakeAll() {
    for (Rigidbody* body : bodies_) {
        if (body != nullptr) {
            body->WakeUp();
        }
    }
}

void Physics::FallAsleep(Rigidbody& body) {
    body.fallingAsleep_ = false;
    body.sleeping_ = true;
    body.velocity_ = VecZero;
    body.restPlacement_ = body.transform().changeCount();
    Surroundings(body, body.rest_);
}

bool Physics::StillAtRest(Rigidbody& body) {
    if (body.kinematic_ || body.hasMovePosition_ || body.hasMoveRotation_ ||
        body.transform().changeCount() != body.restPlacement_) {
        return false;
    }
    Surroundings(body, restNow_);
    if (restNow_.size() != body.rest_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < restNow_.size(); ++i) {
        const Rigidbody::RestNeighbour& now = restNow_[i];
        const Rigidbody::RestNeighbour& then = body.rest_[i];
        const Vec3 drift = glm::abs(now.position - then.position);
        if (now.id != then.id || now.rotation != then.rotation || now.scale != then.scale ||
            now.shapeVersion != then.shapeVersion || now.layer != then.layer ||
            std::max({drift.x, drift.y, drift.z}) > RestTolerance) {
            return false;
        }
    }
    return true;
}

void Physics::Surroundings(const Rigidbody& body, std::vector<Rigidbody::RestNeighbour>& out) {
    out.clear();
    Aabb area;
    bool anySolid = false;
    for (int index : body.proxies_) {
        const Proxy& p = colliders_[index];
        if (!p.trigger) {
            area = anySolid ? area.Union(p.shape.Bounds()) : p.shape.Bounds();
            anySolid = true;
        }
    }
    if (!anySolid) {
        return;
    }
    restFound_.clear();
    colliders_.Find(area.Expanded(RestMargin), true, false, restFound_);
    for (int index : restFound_) {
        const Proxy& q = colliders_[index];
        if (q.live && !q.trigger) {
            out.push_back({q.id, q.position, q.rotation, q.scale, q.shapeVersion, q.layer});
        }
    }
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.id < y.id; });
}

bool Physics::SweptOverlap(const Proxy& p, const Proxy& q) const {
    if (Overlap(p.shape, q.shape)) {
        return true;
    }
    const Vec3 relative = p.sweep - q.sweep;
    if (relative == VecZero) {
        return false;
    }
    // Walk back along the step's motion in steps shorter than the two shapes together.
    const float spacing = std::max(0.5f * (p.shape.MinExtent() + q.shape.MinExtent()), 0.01f);
    const int samples = std::clamp(static_cast<int>(std::ceil(glm::length(relative) / spacing)), 1,
                                   MaxSweepSamples);
    for (int k = 1; k <= samples; ++k) {
        const float back = static_cast<float>(k) / static_cast<float>(samples);
        if (Overlap(p.shape.Translated(-relative * back), q.shape)) {
            return true;
        }
    }
    return false;
}

void Physics::AddPair(const Proxy& p, const Proxy& q, int passage) {
    if (p.id < q.id) {
        pairs_.push_back({p.id, q.id, p.collider, q.collider, passage});
    } else {
        pairs_.push_back({q.id, p.id, q.collider, p.collider, passage});
    }
}

void Physics::UpdateTriggers() {
    pairs_.clear();
    // Only colliders that move with a body or a controller seek contacts: a pair needs one.
    for (int i : movers_) {
        const Proxy& p = colliders_[i];
        if (!p.live || colliders_.Owner(p) == nullptr) {
            continue;
        }
        // Every trigger it touches, and every solid if it is a trigger itself.
        stepFound_.clear();
        colliders_.Find(p.bounds, p.trigger, true, stepFound_);
        for (int j : stepFound_) {
            if (j == i) {
                continue;
            }
            const Proxy& q = colliders_[j];
            // A pair of two moving sides is taken from the side created first.
            if (colliders_.Owner(q) != nullptr && q.id < p.id) {
                continue;
            }
            if (!colliders_.MayMeet(p, q) || !SweptOverlap(p, q)) {
                continue;
            }
            AddPair(p, q, 0);
        }
        if (p.controller) {
            // What it passed on its moves since the last step, whether it still touches it or not.
            auto& controller = static_cast<CharacterController&>(*p.collider);
            if (controller.transform().position() != controller.passedTo_) {
                controller.passed_.clear();  // put elsewhere since: that was not its way
            }
            int passage = 0;
            for (const auto& [j, id] : controller.passed_) {
                ++passage;
                if (j < colliders_.SlotCount()) {
                    const Proxy& q = colliders_[j];
                    if (q.collider != nullptr && q.id == id && q.live && q.trigger &&
                        colliders_.MayMeet(p, q)) {
                        AddPair(p, q, passage);
                    }
                }
            }
            controller.passed_.clear();
        }
    }
    std::sort(pairs_.begin(), pairs_.end(), ByPair<Contact, Contact>);
    // A pair found twice (passed and still touched) is one contact, entered in its passage's turn.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        if (kept > 0 && pairs_[kept - 1].first == pairs_[k].first &&
            pairs_[kept - 1].second == pairs_[k].second) {
            pairs_[kept - 1].passage = std::max(pairs_[kept - 1].passage, pairs_[k].passage);
        } else {
            pairs_[kept++] = pairs_[k];
        }
    }
    pairs_.resize(kept);

    std::vector<Report> reports;
    std::size_t o = 0;
    std::size_t n = 0;
    while (o < contacts_.size() || n < pairs_.size()) {
        if (n == pairs_.size() || (o < contacts_.size() && ByPair(contacts_[o], pairs_[n]))) {
            reports.push_back({Scene::TriggerPhase::Leave, contacts_[o].a, contacts_[o].b});
            ++o;
        } else if (o == contacts_.size() || ByPair(pairs_[n], contacts_[o])) {
            reports.push_back(
                {Scene::TriggerPhase::Enter, pairs_[n].a, pairs_[n].b, pairs_[n].passage});
            ++n;
        } else {
            reports.push_back({Scene::TriggerPhase::Stay, pairs_[n].a, pairs_[n].b});
            ++o;
            ++n;
        }
    }
    for (const Contact& c : contacts_) {
        --colliders_[c.a->proxy_].contacts;
        --colliders_[c.b->proxy_].contacts;
    }
    for (const Contact& c : pairs_) {
        ++colliders_[c.a->proxy_].contacts;
        ++colliders_[c.b->proxy_].contacts;
    }
    contacts_.swap(pairs_);
    // Volumes a controller passed are entered last, in the order it met them.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Report& x, const Report& y) { return x.passage < y.passage; });
    Deliver(reports);
}

void Physics::Deliver(const std::vector<Report>& reports) {
    for (const Report& r : reports) {
        if (Collider* a = r.a.get(); a != nullptr && r.b) {
            DeliverSide(*a, *r.b.get(), r.phase);
        }
        if (Collider* b = r.b.get(); b != nullptr && r.a) {
            DeliverSide(*b, *r.a.get(), r.phase);
        }
    }
}

void Physics::DeliverSide(Collider& self, Collider& other, Scene::TriggerPhase phase) {
    Collider* const previous = reporting_;
    reporting_ = &self;
    Scene& scene = scene_;
    GameObject& own = self.gameObject();
    Rigidbody* body = self.proxy_ >= 0 ? colliders_.BodyOf(colliders_[self.proxy_]) : nullptr;
    // The body is looked up before the first call: a step may change the hierarchy.
    GameObject* bodyObject =
        body != nullptr && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    Handle<GameObject> bodyHandle(bodyObject);
    scene.DispatchTrigger(own, phase, other);
    if (GameObject* target = bodyHandle.get()) {
        scene.DispatchTrigger(*target, phase, other);
    }
    reporting_ = previous;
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
    colliders_.Find(area.Expanded(QueryMargin), true, triggers == TriggerQuery::Collide,
                    queryFound_);
    queryHits_.clear();
    for (int index : queryFound_) {
        colliders_.Refresh(index);
        const Proxy& q = colliders_[index];
        if (!q.live || !MaskHas(mask, q.layer) || (q.trigger && triggers == TriggerQuery::Ignore) ||
            !q.bounds.Overlaps(area) || !Overlap(shape, q.shape)) {
            continue;
        }
        queryHits_.emplace_back(q.id, q.collider);
    }
    std::sort(queryHits_.begin(), queryHits_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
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
