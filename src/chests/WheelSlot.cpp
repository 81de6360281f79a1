/*
 * Fills a slot's view from its prize: the amount as plain digits, then a sprite and a tint picked
 * by loot type.
 */
#include "chests/WheelSlot.h"

#include <string>

#include "chests/WheelReward.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void WheelSlot::SetupReward(const WheelReward& wheelReward) {
    _amountLabel->SetText(std::to_string(wheelReward.Amount()));
    // Anything other than Gems gets the money look.
    const bool gems = wheelReward.LootType() == Scripts::Loot::LootType::Gems;
    _image->SetSprite(gems ? _gems : _money);
    _image->SetColor(gems ? _gemsColour : _moneyColour);
}
