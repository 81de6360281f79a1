#pragma once

namespace Scripts::Monster {
class AgentMoveToTarget;
class MeleeAttack;
}  // namespace Scripts::Monster

namespace Scripts::Monster::AI::States {

// The strike on a cooldown that the march and the attack states share, once per frame while a
// strike is allowed: with the gathered time at the cooldown it strikes, turns to the target and
// starts gathering again; otherwise it gathers the frame's time. A striking frame gathers nothing,
// so strikes are at least `cooldown` seconds apart.
class Strike {
public:
    Strike() = default;
    explicit Strike(float elapsed) : _elapsedTime(elapsed) {}

    // Returns whether it struck.
    bool Update(float cooldown, float deltaTime, MeleeAttack* attack, AgentMoveToTarget* mover);

    [[nodiscard]] float Elapsed() const { return _elapsedTime; }
    void SetElapsed(float seconds) { _elapsedTime = seconds; }

private:
    float _elapsedTime = 0.0f;  // seconds since the last strike
};

// Faces the mover's object towards its target, height ignored; a target straight above or below
// (or none) leaves the facing as it is.
void RotateToTarget(AgentMoveToTarget& mover);

}  // namespace Scripts::Monster::AI::States
