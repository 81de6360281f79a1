#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class Rigidbody;
}

namespace Scripts::Loot {

class LootDrop;
class LootItem;

// Switches an item's physics off while it is carried, and back on (falling) when it is dropped.
class AntiPhysicsLoot : public platform::Component {
public:
    // set in the scene
    platform::Handle<LootItem> Item;
    platform::Handle<LootDrop> Drop;
    platform::Handle<platform::Rigidbody> Body;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnPicked();
    void OnDropped();

    platform::Subscription _picked;
    platform::Subscription _dropped;
};

}  // namespace Scripts::Loot
