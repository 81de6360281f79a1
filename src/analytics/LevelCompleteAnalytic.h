#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Analytics {

// Reports Level1Complete before its first frame. It belongs on an object that first becomes
// active when the level is won, such as the end-of-level screen: adding it there is the whole
// hook-up, and the report goes once per such object.
class LevelCompleteAnalytic : public platform::Component {
protected:
    void OnStart() override;
};

}  // namespace Scripts::Analytics
