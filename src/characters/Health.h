#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace Scripts::Characters {

// Hit points of anything that can be hurt: the figure, every monster, the boss.
class Health : public platform::Component {
public:
    // set in the scene; Total is raised by health upgrades
    int Current = 0;
    int Total = 0;

    // Raises DamageTaken with the damage as asked, lowers Current (not below 0), raises Changed.
    void TakeDamage(int damage);
    // Raises Healed with the healing as asked, raises Current (not above Total), raises Changed.
    void Heal(int power);

    platform::Event<Health, int> DamageTaken;
    platform::Event<Health, int> Healed;
    platform::Event<Health, int> Changed;  // the new Current
};

}  // namespace Scripts::Characters
