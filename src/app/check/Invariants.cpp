/*
 * Tests a running game against rules that should hold on any frame, and returns the rules it finds
 * broken. Check first takes a census of the scene's components, grouped by type, and the separate
 * checks then read from it, adding to one shared list of breaks. Some state outlives a call: the
 * banknotes being followed, which start afresh with a new wallet, and the record of what is
 * already broken, which lets Report log a lasting break once. The census holds plain pointers, so
 * the scene must not change between taking it and the last check.
 */
#include "app/check/Invariants.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <typeinfo>
#include <utility>

#include "ads/AdsController.h"
#include "ads/AdsMediation.h"
#include "audio/SoundManager.h"
#include "boss/BossStateMachine.h"
#include "characters/Health.h"
#include "chests/ChestSpawner.h"
#include "core/AllServices.h"
#include "core/Coroutines.h"
#include "core/EnemysHolder.h"
#include "core/PlayerData.h"
#include "fields/MineLogic.h"
#include "loot/Inventory.h"
#include "loot/LootFactory.h"
#include "loot/LootItem.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "player/Player.h"
#include "tutorial/TutorialAnalytics.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/Windows.h"
#include "weapons/TurretAmmoStorage.h"

namespace app {

namespace {

// How far below the ground, and beyond the outer walls' inner faces, an actor may stand: a body
// settling on the ground or pressed against a wall is still in the world.
constexpr float BelowGroundTolerance = 0.5f;
constexpr float OutsideTolerance = 0.5f;

// Two decimals. A value too long for the buffer is cut by snprintf, not written past its end.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The largest float prints as 39 digits, a sign and three more characters, 43 in all; three of
// them with the brackets and separators take 135, within the 160.
std::string Where(const platform::Vec3& at) {
    char text[160];  // three of the largest floats fit
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", at.x, at.y, at.z);
    return text;
}

}  // namespace

// Empties the lists but keeps their entries, so byType_ and order_ always name the same types and
// a type is added to order_ once, when first seen. Objects and components that are already Gone
// are left out, while those merely being destroyed stay in; Staying filters those.
void InvariantChecker::Census::Take(const platform::GameObject* const* objects, std::size_t count) {
    for (auto& [type, list] : byType_) {
        list.clear();
    }
    for (std::size_t i = 0; i < count; ++i) {
        const platform::GameObject& object = *objects[i];
        if (object.stage() == platform::ObjectStage::Gone) {
            continue;
        }
        for (const auto& component : object.components()) {
            if (component->stage() == platform::ComponentStage::Gone) {
                continue;
            }
            // typeid on a reference to a polymorphic object gives its most derived type, so each
            // list holds components of exactly one class.
            const platform::Component& part = *component;
            const std::type_info* type = &typeid(part);
            auto [entry, added] = byType_.try_emplace(type);
            if (added) {
                order_.push_back(type);
            }
            entry->second.push_back(component.get());
        }
    }
}

// T may be a base class: asking for WindowBase gathers every class of window derived from it. The
// walk follows order_ rather than the map, whose keys are addresses, so the results come in the
// order the types were first seen and not in one that differs from run to run.
template <class T>
std::vector<T*> InvariantChecker::Census::Of(bool includeInactive) const {
    std::vector<T*> found;
    for (const std::type_info* type : order_) {
        const std::vector<platform::Component*>& list = byType_.at(type);
        // One dynamic_cast decides for the whole list, which makes the static_cast below valid for
        // each of its members. Lists emptied by Take have no first member to ask.
        if (list.empty() || dynamic_cast<T*>(list.front()) == nullptr) {
            continue;
        }
        // One type in the list: what the first is, all are.
        for (platform::Component* component : list) {
            if (includeInactive || component->gameObject().activeInHierarchy()) {
                found.push_back(static_cast<T*>(component));
            }
        }
    }
    return found;
}

// Counts inactive objects too, but not those being destroyed, so an object on its way out does not
// count beside its replacement.
template <class T>
std::size_t InvariantChecker::Census::Staying() const {
    std::size_t count = 0;
    for (const T* found : Of<T>(true)) {
        count += found->gameObject().IsDestroying() ? 0 : 1;
    }
    return count;
}

InvariantChecker::InvariantChecker(platform::Engine& engine, level::GroundRect world)
    : engine_(engine), world_(world) {}

// Only the banknote tracking is reset. The record of breaks and the report counts carry on, since
// their limit is for the whole run.
void InvariantChecker::Restart(PlayerData* data) {
    data_ = data;
    banknotes_.clear();
    banknoteSet_.clear();
    banknotesGone_ = 0;
}

// The order matters: the census comes before any check reads it, and the change of wallet is
// noticed before CheckCoins compares banknotes with the new ledger. The returned list holds all
// breaks of this frame, including those Report keeps silent about.
std::vector<InvariantBreak> InvariantChecker::Check() {
    ++checked_;
    std::vector<InvariantBreak> breaks;
    const std::vector<platform::GameObject*> objects = engine_.scene().Objects();
    census_.Take(objects.data(), objects.size());
    const std::vector<PlayerData*> wallets = census_.Of<PlayerData>(true);
    PlayerData* data = wallets.empty() ? nullptr : wallets.front();
    // This also catches the wallet disappearing: data is then null, the tracking is emptied, and
    // the two ledger checks are skipped.
    if (data != data_.get()) {
        Restart(data);  // a new level: its ledgers start afresh
    }
    if (data != nullptr) {
        CheckCoins(*data, breaks);
        CheckGems(*data, breaks);
    }
    CheckFactory(breaks);
    CheckSingles(breaks);
    CheckActors(breaks);
    CheckBodies(breaks);
    CheckTimeScale(breaks);
    CheckWindows(breaks);
    Report(breaks);
    return breaks;
}

// Checks the coins in two independent ways: the ledger's sums against the wallet, and the value of
// the banknotes that left the scene against the coins banked. For the first, a start of 10, 40
// banked, 5 rewarded and 43 spent must leave 12 in the wallet.
void InvariantChecker::CheckCoins(const PlayerData& data, std::vector<InvariantBreak>& breaks) {
    const PlayerData::WalletLedger& ledger = data.Ledger;
    const long long expected =
        ledger.startCoins + ledger.coinsBanked + ledger.coinsRewarded - ledger.coinsSpent;
    if (expected != data.Coins()) {
        breaks.push_back({"coin ledger", "",
                          "start " + std::to_string(ledger.startCoins) + " + banked " +
                              std::to_string(ledger.coinsBanked) + " + rewarded " +
                              std::to_string(ledger.coinsRewarded) + " - spent " +
                              std::to_string(ledger.coinsSpent) + " = " + std::to_string(expected) +
                              ", the wallet holds " + std::to_string(data.Coins())});
    }

    // Every banknote that has left the scene has been banked, once, for its value.
    for (auto it = banknotes_.begin(); it != banknotes_.end();) {
        // The handle turns empty once the banknote is gone, so its value and address are read from
        // the copies made when it was first seen. The address must leave the set before the scan
        // below: a new banknote may be created at the same address, and would otherwise be taken
        // for the old one and never followed.
        if (!it->object) {
            banknotesGone_ += it->value;
            banknoteSet_.erase(it->address);
            it = banknotes_.erase(it);
        } else {
            ++it;
        }
    }
    for (Scripts::Loot::LootItem* item : census_.Of<Scripts::Loot::LootItem>(true)) {
        platform::GameObject* object = &item->gameObject();
        // insert tells whether the address is new, so a banknote is recorded on the first check
        // that sees it and not again.
        if (item->Type == Scripts::Loot::LootType::Money && banknoteSet_.insert(object).second) {
            banknotes_.push_back({object, object, item->Value});
        }
    }
    if (banknotesGone_ != ledger.coinsBanked) {
        breaks.push_back({"banknotes", "",
                          "banknotes worth " + std::to_string(banknotesGone_) +
                              " have left the scene, " + std::to_string(ledger.coinsBanked) +
                              " coins were banked"});
    }
}

// Each mine has to account for the gems it made: 10 produced can be 6 delivered, 3 in stock and 1
// in the air. The deliveries of all mines together must then equal the gems the wallet's ledger
// has as mined, and the ledger's own sum must equal the wallet.
void InvariantChecker::CheckGems(const PlayerData& data, std::vector<InvariantBreak>& breaks) {
    long long delivered = 0;
    for (const MineLogic* mine : census_.Of<MineLogic>(true)) {
        delivered += mine->GemsDelivered();
        std::unordered_set<const platform::GameObject*> seen;
        int twice = 0;
        // Counts the handles that still point to a gem. The set is shared by both calls below, so
        // a gem listed in the stock and in the air, or twice in one of them, raises `twice`.
        const auto live = [&](const auto& gems) {
            int count = 0;
            for (const auto& gem : gems) {
                if (gem) {
                    ++count;
                    twice += seen.insert(gem.get()).second ? 0 : 1;
                }
            }
            return count;
        };
        const int stock = live(mine->StockGems());
        const int flying = live(mine->FlyingGems());
        if (mine->GemsProduced() != mine->GemsDelivered() + stock + flying || twice > 0) {
            breaks.push_back({"gem ledger", mine->gameObject().name(),
                              "made " + std::to_string(mine->GemsProduced()) + ", delivered " +
                                  std::to_string(mine->GemsDelivered()) + " + in the stock " +
                                  std::to_string(stock) + " + in the air " +
                                  std::to_string(flying) +
                                  (twice > 0 ? ", " + std::to_string(twice) + " in two places"
                                             : std::string())});
        }
    }
    const PlayerData::WalletLedger& ledger = data.Ledger;
    const long long expected =
        ledger.startGems + ledger.gemsMined + ledger.gemsRewarded - ledger.gemsSpent;
    if (expected != data.Gems() || ledger.gemsMined != delivered) {
        breaks.push_back({"gem ledger", "the wallet",
                          "start " + std::to_string(ledger.startGems) + " + mined " +
                              std::to_string(ledger.gemsMined) + " (the mines delivered " +
                              std::to_string(delivered) + ") + rewarded " +
                              std::to_string(ledger.gemsRewarded) + " - spent " +
                              std::to_string(ledger.gemsSpent) + " = " + std::to_string(expected) +
                              ", the wallet holds " + std::to_string(data.Gems())});
    }
}

// Compares the factory's own count with the factory-made loot found in the scene, inactive loot
// included, and with the factory's maximum. Without a factory there is nothing to compare.
void InvariantChecker::CheckFactory(std::vector<InvariantBreak>& breaks) {
    const auto* factory =
        Scripts::Infrastructure::AllServices::Instance().Find<Scripts::Loot::LootFactory>();
    if (factory == nullptr) {
        return;
    }
    int alive = 0;
    for (const auto* item : census_.Of<Scripts::Loot::LootItem>(true)) {
        alive += factory->IsFactoryMade(item->gameObject()) ? 1 : 0;
    }
    // Chests are reached through their spawner, which may have none at the moment.
    for (const auto* spawner : census_.Of<ChestSpawner>(true)) {
        if (const platform::GameObject* chest = spawner->Chest()) {
            alive += factory->IsFactoryMade(*chest) ? 1 : 0;
        }
    }
    if (factory->Spawned() != alive || factory->Spawned() > factory->Maximum()) {
        breaks.push_back({"loot factory", "",
                          "count " + std::to_string(factory->Spawned()) + " of at most " +
                              std::to_string(factory->Maximum()) + ", factory-made loot alive " +
                              std::to_string(alive)});
    }
}

// A least of 1 demands exactly one object, a least of 0 allows none or one. More than one is a
// break in either case.
void InvariantChecker::CheckSingles(std::vector<InvariantBreak>& breaks) {
    const auto expect = [&](const char* name, std::size_t count, std::size_t least) {
        if (count < least || count > 1) {
            breaks.push_back({"single objects", name,
                              std::to_string(count) + " in the scene, " +
                                  (least == 1 ? "one expected" : "at most one expected")});
        }
    };
    expect("the figure", census_.Staying<Scripts::Characters::Player>(), 1);
    expect("the player data", census_.Staying<PlayerData>(), 1);
    // made by the first routine a field starts on it
    expect("the routine runner", census_.Staying<Scripts::Infrastructure::Coroutines>(), 0);
    expect("the sound manager", census_.Staying<Scripts::Audio::SoundManager>(), 1);
    expect("the advertisements", census_.Staying<AdsController>(), 1);
    expect("the advertisement mediation", census_.Staying<AdsMediation>(), 1);
    expect("the windows", census_.Staying<Windows>(), 0);
    expect("the tutorial's reporting", census_.Staying<Scripts::Tutorial::TutorialAnalytics>(), 0);
    expect("the boss", census_.Staying<Scripts::Boss::BossStateMachine>(), 0);
    expect("the chest spawner", census_.Staying<ChestSpawner>(), 0);
}

// Looks at the figure, the active enemies and the loot lying free. The limit of five lines is
// shared by all three in one check, so a fallen pile of loot cannot use it up before the figure
// and the enemies have been looked at.
void InvariantChecker::CheckActors(std::vector<InvariantBreak>& breaks) {
    const level::GroundRect inside = world_.Grown(OutsideTolerance);
    std::size_t found = 0;
    const auto check = [&](const platform::GameObject& actor, const char* what) {
        const platform::Vec3 at = actor.transform().position();
        // Written as a negated comparison so that a height that is not a number counts as below
        // the ground; a plain less-than would let it pass. Exactly -0.5 is still allowed.
        const bool below = !(at.y >= -BelowGroundTolerance);
        const bool outside = !inside.Contains(platform::Vec2{at.x, at.z});
        if (below || outside) {
            // A few lines, not hundreds, when a whole pile goes through the floor.
            if (++found <= 5) {
                breaks.push_back({"actors in the world", std::string(what) + " " + actor.name(),
                                  std::string(below ? "below the ground" : "outside the world") +
                                      " at " + Where(at)});
            }
        }
    };
    for (const auto* figure : census_.Of<Scripts::Characters::Player>()) {
        check(figure->gameObject(), "the figure");
    }
    // Enemies come from their holder's list and not from the census, so empty handles and inactive
    // monsters have to be skipped here.
    for (const auto& enemy : Scripts::Infrastructure::EnemysHolder::EnemyList()) {
        if (const platform::GameObject* monster = enemy.get();
            monster != nullptr && monster->activeInHierarchy()) {
            check(*monster, "the enemy");
        }
    }
    for (const auto* item : census_.Of<Scripts::Loot::LootItem>()) {
        // Carried, or flying to a stack or a counter, it goes where its carrier goes.
        if (!item->IsPicked && !item->IsFlying()) {
            check(item->gameObject(), "the loot");
        }
    }
}

// Health must lie between 0 and its total, both included. A stack must hold one kind of item and,
// unless it belongs to a turret, no more than its MaxCount.
void InvariantChecker::CheckBodies(std::vector<InvariantBreak>& breaks) {
    for (const auto* health : census_.Of<Scripts::Characters::Health>()) {
        if (health->Current < 0 || health->Current > health->Total) {
            breaks.push_back(
                {"health", health->gameObject().name(),
                 std::to_string(health->Current) + " of " + std::to_string(health->Total)});
        }
    }
    // A turret takes everything the figure unloads, whatever its storage's capacity, so only
    // the kind of what lies on a turret's storage is checked.
    std::vector<const Scripts::Loot::Inventory*> magazines;
    // Inactive storages are included, so a turret's stack is recognised even when its storage is
    // not active.
    for (const auto* storage : census_.Of<Scripts::Weapons::TurretAmmoStorage>(true)) {
        magazines.push_back(storage->Storage.get());
    }
    for (const auto* stack : census_.Of<Scripts::Loot::Inventory>()) {
        int other = 0;
        for (const auto& item : stack->PortableObjects) {
            // The condition covers the whole conjunction: an empty slot adds 0, and an item adds 1
            // only if its type differs from the stack's.
            other += item && item->Type != stack->CurrentItemType ? 1 : 0;
        }
        // Stacks are matched by address. With a MaxCount of 10, 12 items pass on a turret's
        // storage and are a break anywhere else.
        const bool bounded =
            std::find(magazines.begin(), magazines.end(), stack) == magazines.end();
        if ((bounded && stack->Count() > stack->MaxCount) || other > 0) {
            breaks.push_back({"stacks", stack->gameObject().name(),
                              std::to_string(stack->Count()) + " items of at most " +
                                  std::to_string(stack->MaxCount) + ", " + std::to_string(other) +
                                  " not " + Scripts::Loot::ToString(stack->CurrentItemType)});
        }
    }
}

void InvariantChecker::CheckTimeScale(std::vector<InvariantBreak>& breaks) {
    const platform::Time& time = engine_.time();
    const float scale = time.TimeScale();
    // The negated range also catches a scale that is not a number. Returning here keeps one bad
    // value from being reported a second time below.
    if (!(scale >= 0.0f && scale <= 1.0f)) {
        breaks.push_back(
            {"time scale", "",
             Number(scale) + ", set by " + time.TimeScaleOwner() + ", is not between 0 and 1"});
        return;
    }
    // Slow motion needs no reason. Only a full stop has to be explained, by an advertisement that
    // pauses the game or by a window in its Open phase.
    if (scale != 0.0f) {
        return;
    }
    const AdsController* ads = AdsController::Instance();
    if (ads != nullptr && ads->IsPaused()) {
        return;
    }
    for (const WindowBase* window : census_.Of<WindowBase>()) {
        if (window->phase() == WindowBase::Phase::Open) {
            return;
        }
    }
    breaks.push_back({"time scale", "",
                      "0, set by " + time.TimeScaleOwner() +
                          ", with no window open and no advertisement on screen"});
}

// Inactive windows are included and activeSelf is asked, so a hidden window left switched on is
// found even under an inactive parent. The second loop looks for a hidden window that is still on
// top of the stack.
void InvariantChecker::CheckWindows(std::vector<InvariantBreak>& breaks) {
    for (const WindowBase* window : census_.Of<WindowBase>(true)) {
        if (window->phase() == WindowBase::Phase::Hidden && window->gameObject().activeSelf()) {
            breaks.push_back(
                {"windows", window->gameObject().name(), "shown after its close finished"});
        }
    }
    for (const Windows* windows : census_.Of<Windows>()) {
        if (const WindowBase* top = windows->Top();
            top != nullptr && top->phase() == WindowBase::Phase::Hidden) {
            breaks.push_back(
                {"windows", top->gameObject().name(), "on top after its close finished"});
        }
    }
}

// Logs a break when it starts, not on each frame it lasts. One that ends and comes back is logged
// again, until its invariant has used up MaxReportsPerInvariant.
void InvariantChecker::Report(const std::vector<InvariantBreak>& breaks) {
    std::map<std::string, bool> now;
    platform::Log& log = engine_.log();
    const std::uint64_t frame = engine_.time().FrameCount();
    for (const InvariantBreak& found : breaks) {
        // The values are left out of the key because they may change from frame to frame; a wallet
        // that is off by 3 and then by 5 is the same break.
        const std::string key = found.invariant + "\n" + found.subject;
        now[key] = true;
        // This looks at the previous check's breaks, not at `now`, so two enemies of the same name
        // falling in one frame give two lines.
        if (broken_.count(key) > 0) {
            continue;  // still broken: said when it began
        }
        // Counted per invariant over all its subjects, starting from 0 at the first use. It goes
        // on rising past the limit, while reported_ counts only the lines logged.
        int& reports = reports_[found.invariant];
        ++reports;
        if (reports > MaxReportsPerInvariant) {
            continue;
        }
        ++reported_;
        std::string line =
            "Invariant \"" + found.invariant + "\" broken at frame " + std::to_string(frame) + ": ";
        if (!found.subject.empty()) {
            line += found.subject + ": ";
        }
        line += found.values;
        if (reports == MaxReportsPerInvariant) {
            line += " (its last report in this run)";
        }
        log.Error(std::move(line));
    }
    // Replacing the whole record forgets the breaks that have ended. It has to wait until the loop
    // is done comparing with the old one.
    broken_ = std::move(now);
}

}  // namespace app
