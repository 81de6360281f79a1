#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Monster {

// A point around the base that marching monsters head for, with the number heading there now.
class TargetPoint : public platform::Component {
public:
    // raised and lowered only by the march state
    int CountOfApplicants = 0;
};

}  // namespace Scripts::Monster
