#pragma once

#include "core/IService.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

class PlayerData;

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace Scripts::UI {

// The player's three counters (coins, gems, rescued hostages), each beside an icon that gives a
// short shake when its counter changes. The coin and gem icons are also where collected
// banknotes and gems fly to. Registered as a service; laid out in screen space.
class PlayerHUD : public platform::Component, public Scripts::Infrastructure::IService {
public:
    static constexpr float ShakeDuration = 0.1f;  // seconds

    // set in the scene
    platform::Required<platform::Text> _coinsLabel{"_coinsLabel"};
    platform::Required<platform::Text> _gemsLabel{"_gemsLabel"};
    platform::Required<platform::Text> _hostageLabel{"_hostageLabel"};
    platform::Required<platform::Image> BanknoteImage{"BanknoteImage"};
    platform::Required<platform::Image> CrystalImage{"CrystalImage"};
    platform::Required<platform::Image> HostageImage{"HostageImage"};

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnCoinsChanged();
    void OnGemsChanged();
    void OnSavedHostagesChanged();
    void Shake(platform::Image* target);

    platform::Handle<PlayerData> _data;
    platform::Subscription _coinsChanged;
    platform::Subscription _gemsChanged;
    platform::Subscription _savedHostagesChanged;
};

}  // namespace Scripts::UI
