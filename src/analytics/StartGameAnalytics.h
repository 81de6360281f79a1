#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Analytics {

// Reports StartGame before its first frame: on every launch and every restart of the level.
class StartGameAnalytics : public platform::Component {
protected:
    void OnStart() override;
};

}  // namespace Scripts::Analytics
