/*
 * Writes the player's coin count into a label on activation and again on each coin change, until
 * deactivation drops the subscription; without player data it does nothing.
 */
#include "ui/windows/WalletLabel.h"

#include <string>

#include "core/PlayerData.h"
#include "platform/ui/Text.h"
#include "ui/windows/WindowBase.h"

void WalletLabel::OnActivate() {
    if (PlayerData* data = ProvidedPlayerData()) {
        _coinsChanged = data->CoinsChanged.Subscribe([this] { Show(); });
        Show();
    }
}

void WalletLabel::Show() {
    PlayerData* data = ProvidedPlayerData();
    if (data != nullptr) {
        _label->SetText("Coins " + std::to_string(data->Coins()));
    }
}
