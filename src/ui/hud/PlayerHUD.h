#pragma once

#include "core/IService.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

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
    platform::Handle<platform::Text> _coinsLabel;
    platform::Handle<platform::Text> _gemsLabel;
    platform::Handle<platform::Text> _hostageLabel;
    platform::Handle<platform::Image> BanknoteImage;
    platform::Handle<platform::Image> CrystalImage;
    platform::Handle<platform::Image> HostageImage;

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
