#pragma once

#include <vector>

#include "fields/PaymentField.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

class MineLogic;

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

// Opens a gem mine and then sells its levels, for coins after a filling delay each visit.
// _minePrices[0] opens the mine; _minePrices[L] raises it from shown level L to L + 1. At the top
// level the field hides itself.
class ActionFieldMine : public PaymentField {
public:
    static constexpr int FillingSteps = 50;

    // set in the scene
    std::vector<int> _minePrices;
    platform::Handle<platform::Text> _levelTxt;  // hidden until the mine is opened
    platform::Handle<platform::Image> _filler;
    float _delayTime = 1.0f;  // seconds
    platform::Handle<platform::GameObject> _imageGem;
    platform::Handle<platform::GameObject> _imageGemUp;
    platform::Required<MineLogic> _mineLogic{"_mineLogic"};
    platform::Handle<platform::GameObject> _mineStock;  // shown when the mine opens
    bool IsActivate = false;

    int _level = 0;  // shown: 0 while closed, then the mine's level + 1

    [[nodiscard]] bool IsMaxed() const;
    [[nodiscard]] bool IsCompleted() const override { return IsMaxed(); }

protected:
    void OnStart() override;
    [[nodiscard]] Terms PaymentTerms() const override;
    [[nodiscard]] bool AcceptsVisit() override { return !IsMaxed(); }
    void Complete() override;

private:
    void MineUpgrade();
    [[nodiscard]] int Price(int index) const;
};
