/*
 * Advances one body per call through a physics step and lets resting bodies be skipped. StepBody
 * turns pending moves, forces, gravity and drag into a wished motion, Solve corrects that motion
 * against nearby solids, and the result is written to the transform and to the collider proxies
 * that later queries read. Still time gathered on contact raises a flag for sleep; FallAsleep then
 * records the solids around the body, and StillAtRest compares against that record to decide
 * whether the next step may return early. Solve and Surroundings fill shared scratch lists, so
 * their contents last only until the next call.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

// The bodies of a step: motion, collision response and sleep.

namespace {
// Bounds the cost of a fast body: beyond this many substeps, each one grows longer instead.
constexpr int MaxBodySubsteps = 8;
}  // namespace

void Physics::StepBody(Rigidbody& body, float dt) {
    // A switched-off body drops its pending forces, so they cannot act in one burst when it is
    // enabled again.
    if (!body.isActiveAndEnabled()) {
        body.grounded_ = false;
        body.pendingForce_ = VecZero;
        body.pendingAcceleration_ = VecZero;
        body.WakeUp();
        ForgetRest(body);
        return;
    }
    if (body.sleeping_) {
        if (StillAtRest(body)) {
            return;
        }
        body.Rouse();
    }
    ForgetRest(body);
    body.grounded_ = false;
    Transform& t = body.transform();
    const Vec3 start = t.position();
    const bool turned = body.hasMoveRotation_;
    if (body.hasMoveRotation_) {
        body.hasMoveRotation_ = false;
        t.SetRotation(body.moveRotation_);
        // Turned shapes must be rebuilt before Solve reads them, because the update after the move
        // only shifts shapes.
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
        // Velocity is updated first and the motion uses the new value, so a force given now
        // already moves the body in this step.
        Vec3 v = body.velocity_ + acceleration * dt;
        if (body.drag_ > 0.0f) {
            // Dividing keeps the factor between 0 and 1 for any step length, so drag slows but
            // cannot reverse the motion. Drag 2 with dt 0.02 gives 1 / 1.04, about 0.96.
            v *= 1.0f / (1.0f + body.drag_ * dt);
        }
        body.velocity_ = v;
        motion += v * dt;
    }
    // Cleared for kinematic bodies too: what was gathered counts for one step at most.
    body.pendingForce_ = VecZero;
    body.pendingAcceleration_ = VecZero;
    if (!body.kinematic_) {
        bool touched = false;
        motion = Solve(body, motion, touched);
        const float still = Rigidbody::SleepSpeed;
        // Both speed and corrected motion must be small: a body being pushed out of a solid can
        // have little velocity and still be moving. With dt 0.02 the motion limit is 0.05 * 0.02 =
        // 0.001 units. Squares are compared to spare the roots.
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
        // Read from the collider's own object, which may be a descendant of the body's, after the
        // body's transform was set.
        const Vec3& now = p.collider->transform().position();
        p.shape.Translate(now - p.position);
        p.revision = colliders_.NextRevision();
        p.position = now;
        p.sweep = motion;
        p.bounds = p.shape.Bounds();
        // The bounds span both ends of the motion, so the trigger search also finds volumes passed
        // on the way; the stored sweep then lets SweptOverlap test along it.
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
    // The body's own colliders overlap its shapes and would otherwise push it away from itself.
    std::erase_if(solveFound_,
                  [&](int index) { return colliders_.Owner(colliders_[index]) == &body; });
    if (solveFound_.empty()) {
        return motion;
    }
    // Only a strictly deeper contact replaces the current one, so equal depths go to the first in
    // the list. Ordering by id makes that choice independent of the search order.
    std::sort(solveFound_.begin(), solveFound_.end(),
              [&](int x, int y) { return colliders_[x].id < colliders_[y].id; });

    const float length = glm::length(motion);
    // A substep is at most half the thinnest collider, but not below 0.05. With a thinnest extent
    // of 1 the limit is 0.5, so a motion of 1.2 takes ceil(2.4) = 3 substeps of 0.4.
    const float maxStep = std::max(0.5f * thinnest, 0.05f);
    const int substeps =
        std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, MaxBodySubsteps);
    const Vec3 stepMotion = motion / static_cast<float>(substeps);
    Vec3 offset(0.0f);
    Vec3 v = body.velocity_;
    for (int s = 0; s < substeps; ++s) {
        // Pushes from earlier substeps stay in the offset. Velocity lost at a contact does not
        // shorten the remaining substeps; it shows from the next step on.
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
                // Stored shapes stay at the start pose until StepBody moves them, so the whole
                // offset is applied each time.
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
                // The lighter side gives way more: mass 1 against mass 3 takes 3 / 4 of the push.
                // Static and kinematic obstacles leave the share at 1.
                share = ob->mass_ / (body.mass_ + ob->mass_);
                otherVelocity = ob->velocity_;
            }
            const Vec3& n = deepest.normal;
            offset += n * (deepest.depth * share);
            const float into = glm::dot(v - otherVelocity, n);
            // Negative means approaching; a pair already separating keeps its velocity.
            if (into < 0.0f) {
                v -= n * (into * share);
                const Vec3 relative = v - otherVelocity;
                const Vec3 tangent = relative - n * glm::dot(relative, n);
                const float slide = glm::length(tangent);
                if (slide > 0.0f) {
                    // Friction scales with the normal speed removed and is capped at the sliding
                    // speed, so it can stop sliding but not reverse it. Friction 0.6, approach 2
                    // and share 1 drop up to 1.2, turning a slide of 3 into 1.8.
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

// Requires the body's proxies to be current, since both the record and the watch are built from
// them. Without a solid collider there is no watch, and StillAtRest compares the record on every
// call.
void Physics::FallAsleep(Rigidbody& body) {
    body.fallingAsleep_ = false;
    body.sleeping_ = true;
    body.velocity_ = VecZero;
    body.restPlacement_ = body.transform().changeCount();
    Surroundings(body, body.rest_);
    ForgetRest(body);
    Aabb area;
    if (RestArea(body, area)) {
        body.restWatch_ = colliders_.WatchSolids(area.Expanded(RestMargin));
    }
}

// Safe to repeat: -1 marks that no watch is held, so each one is given back once.
void Physics::ForgetRest(Rigidbody& body) {
    if (body.restWatch_ >= 0) {
        colliders_.Unwatch(body.restWatch_);
        body.restWatch_ = -1;
    }
}

// Cheap checks come first: the body's own state, then the watch, and only after a change nearby
// the full comparison.
bool Physics::StillAtRest(Rigidbody& body) {
    if (body.kinematic_ || body.hasMovePosition_ || body.hasMoveRotation_ ||
        body.transform().changeCount() != body.restPlacement_) {
        return false;
    }
    // Nothing filed near it changed since the last look: the answer stands.
    if (body.restWatch_ >= 0 && !colliders_.Touched(body.restWatch_)) {
        return true;
    }
    Surroundings(body, restNow_);
    if (restNow_.size() != body.rest_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < restNow_.size(); ++i) {
        const Rigidbody::RestNeighbour& now = restNow_[i];
        const Rigidbody::RestNeighbour& then = body.rest_[i];
        // Drift is measured from the pose recorded at falling asleep, not from the last look, so a
        // slow creep adds up and wakes the body in the end.
        const Vec3 drift = glm::abs(now.position - then.position);
        if (now.id != then.id || now.rotation != then.rotation || now.scale != then.scale ||
            now.shapeVersion != then.shapeVersion || now.layer != then.layer ||
            std::max({drift.x, drift.y, drift.z}) > RestTolerance) {
            return false;
        }
    }
    // The change made no difference to the rest, so the watch is set again to answer for later
    // changes.
    if (body.restWatch_ >= 0) {
        colliders_.Rearm(body.restWatch_);
    }
    return true;
}

// Returns false and leaves the area untouched when the body has no solid collider.
bool Physics::RestArea(const Rigidbody& body, Aabb& area) const {
    bool anySolid = false;
    for (int index : body.proxies_) {
        const Proxy& p = colliders_[index];
        if (!p.trigger) {
            area = anySolid ? area.Union(p.shape.Bounds()) : p.shape.Bounds();
            anySolid = true;
        }
    }
    return anySolid;
}

// Unlike Solve, this keeps the body's own solids in the list, so a change to one of them also ends
// the rest.
void Physics::Surroundings(const Rigidbody& body, std::vector<Rigidbody::RestNeighbour>& out) {
    out.clear();
    Aabb area;
    if (!RestArea(body, area)) {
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
    // StillAtRest compares entry by entry, so both lists need the same order whatever the search
    // returned.
    std::sort(out.begin(), out.end(), [](const auto& x, const auto& y) { return x.id < y.id; });
}

}  // namespace platform
