#pragma once

#include "platform/scene/Template.h"

namespace platform {
class GameObject;
}
namespace Scripts::Characters {
class Death;
}
namespace Scripts::Loot {
class LootSpawner;
}

namespace level {

// A banknote worth 1 coin, 0.3 thick on a stack: a small solid body on the Loot layer that leaps
// out when made, settles on the ground, and rides a stack without physics.
[[nodiscard]] platform::Template BanknoteTemplate();

// Gives a monster its drop: `banknotes` notes from the loot factory when `death` happens.
Scripts::Loot::LootSpawner& AddBanknoteDrop(platform::GameObject& monster,
                                            Scripts::Characters::Death& death, int banknotes);

}  // namespace level
