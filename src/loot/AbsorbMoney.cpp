/*
 * Moves banknotes from the carried stack into the player's coins, by two paths that share Bank. In
 * the normal path Absorb places the target point and starts MovingToMoneyCounter, which takes
 * notes off the top and gives each its own Moving routine; the note is credited when that flight
 * ends. In the other path OnHealthChanged credits the whole stack in one call, with no flight. A
 * note is off the stack before it is credited, so the two paths cannot credit it twice.
 */
#include "loot/AbsorbMoney.h"

#include "platform/effects/ParticleEffect.h"

#include <algorithm>

#include "loot/AbsorbPoint.h"

#include "audio/SoundManager.h"
#include "characters/Health.h"
#include "core/AllServices.h"
#include "core/GameState.h"
#include "core/PlayerData.h"
#include "loot/Inventory.h"
#include "loot/LootFactory.h"
#include "loot/LootItem.h"
#include "platform/core/Saturating.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/hud/PlayerHUD.h"

namespace Scripts::Loot {

using Scripts::Infrastructure::AllServices;
using Scripts::Infrastructure::GameState;

void AbsorbMoney::OnActivate() {
    _healthChanged = Health->Changed.Subscribe([this](int current) { OnHealthChanged(current); });
}

void AbsorbMoney::OnDeactivate() {
    _healthChanged.Unsubscribe();
}

void AbsorbMoney::OnStart() {
    _camera = platform::Camera::Main(scene());
    _playerHud = AllServices::Instance().Single<Scripts::UI::PlayerHUD>();
    _lootFactory = AllServices::Instance().Single<LootFactory>();
}

void AbsorbMoney::Absorb() {
    // CurrentItemType is kept when the stack empties, so an empty stack can pass this test; the
    // routine then ends at its first check.
    if (Inventory->CurrentItemType != LootType::Money) {
        return;
    }
    if (!_camera) {
        _camera = platform::Camera::Main(scene());
    }
    const platform::RectTransform* icon = nullptr;
    if (_playerHud && _playerHud->BanknoteImage) {
        icon = &_playerHud->BanknoteImage->rectTransform();
    }
    // Must come before the routine starts: it creates _absorbPoint on first use, and the next line
    // dereferences it.
    UpdateAbsorbPoint(_camera.get(), icon, AbsorbPointDistance);
    StartRoutine(MovingToMoneyCounter(&_absorbPoint->transform()));
}

void AbsorbMoney::UpdateAbsorbPoint(platform::Camera* camera,
                                    const platform::RectTransform* element, float distance) {
    // Nothing to fly under without a camera: the notes rise from the figure and vanish above it.
    PlaceAbsorbPoint(scene(), _absorbPoint, camera, element, distance,
                     transform().position() + platform::VecUp * 3.0f);
}

platform::Routine AbsorbMoney::MovingToMoneyCounter(
    platform::Handle<platform::Transform> counterPoint) {
    // With MaxCount 20 a note leaves every 0.05 s; the lower bound of 1 prevents a division by
    // zero.
    const float stepWait = 1.0f / static_cast<float>(std::max(Inventory->MaxCount, 1));
    for (;;) {
        if (!Inventory->HasItems()) {
            co_await platform::WaitForNextFrame{};
            co_return;
        }
        if (!GameState::State().IsSafe()) {
            co_return;
        }
        // Ammunition put on top of the notes is not money: the banking ends there.
        const LootItem* top = Inventory->PortableObjects.back().get();
        // A null top is an entry whose item was destroyed. It passes here so that TakeTop can
        // clear it away.
        if (top != nullptr && top->Type != LootType::Money) {
            co_return;
        }
        // The note leaves the stack before the wait, so leaving the base during the wait no longer
        // holds it back.
        platform::Handle<LootItem> item = Inventory->TakeTop();
        co_await platform::WaitForSeconds{stepWait};
        if (item && counterPoint) {
            // Started without waiting for it to end, so flights overlap: at 0.05 s a step and 0.5
            // s a flight, about ten notes are in the air.
            StartRoutine(Moving(item, counterPoint, AbsorbDuration));
        } else if (item) {
            // With no point to fly to, the note is credited on the spot so that its value is not
            // lost.
            Bank(*item);
        }
    }
}

platform::Routine AbsorbMoney::Moving(platform::Handle<LootItem> item,
                                      platform::Handle<platform::Transform> target,
                                      float duration) {
    if (!item) {
        co_return;
    }
    const platform::Vec3 start = item->transform().position();
    float progress = 0.0f;
    item->transform().SetParent(nullptr);
    while (progress < 1.0f) {
        // At a duration of 0.5 s, a 0.02 s frame adds 0.04, so the flight takes about 25 frames.
        progress += scene().time().DeltaTime() / duration;
        if (!item) {
            co_return;
        }
        if (target) {
            const float t = std::clamp(progress, 0.0f, 1.0f);
            // Blends from the fixed start to the target's current position, so the note still ends
            // on a point that moves with the camera. If the target is gone, the note stays put but
            // is credited when the time is up.
            item->transform().SetPosition(start + (target->position() - start) * t);
        }
        co_await platform::WaitForNextFrame{};
    }
    if (item) {
        // The burst reads the note's position, so it comes before Bank gives the object up.
        if (BankBurst) {
            BankBurst->transform().SetPosition(item->transform().position());
            BankBurst->Emit(BankBurstCount);
        }
        Bank(*item);
        if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
            sound->TakeBanknotes();
        }
    }
}

void AbsorbMoney::Bank(LootItem& item) {
    platform::GameObject& object = item.gameObject();
    _coinsBanked = platform::SaturatingAdd(_coinsBanked, item.Value);
    PlayerData->Ledger.coinsBanked += item.Value;
    item.AddValueTo(*PlayerData);
    if (_lootFactory != nullptr) {
        _lootFactory->Release(object);
    } else {
        scene().Destroy(object);
    }
}

void AbsorbMoney::OnHealthChanged(int current) {
    // Runs before the figure's own death handling drops the stack.
    if (current != 0 || !GameState::State().IsSafe() || !Inventory->HasItems()) {
        return;
    }
    // The subscription begins in OnActivate, so the factory is looked up here in case OnStart has
    // not set it.
    if (_lootFactory == nullptr) {
        _lootFactory = AllServices::Instance().Single<LootFactory>();
    }
    auto& tweens = System<platform::Tweens>();
    while (LootItem* item = Inventory->TakeTop()) {
        if (item->Type == LootType::Money) {
            Bank(*item);
        } else {
            // Tweens on the transform are ended before its object is destroyed.
            tweens.Kill(item->transform());
            scene().Destroy(item->gameObject());
        }
    }
}

}  // namespace Scripts::Loot
