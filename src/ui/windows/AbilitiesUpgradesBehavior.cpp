/*
 * Runs the shop's three upgrade rows through one shared path: each button handler passes its
 * ability on, and RowOf picks the tables and widgets for it. A purchase pays coins, raises the
 * level and redraws the row at once. A rewarded level takes two steps: ShowAds remembers the
 * ability and asks for the advertisement, and RewardedComplete later raises that ability without
 * charging coins. Levels live in the player data, so each method reads them afresh, and the order
 * of reading and raising matters.
 */
#include "ui/windows/AbilitiesUpgradesBehavior.h"

#include <algorithm>
#include <string>

#include "ads/AdsController.h"
#include "analytics/IGameAnalytics.h"
#include "audio/SoundManager.h"
#include "core/PlayerData.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using Scripts::Analytics::GameAnalyticsEvents;

GameAnalyticsEvents Bought(Abilities ability, bool rewarded) {
    switch (ability) {
        case Abilities::Capacity:
            return rewarded ? GameAnalyticsEvents::RewardedUpgradeCapacity
                            : GameAnalyticsEvents::UpgradeCapacity;
        case Abilities::Speed:
            return rewarded ? GameAnalyticsEvents::RewardedUpgradeSpeed
                            : GameAnalyticsEvents::UpgradeSpeed;
        case Abilities::Health:
            break;
    }
    // Health leaves the switch to end here, so that every path returns an event.
    return rewarded ? GameAnalyticsEvents::RewardedUpgradeHealth
                    : GameAnalyticsEvents::UpgradeHealth;
}

const platform::Vec4 Affordable{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Vec4 TooDear{1.0f, 0.0f, 0.0f, 1.0f};

// Reads a table with the index held inside it: with three entries, index 5 gives entry 2 and index
// -1 gives entry 0. An empty table gives 0.
int Entry(const std::vector<int>& table, int index) {
    if (table.empty()) {
        return 0;
    }
    const int last = static_cast<int>(table.size()) - 1;
    return table[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Put together piece by piece: GCC 12 warns falsely on the chained form.
std::string Around(const char* before, int value, const char* after) {
    std::string text = before;
    text += std::to_string(value);
    text += after;
    return text;
}

std::string ValueText(Abilities ability, int value) {
    switch (ability) {
        case Abilities::Capacity:
            return Around("+", value, " pcs");
        case Abilities::Speed:
            return Around("Level ", value, "");
        case Abilities::Health:
            return Around("+", value, " HP");
    }
    return std::to_string(value);
}

}  // namespace

AbilitiesUpgradesBehavior::AbilitiesUpgradesBehavior() {
    // Wraps a member function as a named operation; the call's argument is dropped because the
    // handlers take none.
    const auto define = [this](const char* name, void (AbilitiesUpgradesBehavior::*handler)()) {
        DefineOperation(name,
                        [this, handler](const platform::OperationCall&) { (this->*handler)(); });
    };
    define("BuyCapacity", &AbilitiesUpgradesBehavior::BuyCapacity);
    define("BuySpeed", &AbilitiesUpgradesBehavior::BuySpeed);
    define("BuyHealth", &AbilitiesUpgradesBehavior::BuyHealth);
    define("ShowAdsCapacity", &AbilitiesUpgradesBehavior::ShowAdsCapacity);
    define("ShowAdsSpeed", &AbilitiesUpgradesBehavior::ShowAdsSpeed);
    define("ShowAdsHealth", &AbilitiesUpgradesBehavior::ShowAdsHealth);
}

void AbilitiesUpgradesBehavior::OnStart() {
    // A change in coins can make any row's price affordable or too dear, so all three are redrawn.
    WatchCoins([this] { RefresShowShop(); });
}

// Only the ads pointer may be null, as its button is optional. The pointers lead into this window
// and its widgets, so a Row is for use within a call and not for keeping.
AbilitiesUpgradesBehavior::Row AbilitiesUpgradesBehavior::RowOf(Abilities ability) const {
    switch (ability) {
        case Abilities::Capacity:
            return {&_capacityValues,   &_capacityPrices,  &*_capacityValueTxt,
                    &*_capacityCostTxt, &*_buyCapacityBtn, _showAdsCapacityBtn.get()};
        case Abilities::Speed:
            return {&_speedValues,   &_speedPrices,  &*_speedValueTxt,
                    &*_speedCostTxt, &*_buySpeedBtn, _showAdsSpeedBtn.get()};
        case Abilities::Health:
            break;
    }
    return {&_healthValues,   &_healthPrices,  &*_healthValueTxt,
            &*_healthCostTxt, &*_buyHealthBtn, _showAdsHealthBtn.get()};
}

// Without player data the level counts as 0, so the rows can still be drawn.
int AbilitiesUpgradesBehavior::Level(Abilities ability) const {
    if (!Data) {
        return 0;
    }
    switch (ability) {
        case Abilities::Capacity:
            return Data->Capacity();
        case Abilities::Speed:
            return Data->Speed();
        case Abilities::Health:
            break;
    }
    return Data->Health();
}

int AbilitiesUpgradesBehavior::LastLevel(Abilities ability) const {
    // Health stops one level before its table ends.
    const int entries = static_cast<int>(RowOf(ability).values->size());
    // With five entries, capacity and speed end at level 4 and health at level 3. An empty table
    // gives a negative last level, so a player at level 0 is already at the end.
    return ability == Abilities::Health ? entries - 2 : entries - 1;
}

bool AbilitiesUpgradesBehavior::IsAtEnd(Abilities ability) const {
    return Level(ability) >= LastLevel(ability);
}

int AbilitiesUpgradesBehavior::Cost(Abilities ability) const {
    // At the end the row shows no price; the last one stands in, so nothing reads past it.
    return Entry(*RowOf(ability).prices, Level(ability) + 1);
}

void AbilitiesUpgradesBehavior::RefresShowShop() {
    for (const Abilities ability : {Abilities::Capacity, Abilities::Speed, Abilities::Health}) {
        Show(ability, Level(ability) + 1);
    }
}

void AbilitiesUpgradesBehavior::Show(Abilities ability, int level) {
    const Row row = RowOf(ability);
    // The offered level is past the end here: with a last level of 4, a player at 4 is offered 5
    // and sees "max".
    if (level > LastLevel(ability)) {
        // Hidden buttons never come back: there is no level above.
        for (platform::Button* button : {row.buy, row.ads}) {
            if (button != nullptr) {
                button->gameObject().SetActive(false);
            }
        }
        row.valueText->SetText("max");
        return;
    }
    row.valueText->SetText(ValueText(ability, Entry(*row.values, level)));
    const int price = Entry(*row.prices, level);
    // Without player data nothing is affordable: the price turns red and the button stays
    // disabled.
    const bool affordable = Data && Data->Coins() >= price;
    row.costText->SetText(std::to_string(price));
    row.costText->SetColor(affordable ? Affordable : TooDear);
    row.buy->SetInteractable(affordable);
}

void AbilitiesUpgradesBehavior::Buy(Abilities ability) {
    // Checked here as well as in the button's state, because this method can be reached without a
    // redraw having just run.
    if (!Data || IsAtEnd(ability) || Data->Coins() < Cost(ability)) {
        return;
    }
    // Read before Raise moves it: a player at level 2 buys level 3, and the row must then offer
    // level 4, which is this value + 2.
    const int level = Level(ability);
    // Cost follows the player's level, so the ledger and the payment must both use it before
    // Raise; afterwards it would give the price of the level after the one bought.
    Data->Ledger.coinsSpent += Cost(ability);
    Data->ChangeCoins(-Cost(ability));
    Raise(ability);
    Show(ability, level + 2);
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->PayShop();
    }
    Scripts::Analytics::Send(Bought(ability, false));
}

void AbilitiesUpgradesBehavior::ShowAds(Abilities ability) {
    // No advertisement for a row at its end: it could reward nothing.
    if (!Data || IsAtEnd(ability)) {
        return;
    }
    // The reward comes back without naming an ability, so the one asked for is kept here; a later
    // request replaces it.
    _ability = ability;
    if (AdsController* ads = AdsController::Instance()) {
        ads->ShowRewardAbilities(*this);
    }
}

void AbilitiesUpgradesBehavior::RewardedComplete() {
    // A reward that arrives after the row has reached its end is dropped.
    if (!Data || IsAtEnd(_ability)) {
        return;
    }
    // As in Buy, the old level is taken first, so that the redraw offers the level after the
    // rewarded one.
    const int level = Level(_ability);
    Raise(_ability);
    Data->Ledger.gemsRewarded += RewardedGems;
    Data->ChangeGems(RewardedGems);
    Show(_ability, level + 2);
    Scripts::Analytics::Send(Bought(_ability, true));
}

// Callers must have checked that the data exists and the row is not at its end. The value is
// looked up before the level changes: at level 2 it is entry 3, passed on together with a step of
// one level.
void AbilitiesUpgradesBehavior::Raise(Abilities ability) {
    const int add = Entry(*RowOf(ability).values, Level(ability) + 1);
    switch (ability) {
        case Abilities::Capacity:
            Data->ChangeCapacity(1, add);
            return;
        case Abilities::Speed:
            Data->ChangeSpeed(1, add);
            return;
        case Abilities::Health:
            Data->ChangeHealth(1, add);
            return;
    }
}
