#include "ui/windows/WalletLabel.h"

#include <string>

#include "core/AllServices.h"
#include "core/PlayerData.h"
#include "core/PlayerProvider.h"
#include "platform/ui/Text.h"

void WalletLabel::OnActivate() {
    auto* provider = Scripts::Infrastructure::AllServices::Instance()
                         .Single<Scripts::Infrastructure::PlayerProvider>();
    if (provider == nullptr || provider->Data() == nullptr) {
        return;
    }
    _coinsChanged = provider->Data()->CoinsChanged.Subscribe([this] { Show(); });
    Show();
}

void WalletLabel::Show() {
    auto* provider = Scripts::Infrastructure::AllServices::Instance()
                         .Single<Scripts::Infrastructure::PlayerProvider>();
    if (_label && provider != nullptr && provider->Data() != nullptr) {
        _label->SetText("Coins " + std::to_string(provider->Data()->Coins()));
    }
}
