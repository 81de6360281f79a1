#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class ActionField;

// The field's trigger volume: tells the field on the same object when the figure steps on and
// off. Monsters, loot and bullets are ignored.
class ActionFieldTrigger : public platform::Component {
protected:
    void OnStart() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerLeave(platform::Collider& other) override;

private:
    ActionField* Field();

    platform::Handle<ActionField> _actionField;
};
