#pragma once

namespace Scripts::Monster::AI {

// The values shared by every monster of one kind.
struct MonsterStaticData {
    int Health = 0;               // not read: a monster's hit points are its Health component's
    int Damage = 0;               // not read: a strike deals MeleeAttack::Damage
    float MovementSpeed = 0.0f;   // units per second, marching on the base
    float ChaseSpeed = 0.0f;      // units per second, chasing the figure
    float AttackCooldown = 0.0f;  // seconds between two strikes
};

}  // namespace Scripts::Monster::AI
