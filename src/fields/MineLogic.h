#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Template.h"

class PlayerData;

namespace platform {
class GameObject;
class Transform;
}  // namespace platform
namespace Scripts::UI {
class PlayerHUD;
}

// A gem mine. Once activated it makes one gem every _miningDelay[level] seconds at the next place
// of its stock, until the stock holds _maxCapacity[level]; then its glow goes out and it waits.
// Gathering flies the stock, last made first, to the HUD's gem counter, one gem credited per
// arrival, and sets the mine going again. Everything starts closed at level 0.
class MineLogic : public platform::Component {
public:
    static constexpr float AbsorbPointDistance = 10.0f;  // world units in front of the camera
    static constexpr float GatherPause = 0.1f;           // seconds between two gems leaving

    // set in the scene
    platform::Required<platform::GameObject> _glowMine{"_glowMine"};  // shown while producing
    std::vector<int> _maxCapacity;    // per level; its length is the levels
    std::vector<float> _miningDelay;  // seconds per gem, per level, > 0
    std::vector<platform::Handle<platform::GameObject>> _gemsPosition;  // the stock's places
    platform::Required<platform::Template> _gem{"_gem"};
    float _absorbDuration = 0.6f;  // seconds of one gem's flight

    // Gems made since the last gathering; also the index of the next place.
    int _quantityGemsInStock = 0;
    int _levelMine = 0;

    [[nodiscard]] bool IsMaxLevel() const;
    [[nodiscard]] int Maxlevel() const { return static_cast<int>(_maxCapacity.size()); }
    // Gems per minute at the present level; 0 for a level without a delay.
    [[nodiscard]] float SpeedMining() const;
    // The stock's limit at the present level; 0 past the table.
    [[nodiscard]] int Capacity() const;

    // Shows the glow and starts producing; does nothing while production runs, and stays dark
    // when the stock is already full.
    void ActivateMine();
    // The next level; production resumes if it had stopped.
    void MineUpgrade();
    // Sends the stock to the gem counter; does nothing while a gathering is under way.
    void GatherGems();

    // what the player sees
    [[nodiscard]] bool IsMining() const;
    [[nodiscard]] bool IsGathering() const;
    // Gems lying in the stock, not yet sent off.
    [[nodiscard]] int GemsInStock() const { return static_cast<int>(_gems.size()); }
    [[nodiscard]] int GemsFlying() const { return static_cast<int>(_flying.size()); }
    [[nodiscard]] int GemsProduced() const { return _gemsProduced; }
    [[nodiscard]] int GemsDelivered() const { return _gemsDelivered; }
    // The gems lying in the stock and those in the air, as made; an entry reads empty once its
    // gem is gone.
    [[nodiscard]] const std::vector<platform::Handle<platform::GameObject>>& StockGems() const {
        return _gems;
    }
    [[nodiscard]] const std::vector<platform::Handle<platform::GameObject>>& FlyingGems() const {
        return _flying;
    }
    [[nodiscard]] platform::GameObject* AbsorbPoint() const { return _absorbPoint.get(); }

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    [[nodiscard]] float MiningDelay() const;
    platform::Routine MininigRoutine();
    platform::Routine MovingToMoneyCounter(platform::Handle<platform::Transform> counterPoint);
    platform::Routine Moving(platform::Handle<platform::GameObject> gem,
                             platform::Handle<platform::Transform> target, float duration);
    void PlaceAbsorbPoint();
    void StopMining();

    std::vector<platform::Handle<platform::GameObject>> _gems;    // in order of production
    std::vector<platform::Handle<platform::GameObject>> _flying;  // sent off, not yet arrived
    platform::RoutineHandle _miningRoutine;
    platform::RoutineHandle _movingToMoneyRoutine;
    platform::Handle<platform::GameObject> _absorbPoint;
    platform::Handle<PlayerData> _playerData;
    platform::Handle<Scripts::UI::PlayerHUD> _playerHud;
    int _gemsProduced = 0;
    int _gemsDelivered = 0;
};
