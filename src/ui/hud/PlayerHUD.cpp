/*
 * Copies the player's coins, gems and rescued hostages into their labels, driven by the data's
 * change events instead of reading them every frame. The start finds the data, subscribes to the
 * three events and runs each handler once; a handler writes its label and shakes its icon.
 * Destruction ends the subscriptions.
 */
#include "ui/hud/PlayerHUD.h"

#include <string>

#include "core/AllServices.h"
#include "core/PlayerData.h"
#include "core/PlayerProvider.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::UI {

void PlayerHUD::OnStart() {
    auto* provider = Scripts::Infrastructure::AllServices::Instance()
                         .Single<Scripts::Infrastructure::PlayerProvider>();
    _data = provider != nullptr ? provider->Data() : nullptr;
    // Without player data nothing is subscribed, and the labels keep the text they had.
    if (!_data) {
        return;
    }
    _coinsChanged = _data->CoinsChanged.Subscribe([this] { OnCoinsChanged(); });
    _gemsChanged = _data->GemsChanged.Subscribe([this] { OnGemsChanged(); });
    _savedHostagesChanged =
        _data->SavedHostagesChanged.Subscribe([this] { OnSavedHostagesChanged(); });
    // The events tell only of later changes, so the present counts are drawn here; the icons shake
    // once at the start as a result.
    OnCoinsChanged();
    OnGemsChanged();
    OnSavedHostagesChanged();
}

void PlayerHUD::OnDestroy() {
    _coinsChanged.Unsubscribe();
    _gemsChanged.Unsubscribe();
    _savedHostagesChanged.Unsubscribe();
}

void PlayerHUD::OnCoinsChanged() {
    if (_data) {
        _coinsLabel->SetText(std::to_string(_data->Coins()));
    }
    Shake(BanknoteImage.get());
}

void PlayerHUD::OnGemsChanged() {
    if (_data) {
        _gemsLabel->SetText(std::to_string(_data->Gems()));
    }
    Shake(CrystalImage.get());
}

void PlayerHUD::OnSavedHostagesChanged() {
    if (_data) {
        _hostageLabel->SetText(std::to_string(_data->SavedHostages()));
    }
    Shake(HostageImage.get());
}

void PlayerHUD::Shake(platform::Image* target) {
    if (target == nullptr) {
        return;
    }
    // Killing first makes rapid changes restart the shake from rest instead of piling up.
    auto& tweens = System<platform::Tweens>();
    platform::Transform& icon = target->transform();
    tweens.Kill(icon);
    icon.SetLocalScale(platform::Vec3{1.0f});
    tweens.ShakeScale(icon, ShakeDuration, 1.0f, 10, 90.0f, true);
}

}  // namespace Scripts::UI
