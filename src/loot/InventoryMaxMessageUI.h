#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class GameObject;
}

namespace Scripts::Loot {

class Inventory;

// The stack-full sign: shown just above the top item when the last place is filled, hidden by
// the next item taken off.
class InventoryMaxMessageUI : public platform::Component {
public:
    // set in the scene
    platform::Required<Inventory> _inventory{"_inventory"};
    platform::Required<platform::GameObject> _message{"_message"};

    [[nodiscard]] bool IsShown() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnAdded();
    void OnTaken();

    platform::Subscription _added;
    platform::Subscription _taken;
};

}  // namespace Scripts::Loot
