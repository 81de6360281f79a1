/*
 * Applies changes to the player's progress and announces them. Amounts and levels go through
 * Added, which holds the sum within int; ability and gun upgrades go through Hand to whoever
 * listens on the figure. The stored value is updated before its events are raised, so listeners
 * can read it back from here.
 */
#include "core/PlayerData.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Saturating.h"
#include "platform/scene/Scene.h"

PlayerData::PlayerData(const Start& start)
    : _coins(start.coins),
      _gems(start.gems),
      _savedHostages(start.savedHostages),
      _capacity(start.capacity),
      _speed(start.speed),
      _health(start.health),
      _currentWeapon(start.currentWeapon) {
    // The ledger opens with the same amounts as the wallet, so its balance holds from the start.
    Ledger.startCoins = start.coins;
    Ledger.startGems = start.gems;
}

void PlayerData::OnStart() {
    CoinsChanged.Raise();
    GemsChanged.Raise();
}

// Passes an upgrade on only if someone listens. Otherwise it logs an error and returns normally,
// so the ability methods still raise their …Changed event.
template <class Value>
void PlayerData::Hand(platform::Event<PlayerData, Value>& upgraded, Value value, const char* what) {
    if (upgraded.ListenerCount() == 0) {
        scene().log().Error(std::string("PlayerData: nothing on the figure applies the ") + what +
                            " upgrade");
        return;
    }
    upgraded.Raise(value);
}

int PlayerData::Added(int value, int amount, const char* what) {
    bool held = false;
    // For example, 2147483640 + 10 gives 2147483647 and sets held; 5 + 10 gives 15 and leaves it
    // false.
    const int sum = platform::SaturatingAdd(value, amount, &held);
    if (held) {
        scene().log().Warning(std::string("PlayerData: ") + what + " " + std::to_string(value) +
                              " + " + std::to_string(amount) +
                              " is beyond the range of int; held at " + std::to_string(sum));
    }
    return sum;
}

void PlayerData::ChangeCoins(int coins) {
    // The argument is a difference, not a new total: with 50 coins, −20 leaves 30. Nothing here
    // stops the result from going below zero.
    _coins = Added(_coins, coins, "coins");
    CoinsChanged.Raise();
}

void PlayerData::ChangeGems(int gems) {
    _gems = Added(_gems, gems, "gems");
    GemsChanged.Raise();
}

void PlayerData::ChangeSavedHostages(int hostages) {
    _savedHostages = Added(_savedHostages, hostages, "saved hostages");
    SavedHostagesChanged.Raise();
}

void PlayerData::ChangeWeapon(int weapon) {
    // Unlike the amounts, the weapon index is replaced, not added to.
    _currentWeapon = weapon;
    WeaponChanged.Raise();
}

void PlayerData::ChangeCapacity(int capacity, int addValue) {
    // The first argument is how many levels to add, the second how much the ability itself grows.
    // Only the level is kept here; the growth goes out with the event. Speed and health work the
    // same way.
    _capacity = Added(_capacity, capacity, "capacity level");
    Hand(CapacityUpgraded, addValue, "capacity");
    CapacityChanged.Raise();
}

void PlayerData::ChangeSpeed(int speedLevel, int addValue) {
    _speed = Added(_speed, speedLevel, "speed level");
    Hand(SpeedUpgraded, addValue, "speed");
    SpeedChanged.Raise();
}

void PlayerData::ChangeHealth(int health, int addValue) {
    _health = Added(_health, health, "health level");
    Hand(HealthUpgraded, addValue, "health");
    HealthChanged.Raise();
}

void PlayerData::UpgradeGun(WeaponType gun) {
    // Nothing is stored for a gun and no …Changed event follows. An enum can hold a number outside
    // its named values, and such a number matches no case and reaches the throw.
    switch (gun) {
        case WeaponType::Rifle:
        case WeaponType::AutomaticRifle:
        case WeaponType::Shotgun:
            Hand(GunUpgraded, gun, "gun");
            return;
    }
    throw platform::ArgumentOutOfRange("gun", static_cast<int>(gun));
}
