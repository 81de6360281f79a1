/*
 * Passes the figure's contacts on to the ActionField beside it. PlayerDataOf decides who counts: a
 * collider it gives no data for is ignored.
 */
#include "fields/ActionFieldTrigger.h"

#include "core/PlayerData.h"
#include "fields/ActionField.h"
#include "loot/PlayerContact.h"
#include "platform/physics/Collider.h"

void ActionFieldTrigger::OnStart() {
    _actionField = GetComponent<ActionField>();
}

// Looks again whenever the handle is empty, and returns null if the object has no ActionField;
// both callers then do nothing.
ActionField* ActionFieldTrigger::Field() {
    // A contact can be reported in the frame the field appears, before its first frame.
    if (!_actionField) {
        _actionField = GetComponent<ActionField>();
    }
    return _actionField.get();
}

void ActionFieldTrigger::OnTriggerEnter(platform::Collider& other) {
    PlayerData* player = PlayerDataOf(other);
    if (player == nullptr) {
        return;
    }
    if (ActionField* field = Field()) {
        field->PlayerInTrigger(*player);
    }
}

void ActionFieldTrigger::OnTriggerLeave(platform::Collider& other) {
    // The data only identifies the figure here; leaving passes no wallet on.
    if (PlayerDataOf(other) == nullptr) {
        return;
    }
    if (ActionField* field = Field()) {
        field->PlayerOutTrigger();
    }
}
