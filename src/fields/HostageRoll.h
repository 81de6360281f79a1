#pragma once

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class ActionFieldHostage;

// The level's hostages by name, so that those already freed (and gone) can still be told apart
// from those waiting.
class HostageRoll : public platform::Component {
public:
    struct Entry {
        std::string name;
        platform::Handle<ActionFieldHostage> field;
    };

    std::vector<Entry> Hostages;

    // Released, or gone from the level.
    [[nodiscard]] static bool IsFreed(const Entry& entry);
};
