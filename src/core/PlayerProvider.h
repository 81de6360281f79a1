#pragma once

#include <memory>

#include "core/IService.h"
#include "platform/core/Object.h"
#include "platform/scene/Transform.h"

class PlayerData;

namespace platform {
class GameObject;
}

namespace Scripts::Infrastructure {

// The figure's transform and its player data, for those who look the figure up.
class PlayerProvider : public IService {
public:
    PlayerProvider(platform::Transform* body, PlayerData* data);

    // The object's transform and its PlayerData component.
    [[nodiscard]] static std::shared_ptr<PlayerProvider> From(platform::GameObject& player);

    [[nodiscard]] platform::Transform* Body() const { return _body.get(); }
    [[nodiscard]] PlayerData* Data() const { return _data.get(); }

private:
    platform::Handle<platform::Transform> _body;
    platform::Handle<PlayerData> _data;
};

}  // namespace Scripts::Infrastructure
