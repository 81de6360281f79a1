#pragma once

#include "platform/scene/Component.h"

namespace Scripts::Weapons {

// Removes a short-lived effect object a while after it appears.
class DestroyAfterSeconds : public platform::Component {
public:
    float Seconds = 1.0f;  // scaled seconds

protected:
    void OnCreate() override;
};

}  // namespace Scripts::Weapons
