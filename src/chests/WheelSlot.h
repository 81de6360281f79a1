#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

class WheelReward;

namespace platform {
class Image;
class Text;
}  // namespace platform

// One slot of the chest wheel: shows its prize's amount and a coin or a gem.
class WheelSlot : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Text> _amountLabel{"_amountLabel"};
    platform::Required<platform::Image> _image{"_image"};
    std::string _money = "banknote";  // sprites
    std::string _gems = "crystal";
    platform::Vec4 _moneyColour{0.45f, 0.85f, 0.35f, 1.0f};
    platform::Vec4 _gemsColour{0.45f, 0.85f, 0.95f, 1.0f};

    void SetupReward(const WheelReward& wheelReward);
};
