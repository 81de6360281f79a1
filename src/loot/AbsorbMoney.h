#pragma once

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

class PlayerData;

namespace platform {
class Camera;
class GameObject;
class ParticleEffect;
class RectTransform;
class Transform;
}  // namespace platform
namespace Scripts::Characters {
class Health;
}
namespace Scripts::UI {
class PlayerHUD;
}

namespace Scripts::Loot {

class Inventory;
class LootFactory;
class LootItem;

// Banks the carried banknotes inside the base: they leave the stack one after another, top
// first, and fly to a point under the HUD's banknote icon, each adding its value to the coins on
// arrival. A full stack always leaves in about a second. Leaving the base stops the banking;
// what is still on the stack stays there.
class AbsorbMoney : public platform::Component {
public:
    static constexpr float AbsorbPointDistance = 10.0f;  // world units in front of the camera

    // set in the scene
    platform::Required<Scripts::Loot::Inventory> Inventory{"Inventory"};
    platform::Required<::PlayerData> PlayerData{"PlayerData"};
    // The figure's health: a death inside the base banks the stack at once, since the pick-up
    // zone is off there and dropped notes could never be picked up again.
    platform::Required<Scripts::Characters::Health> Health{"Health"};
    float AbsorbDuration = 0.5f;  // seconds of one banknote's flight
    // Optional, for the look: a burst where each banknote arrives, BankBurstCount particles.
    platform::Handle<platform::ParticleEffect> BankBurst;
    int BankBurstCount = 8;

    // Starts banking the carried money; does nothing for a stack of another kind.
    void Absorb();

    // Coins credited by banking since the level started.
    [[nodiscard]] int CoinsBanked() const { return _coinsBanked; }
    [[nodiscard]] platform::GameObject* AbsorbPoint() const { return _absorbPoint.get(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    void UpdateAbsorbPoint(platform::Camera* camera, const platform::RectTransform* element,
                           float distance);
    platform::Routine MovingToMoneyCounter(platform::Handle<platform::Transform> counterPoint);
    platform::Routine Moving(platform::Handle<LootItem> item,
                             platform::Handle<platform::Transform> target, float duration);
    // Credits the item, gives its factory place back and destroys it.
    void Bank(LootItem& item);
    void OnHealthChanged(int current);

    platform::Handle<platform::Camera> _camera;
    platform::Handle<platform::GameObject> _absorbPoint;
    platform::Handle<Scripts::UI::PlayerHUD> _playerHud;
    LootFactory* _lootFactory = nullptr;
    platform::Subscription _healthChanged;
    int _coinsBanked = 0;
};

}  // namespace Scripts::Loot
