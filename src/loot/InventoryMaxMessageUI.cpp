/*
 * Keeps a message object in step with a stack through the stack's Added and Taken events, with no
 * work per frame. The sign is placed at the moment an add fills the stack, and nothing here moves
 * it afterwards.
 */
#include "loot/InventoryMaxMessageUI.h"

#include "loot/Inventory.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Loot {

void InventoryMaxMessageUI::OnActivate() {
    _added = _inventory->Added.Subscribe([this] { OnAdded(); });
    _taken = _inventory->Taken.Subscribe([this] { OnTaken(); });
}

void InventoryMaxMessageUI::OnDeactivate() {
    _added.Unsubscribe();
    _taken.Unsubscribe();
}

bool InventoryMaxMessageUI::IsShown() const {
    return _message->activeSelf();
}

void InventoryMaxMessageUI::OnAdded() {
    // With a MaxCount of 10, the ninth item leaves 1 and returns here; the tenth leaves 0 and
    // shows the sign.
    if (_inventory->MaxCount - _inventory->Count() > 0) {
        return;
    }
    if (const platform::Transform* container = _inventory->Container.get()) {
        transform().SetPosition(container->position() +
                                container->up() * _inventory->CurrentHeight());
    }
    _message->SetActive(true);
}

void InventoryMaxMessageUI::OnTaken() {
    if (IsShown()) {
        _message->SetActive(false);
    }
}

}  // namespace Scripts::Loot
