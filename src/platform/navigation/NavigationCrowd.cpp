#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// units: an agent this near its destination (or its stopping distance, if larger) has arrived
constexpr float ArriveEpsilon = 0.05f;
// units: rounding left over when an agent halts exactly at its stopping distance
constexpr float ArriveTolerance = 1e-4f;
// units: an arrived agent pushed this much further away still counts as arrived
constexpr float ArriveHysteresis = 0.2f;
// units: gap under which two agents touch
constexpr float ContactMargin = 0.05f;
// units: overlap left alone, so that a packed crowd can come to rest
constexpr float OverlapSlop = 0.01f;
// units/s: an agent that wants to stand and drifts slower than this stands still
constexpr float RestSpeed = 0.01f;
// 1/s: overlap (units) turned into a push apart (units/s)
constexpr float SeparationRate = 8.0f;
// units/s: how hard an agent going first presses into one making way
constexpr float PressSpeed = 1.0f;
// Share of a blocked approach turned into a step around the agent in the way.
constexpr float SidestepShare = 0.8f;
// Agents touching a chain of arrived agents this long still arrive; longer chains dissolve.
constexpr int MaxArrivalDepth = 32;
// units: destinations this close count as the same goal for arriving against each other
constexpr float SameGoalRange = 0.5f;
// An agent that comes nearer by less than this share of its speed over StallSeconds, within
// StallRange units of its destination, gives up and rests.
constexpr float StallSpeedShare = 0.1f;
constexpr float StallSeconds = 1.0f;
constexpr float StallRange = 3.0f;
// units/s: slower than this an agent is not turned towards its motion
constexpr float TurnMinSpeed = 0.1f;

Vec2 Flat(const Vec3& v) {
    return {v.x, v.z};
}

// How far an agent at `p` may walk along `ahead` (unit) towards the goal `length` away before it
// comes within `stop` of `aim`; at most up to ArriveEpsilon short of the goal.
float RoomBefore(const Vec2& p, const Vec2& ahead, float length, const Vec2& aim, float stop) {
    const float full = std::max(0.0f, length - ArriveEpsilon);
    const Vec2 w = p - aim;
    const float c = glm::dot(w, w) - stop * stop;
    if (c <= 0.0f) {
        return 0.0f;
    }
    const float b = glm::dot(ahead, w);
    const float d = b * b - c;
    if (b >= 0.0f || d < 0.0f) {
        return full;  // the line never comes that near
    }
    return std::min(full, -b - std::sqrt(d));
}

// A bucket coordinate, bounded so that far-flung agents on open ground still hash safely.
int Bucket(float coordinate, float bucketSize) {
    return static_cast<int>(std::clamp(std::floor(coordinate / bucketSize), -1e6f, 1e6f));
}

}  // namespace

// the frame

void Navigation::Tick(float scaledDeltaTime) {
    if (crowd_.empty()) {
        return;
    }
    Gather();
    if (!grid_.empty()) {
        SettleFields();
    }
    if (!(scaledDeltaTime > 0.0f)) {
        return;
    }
    BuildHash();
    const int count = static_cast<int>(crowd_.size());
    steered_.resize(count);
    depths_.resize(count);
    // Every agent steers from where all of them stood at the start of the step, so the order of
    // the list does not matter.
    for (int i = 0; i < count; ++i) {
        if (bodies_[i].role == Role::Moving) {
            Steer(i, scaledDeltaTime);
        }
    }
    for (int i = 0; i < count; ++i) {
        if (bodies_[i].role == Role::Moving) {
            Apply(i, scaledDeltaTime);
        }
    }
}

void Navigation::Gather() {
    const int count = static_cast<int>(crowd_.size());
    bodies_.resize(count);
    for (int i = 0; i < count; ++i) {
        CrowdAgent& agent = crowd_[static_cast<std::size_t>(i)];
        const NavAgent& owner = *agent.owner;
        Body& body = bodies_[i];
        body.role = Role::Absent;
        if (!owner.IsCreated() || !owner.gameObject().activeInHierarchy()) {
            continue;
        }
        if (owner.isActiveAndEnabled()) {
            body.role = Role::Moving;
            SnapToGrid(agent);
            if (agent.hasDestination) {
                if (agent.goalVersion != grid_.version()) {
                    Resolve(agent);
                }
                Follow(agent);
            }
        } else {
            body.role = Role::Static;
        }
        body.position = Flat(owner.transform().position());
        if (!Finite(body.position)) {
            body.role = Role::Absent;  // nowhere: neither moved nor in anyone's way
            continue;
        }
        body.velocity = body.role == Role::Moving ? agent.velocity : Vec2{0.0f};
        body.destination = Flat(agent.destination);
        body.hasDestination = agent.hasDestination;
        body.radius = owner.radius();
        body.depth = body.role == Role::Moving ? agent.arrivalDepth : -1;
    }
}

void Navigation::SettleFields() {
    int budget = buildBudget_;
    const int count = static_cast<int>(crowd_.size());
    for (int i = 0; i < count; ++i) {
        CrowdAgent& agent = crowd_[static_cast<std::size_t>(i)];
        if (bodies_[i].role != Role::Moving || !agent.hasDestination) {
            continue;
        }
        const int cell = grid_.CellAt(bodies_[i].position);
        if (agent.pending != FlowFieldCache::None) {
            budget -= fields_.Settle(agent.pending, cell, budget);
            if (Reaching(agent.pending, cell)) {
                if (agent.field != FlowFieldCache::None) {
                    fields_.Release(agent.field);
                }
                agent.field = agent.pending;
                agent.pending = FlowFieldCache::None;
                agent.waypointCell = NavGrid::NoCell;
            }
        }
        if (agent.field != FlowFieldCache::None) {
            fields_.Settle(agent.field, cell, std::numeric_limits<int>::max());
        }
    }
}

std::uint32_t Navigation::HashSlot(int x, int z) const {
    const std::uint32_t h =
        (static_cast<std::uint32_t>(x) * 73856093u) ^ (static_cast<std::uint32_t>(z) * 19349663u);
    return h & hashMask_;
}

void Navigation::BuildHash() {
    const int count = static_cast<int>(bodies_.size());
    float largest = 0.0f;
    int present = 0;
    for (const Body& body : bodies_) {
        if (body.role != Role::Absent) {
            largest = std::max(largest, body.radius);
            ++present;
        }
    }
    // A bucket spans the widest contact, so the 3 x 3 buckets around an agent hold all it touches.
    hashCell_ = std::max(2.0f * largest + ContactMargin, 0.5f);
    std::uint32_t size = 16;
    while (size < static_cast<std::uint32_t>(2 * present)) {
        size <<= 1;
    }
    hashMask_ = size - 1;
    bucketStart_.assign(size + 1, 0);
    for (const Body& body : bodies_) {
        if (body.role != Role::Absent) {
            const int x = Bucket(body.position.x, hashCell_);
            const int z = Bucket(body.position.y, hashCell_);
            ++bucketStart_[HashSlot(x, z) + 1];
        }
    }
    for (std::uint32_t s = 0; s < size; ++s) {
        bucketStart_[s + 1] += bucketStart_[s];
    }
    bucketFill_.assign(bucketStart_.begin(), bucketStart_.end() - 1);
    bucketItems_.resize(present);
    for (int i = 0; i < count; ++i) {
        const Body& body = bodies_[i];
        if (body.role != Role::Absent) {
            const int x = Bucket(body.position.x, hashCell_);
            const int z = Bucket(body.position.y, hashCell_);
            bucketItems_[bucketFill_[HashSlot(x, z)]++] = i;
        }
    }
}

template <class Visit>
void Navigation::ForEachNear(const Vec2& point, Visit&& visit) const {
    const int cx = Bucket(point.x, hashCell_);
    const int cz = Bucket(point.y, hashCell_);
    // Neighbouring cells can share a slot of the hash: visit each slot once.
    std::array<std::uint32_t, 9> seen{};
    int seenCount = 0;
    for (int dz = -1; dz <= 1; ++dz) {
        for (int dx = -1; dx <= 1; ++dx) {
            const std::uint32_t slot = HashSlot(cx + dx, cz + dz);
            if (std::find(seen.begin(), seen.begin() + seenCount, slot) !=
                seen.begin() + seenCount) {
                continue;
            }
            seen[seenCount++] = slot;
            for (int k = bucketStart_[slot]; k < bucketStart_[slot + 1]; ++k) {
                if (!visit(bucketItems_[k])) {
                    return;
                }
            }
        }
    }
}

// What touches an agent: the push out of overlaps, the contacts, and the shortest chain of
// arrived agents heading for the same goal that it touches.
bool Navigation::SpotFree(int index, const Vec2& point) const {
    const Body& self = bodies_[index];
    bool free = true;
    ForEachNear(point, [&](int j) {
        const Body& other = bodies_[j];
        if (j != index && glm::length(other.position - point) < self.radius + other.radius) {
            free = false;
            return false;
        }
        return true;
    });
    return free;
}

void Navigation::Sense(int index, Surroundings& out) const {
    const Body& self = bodies_[index];
    const Vec2 p = self.position;
    out.push = Vec2{0.0f};
    out.contactCount = 0;
    out.chained = MaxArrivalDepth + 1;
    ForEachNear(p, [&](int j) {
        if (j == index) {
            return true;
        }
        const Body& other = bodies_[j];
        const float reach = self.radius + other.radius;
        const Vec2 apart = p - other.position;
        const float d2 = glm::dot(apart, apart);
        if (d2 >= (reach + ContactMargin) * (reach + ContactMargin)) {
            return true;
        }
        const float d = std::sqrt(d2);
        Vec2 normal;
        if (d > 1e-5f) {
            normal = apart / d;
        } else {
            // Standing on the same spot: split along a direction fixed by the pair.
            const float angle =
                static_cast<float>(std::min(index, j) * 7 + std::max(index, j)) * 2.39996f;
            normal = Vec2{std::cos(angle), std::sin(angle)} * (index < j ? 1.0f : -1.0f);
        }
        if (d < reach - OverlapSlop) {
            out.push += normal * (reach - OverlapSlop - d);
        }
        const bool sameGoal = other.role == Role::Moving && self.hasDestination &&
                              other.hasDestination &&
                              glm::length(other.destination - self.destination) <= SameGoalRange;
        if (sameGoal && other.depth >= 0 && other.depth < MaxArrivalDepth) {
            out.chained = std::min(out.chained, other.depth + 1);
        }
        if (out.contactCount < MaxContacts) {
            // Of two agents for one goal the one nearer to it goes first (ties by place
            // in the list), so a pair jammed on the goal cannot hold each other off. One
            // that arrived elsewhere is nudged aside; one switched off is walked round.
            bool yields = true;
            if (sameGoal) {
                const float mine = glm::length(self.destination - p);
                const float theirs = glm::length(self.destination - other.position);
                yields = theirs < mine || (theirs == mine && j < index);
            } else if (other.role == Role::Moving && other.depth >= 0) {
                yields = false;
            }
            out.contacts[out.contactCount++] = Contact{normal, sameGoal, yields};
        }
        return true;
    });
}

void Navigation::Steer(int index, float dt) {
    CrowdAgent& agent = crowd_[static_cast<std::size_t>(index)];
    const NavAgentParams& params = agent.owner->params();
    const Body& self = bodies_[index];
    const Vec2 p = self.position;
    const bool route = routes_.PickWaypoint(agent, p);
    const float stop = std::max(params.stoppingDistance, ArriveEpsilon);

    // The stopping distance counts from the point asked for; where that lies off the ground, the
    // agent stops short of it as well as it can, at the walkable point nearest to it at the latest.
    const Vec2 aim = Flat(agent.requested);
    const bool straight = route && agent.waypointIsGoal && agent.goalOffset == 0.0f;
    int depth = -1;
    if (straight) {
        const float slack = self.depth == 0 ? ArriveHysteresis : ArriveTolerance;
        const float toGoal = glm::length(agent.waypoint - p);
        if (toGoal <= ArriveEpsilon + slack || glm::length(aim - p) <= stop + slack) {
            depth = 0;
        }
    }

    // Given up in a jam near its goal, it rests as if arrived until pushed off its spot or until
    // the goal's own spot is free.
    if (depth < 0 && agent.resting) {
        if (route && glm::length(p - agent.restPoint) <= self.radius &&
            !SpotFree(index, self.destination)) {
            depth = 0;
        } else {
            agent.resting = false;
        }
    }

    Surroundings around;
    Sense(index, around);
    const std::array<Contact, MaxContacts>& contacts = around.contacts;
    const int contactCount = around.contactCount;
    const int chained = around.chained;
    const Vec2 push = around.push;
    if (depth < 0 && route && chained <= MaxArrivalDepth) {
        depth = chained;
    }

    Vec2 desired{0.0f};
    Vec2 ahead{0.0f};                                     // unit, towards the waypoint
    float room = std::numeric_limits<float>::infinity();  // path left before its stopping point
    if (route) {
        const Vec2 toWaypoint = agent.waypoint - p;
        const float length = glm::length(toWaypoint);
        if (length > 1e-5f) {
            ahead = toWaypoint / length;
            const float remaining = length + agent.waypointRemaining + agent.goalOffset;
            room = straight ? RoomBefore(p, ahead, length, aim, stop)
                            : std::max(0.0f, remaining - stop);
        }
    }
    if (depth < 0 && !params.isStopped && ahead != Vec2{0.0f}) {
        float speed = std::min(params.speed, std::sqrt(2.0f * params.acceleration * room));
        // However long the frame, it does not run past its stopping point.
        speed = std::min(speed, room / dt);
        desired = ahead * speed;
    }
    Vec2 v = self.velocity;
    const Vec2 change = desired - v;
    const float changeLength = glm::length(change);
    const float maxChange = params.acceleration * dt;
    v = changeLength > maxChange ? v + change * (maxChange / changeLength) : desired;
    // Braking harder than its acceleration allows rather than overrunning the stop.
    if (const float along = glm::dot(v, ahead); along > 0.0f && along * dt > room) {
        v *= room / (along * dt);
    }

    // Do not press into anyone touched: slide along, and walk round one in the way, keeping to
    // one side of it for as long as the contact lasts.
    bool blocked = false;
    for (int c = 0; c < contactCount; ++c) {
        const Contact& contact = contacts[c];
        const Vec2 n = contact.normal;
        blocked = blocked || !contact.sameGoal;
        float approach = glm::dot(v, n);
        if (depth < 0 && !contact.yields) {
            approach += PressSpeed;  // going first, it presses on
        }
        if (approach >= 0.0f) {
            continue;
        }
        v -= n * approach;
        if (depth >= 0 || contact.sameGoal) {
            continue;
        }
        const Vec2 side = routes_.SideStep(agent, p, self.radius, n, desired);
        v += side * (-approach * SidestepShare);
    }
    if (!blocked) {
        agent.roundSide = 0;
    }
    const float pushLimit = std::max(params.speed, 1.0f);
    // Both sides of an overlap move: in a long frame each takes at most half of it, not more.
    Vec2 apartVelocity = push * std::min(SeparationRate, 0.5f / dt);
    const float apartSpeed = glm::length(apartVelocity);
    if (apartSpeed > pushLimit) {
        apartVelocity *= pushLimit / apartSpeed;
    }
    v += apartVelocity;
    // Nothing carries it inside its stopping distance round the point asked for, neither the walk
    // nor a shove from the crowd: whatever stands there (a body it follows) is left alone.
    if (self.hasDestination) {
        const Vec2 out = p - aim;
        const float distance = glm::length(out);
        if (distance >= stop && distance > 1e-5f) {
            const Vec2 radial = out / distance;
            const float inward = -glm::dot(v, radial);
            const float allowed = (distance - stop) / dt;
            if (inward > allowed) {
                v += radial * (inward - allowed);
            }
        }
    }
    const bool resting = desired == Vec2{0.0f} && glm::length(v) < RestSpeed;
    steered_[index] = resting ? Vec2{0.0f} : v;
    depths_[index] = depth;
}

void Navigation::Apply(int index, float dt) {
    CrowdAgent& agent = crowd_[static_cast<std::size_t>(index)];
    const NavAgentParams& params = agent.owner->params();
    const Vec2 from = bodies_[index].position;
    const Vec2 step = steered_[index] * dt;
    const Vec2 to = grid_.empty() ? from + step : grid_.Slide(from, step);
    agent.velocity = (to - from) / dt;
    agent.arrivalDepth = depths_[index];
    Transform& transform = agent.owner->transform();
    if (to != from) {
        transform.SetPosition(Vec3{to.x, transform.position().y, to.y});
    }
    const float moved = glm::length(agent.velocity);
    // Held up close to its goal (little progress over a while, round and round included), it
    // gives up and rests where it stands.
    if (agent.arrivalDepth < 0 && agent.routeKnown && !params.isStopped && params.speed > 0.0f) {
        const float remaining =
            glm::length(agent.waypoint - to) + agent.waypointRemaining + agent.goalOffset;
        agent.stalled += dt;
        if (agent.stalled >= StallSeconds) {
            const float progress = agent.stallMark - remaining;
            if (progress < StallSpeedShare * params.speed * agent.stalled &&
                glm::length(to - Flat(agent.destination)) <= StallRange) {
                agent.resting = true;
                agent.restPoint = to;
            }
            agent.stalled = 0.0f;
        }
        if (agent.stalled == 0.0f) {
            agent.stallMark = remaining;
        }
    } else {
        agent.stalled = 0.0f;
        agent.stallMark = std::numeric_limits<float>::infinity();
    }
    if (params.updateRotation && agent.arrivalDepth < 0 && moved > TurnMinSpeed) {
        const Vec3 forward = transform.forward();
        const float current = std::atan2(forward.x, forward.z) * Rad2Deg;
        const float wanted = std::atan2(agent.velocity.x, agent.velocity.y) * Rad2Deg;
        const float limit = params.angularSpeed * dt;
        const float turn = std::clamp(DeltaAngle(current, wanted), -limit, limit);
        if (turn != 0.0f) {
            transform.SetRotation(AngleAxis(turn, VecUp) * transform.rotation());
        }
    }
}

}  // namespace platform
