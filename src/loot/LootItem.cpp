/*
 * Carries an item onto a stack with a per-frame routine and turns it into coins when banked.
 * Pickup and Drop both go through StopFlight, so an earlier flight cannot go on moving the item.
 * The item becomes a child of the container only on landing.
 */
#include "loot/LootItem.h"

#include "audio/SoundManager.h"
#include "core/PlayerData.h"
#include "loot/Inventory.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"

namespace Scripts::Loot {

// Two cubic halves meet at k = 0.5: 0.25 gives 0.5 * 0.125 = 0.0625, and 0.75 gives n = -0.5 and
// so 0.9375.
float LootItem::InOut(float k) {
    const float m = 2.0f * k;
    if (m < 1.0f) {
        return 0.5f * m * m * m;
    }
    const float n = m - 2.0f;
    return 0.5f * (n * n * n + 2.0f);
}

void LootItem::Pickup(Inventory& inventory, float currentHeight) {
    IsPicked = true;
    Picked.Raise();
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->TakeBanknotes();
    }
    StopFlight();
    _moving = StartRoutine(Moving(inventory.Container, currentHeight));
}

void LootItem::Drop() {
    StopFlight();
    IsPicked = false;
    Dropped.Raise();
    transform().SetParent(nullptr, true);
}

void LootItem::StopFlight() {
    if (_moving) {
        StopRoutine(_moving);
        _moving = {};
    }
}

bool LootItem::IsFlying() const {
    // A flight that ended because its container was gone leaves _moving set, so the scheduler is
    // asked as well.
    return _moving && scene().routines().IsRunning(_moving);
}

void LootItem::AddValueTo(PlayerData& data) {
    data.ChangeCoins(Value);
    System<platform::Tweens>().Kill(gameObject());
    scene().Destroy(gameObject());
}

platform::Routine LootItem::Moving(platform::Handle<platform::Transform> target, float height) {
    const platform::Vec3 startPosition = transform().position();
    const platform::Quat startRotation = transform().rotation();
    float progress = 0.0f;
    for (;;) {
        if (!target) {
            co_return;
        }
        // Worked out anew each frame, so the flight follows a container that moves or turns.
        const platform::Vec3 goal = target->position() + target->up() * height;
        // The last step may overshoot: progress 1.1 eases to 1.004. The following frame then sets
        // the exact place.
        if (progress >= 1.0f) {
            transform().SetPositionAndRotation(goal, target->rotation());
            transform().SetParent(target.get(), true);
            _moving = {};
            co_return;
        }
        progress += scene().time().DeltaTime() / FlightDuration;
        const float e = InOut(progress);
        transform().SetPosition(startPosition + (goal - startPosition) * e);
        transform().SetRotation(glm::slerp(startRotation, target->rotation(), e));
        co_await platform::WaitForNextFrame{};
    }
}

}  // namespace Scripts::Loot
