#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace platform {

class Physics;

enum class ForceMode {
    Force,           // newtons, spread over the next physics step (divided by mass)
    Acceleration,    // units per second squared over the next physics step (mass ignored)
    Impulse,         // newton-seconds, at once (divided by mass)
    VelocityChange,  // units per second, at once (mass ignored)
};

// A physics body. While it is enabled on an active object and not kinematic, each physics step
// applies gravity, forces and drag, moves its object by its velocity and pushes it out of the
// solid colliders it meets (least penetration first), dropping the velocity into the surface and
// slowing the sliding by friction. It does not turn by itself. A kinematic body moves only where
// it is put or moved to and passes through everything. Its colliders are those on its object and
// on descendants that have no body of their own. Switched off, it stays where it is, and its
// colliders still count as a body's for trigger contacts.
//
// A body that has come to rest on solid colliders falls asleep: once it has stayed slower than
// SleepSpeed for SleepDelay while touching something, the steps skip it and it keeps its
// transform exactly (its velocity reads zero, isGrounded as it was). It wakes at once when told
// to move (velocity, force, impulse, a move, a pose set from outside, kinematic switched, gravity
// switched, WakeUp), and steps again at its next step when anything it could rest on or be
// struck by changes: a solid collider near it appears, moves, turns, changes shape or layer, is
// switched off or destroyed (its own included), or another body runs into it. Then, if it is
// still after that step, it goes back to sleep at once; if it moves, it stays awake. Bodies have no
// spin of their own, so only the linear speed counts; a pending MoveRotation wakes it like a move.
// Asleep it still takes part in trigger contacts and queries as before.
class Rigidbody : public Component {
public:
    // Units per second: below it (velocity and the step's motion alike) a body counts as still.
    static constexpr float SleepSpeed = 0.05f;
    // Seconds of stillness on contacts before a body falls asleep.
    static constexpr float SleepDelay = 0.5f;

    Rigidbody();
    ~Rigidbody() override;

    // motion
    [[nodiscard]] const Vec3& velocity() const { return velocity_; }  // units per second
    void SetVelocity(const Vec3& velocity);
    // Ignored while kinematic, as in every physics engine: a kinematic body is moved, not pushed.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    // pose: the latest position or rotation given, a pending move included
    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    // Puts the body there at once, with no sweep through what lies between.
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    // Moves the body there at the next physics step; triggers on the way are met.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    // settings
    [[nodiscard]] float mass() const { return mass_; }  // > 0, default 1
    void SetMass(float mass);
    [[nodiscard]] float drag() const { return drag_; }  // per second, >= 0, default 0
    void SetDrag(float drag);
    // Share of the normal speed lost to sliding at each contact, >= 0, default 0.6.
    [[nodiscard]] float friction() const { return friction_; }
    void SetFriction(float friction);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    [[nodiscard]] bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);

    // sleep; see above
    [[nodiscard]] bool isSleeping() const { return sleeping_; }
    void WakeUp();

    // Touched a solid surface facing upwards during the last physics step.
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    // Creation order among bodies: the order in which a step moves them.
    [[nodiscard]] std::uint64_t creationOrder() const { return id_; }

private:
    friend class Physics;
    // A solid collider near a sleeping body, as it was when the body fell asleep.
    struct RestNeighbour {
        std::uint64_t id = 0;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        std::uint32_t shapeVersion = 0;
        int layer = 0;
        bool operator==(const RestNeighbour&) const = default;
    };
    [[nodiscard]] bool CheckFinite(const Vec3& v, const char* what) const;
    // Out of sleep for its next step, keeping the time it has been still: if nothing moves it,
    // it falls asleep again after that step.
    void Rouse();

    Physics* physics_;
    int index_ = -1;
    std::uint64_t id_ = 0;
    Vec3 velocity_{0.0f};
    Vec3 pendingForce_{0.0f};         // newtons this step
    Vec3 pendingAcceleration_{0.0f};  // units per second squared this step
    Vec3 movePosition_{0.0f};
    Quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float friction_ = 0.6f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    bool grounded_ = false;
    bool sleeping_ = false;
    bool fallingAsleep_ = false;       // to be asleep once this step is over
    float stillTime_ = 0.0f;           // seconds
    std::uint32_t restPlacement_ = 0;  // its transform's change count when it fell asleep
    std::vector<RestNeighbour> rest_;  // by id
    int restWatch_ = -1;  // the broad-phase watch over its rest area while asleep, if any
    // filled by the physics step: the live colliders of this body
    std::vector<int> proxies_;
};

}  // namespace platform
