#pragma once

#include "core/WeaponType.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

// The player's progress in the level: wallet, ability levels, the equipped gun. Every change goes
// through a Change… operation, which applies it, hands an ability's or a gun's upgrade to the
// figure's parts through its …Upgraded event (the figure's PlayerUpgrades listens) and then raises
// its …Changed event. Nothing is saved.
class PlayerData : public platform::Component {
public:
    // Where the wallet's coins and gems came from and went to since the level started: each
    // code that changes the wallet adds its line here as it does, so a run can be checked
    // against the wallet (start + in - out = held). Wide enough never to wrap in a run.
    struct WalletLedger {
        long long startCoins = 0;
        long long coinsBanked = 0;    // banknotes arrived at the counter
        long long coinsRewarded = 0;  // chests
        long long coinsSpent = 0;     // fields and shops
        long long startGems = 0;
        long long gemsMined = 0;     // gems arrived from a mine's stock
        long long gemsRewarded = 0;  // advertisements and chests
        long long gemsSpent = 0;     // zone fields
    };

    // Starting values, as the scene sets them.
    struct Start {
        int coins = 0;
        int gems = 0;
        int savedHostages = 0;
        int capacity = 0;
        int speed = 0;
        int health = 0;
        int currentWeapon = 0;
    };

    PlayerData() = default;
    explicit PlayerData(const Start& start);

    // wallet
    [[nodiscard]] int Coins() const { return _coins; }
    [[nodiscard]] int Gems() const { return _gems; }
    [[nodiscard]] int SavedHostages() const { return _savedHostages; }
    // ability levels
    [[nodiscard]] int Capacity() const { return _capacity; }
    [[nodiscard]] int Speed() const { return _speed; }
    [[nodiscard]] int Health() const { return _health; }
    // 0 the basic gun, 1 the shotgun, 2 the SMG rifle
    [[nodiscard]] int CurrentWeapon() const { return _currentWeapon; }
    // Set once the open-mine field is paid; nothing branches on it.
    bool IsMineUnlocked = false;
    WalletLedger Ledger;

    // None of these checks its amount: callers that spend test the wallet first. A sum beyond
    // the range of int (-2147483648 .. 2147483647) is held at its end, with a warning in the log.
    void ChangeCoins(int coins);
    void ChangeGems(int gems);
    void ChangeSavedHostages(int hostages);
    // Raises WeaponChanged also when the index stays the same.
    void ChangeWeapon(int weapon);
    void ChangeCapacity(int capacity, int addValue);
    void ChangeSpeed(int speedLevel, int addValue);
    void ChangeHealth(int health, int addValue);
    // Raises std::out_of_range naming "gun" for a value outside WeaponType.
    void UpgradeGun(WeaponType gun);

    platform::Event<PlayerData> WeaponChanged;
    platform::Event<PlayerData> CoinsChanged;
    platform::Event<PlayerData> GemsChanged;
    platform::Event<PlayerData> SavedHostagesChanged;
    platform::Event<PlayerData> CapacityChanged;
    platform::Event<PlayerData> SpeedChanged;
    platform::Event<PlayerData> HealthChanged;
    // The upgrades for the figure's parts, raised before the matching …Changed: the amount an
    // ability grows by, or the gun to upgrade. With no one listening the upgrade is logged as an
    // error, since it would be paid for and lost.
    platform::Event<PlayerData, int> CapacityUpgraded;
    platform::Event<PlayerData, int> SpeedUpgraded;
    platform::Event<PlayerData, int> HealthUpgraded;
    platform::Event<PlayerData, WeaponType> GunUpgraded;

protected:
    // Shows the starting wallet to those who subscribed on creation or activation.
    void OnStart() override;

private:
    // value + amount, held to the range of int; a sum held there is logged as a warning.
    int Added(int value, int amount, const char* what);
    // Raises an upgrade event, or logs that nothing applies it.
    template <class Value>
    void Hand(platform::Event<PlayerData, Value>& upgraded, Value value, const char* what);

    int _coins = 0;
    int _gems = 0;
    int _savedHostages = 0;
    int _capacity = 0;
    int _speed = 0;
    int _health = 0;
    int _currentWeapon = 0;
};
