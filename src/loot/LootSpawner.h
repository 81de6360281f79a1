#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Template.h"

namespace Scripts::Characters {
class Death;
}

namespace Scripts::Loot {

class LootFactory;

// Drops a monster's loot where it dies, through the loot factory: as many items as the factory
// has room for, up to Count; the rest are skipped, not queued. A death is reported again for
// every hit that lands on a body at 0, so it drops once per life (per activation).
class LootSpawner : public platform::Component {
public:
    // set in the scene
    platform::Required<Scripts::Characters::Death> Death{"Death"};
    platform::Required<platform::Template> Loot{"Loot"};
    int Count = 1;  // items per death

    [[nodiscard]] bool HasDropped() const { return _dropped; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnStart() override;

private:
    void OnDeath();

    LootFactory* _lootFactory = nullptr;
    platform::Subscription _happened;
    bool _dropped = false;
};

}  // namespace Scripts::Loot
