#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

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
    platform::Required<LootItem> Item{"Item"};
    platform::Handle<LootDrop> Drop;
    platform::Required<platform::Rigidbody> Body{"Body"};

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
