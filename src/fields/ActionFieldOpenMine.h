#pragma once

#include "fields/PaymentField.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

class MineLogic;

namespace platform {
class GameObject;
}

// Sells a gem mine for coins: once paid, its gate goes, the mine starts producing and the field
// hides itself for good.
class ActionFieldOpenMine : public PaymentField {
public:
    // set in the scene
    platform::Required<MineLogic> _mineLogic{"_mineLogic"};
    platform::Required<platform::GameObject> _gate{"_gate"};  // in front of the mine

    [[nodiscard]] int CurrentCost() const { return _cost; }
    [[nodiscard]] bool IsOpen() const { return _isOpen; }
    [[nodiscard]] bool IsCompleted() const override { return _isOpen; }

    // Raised when the mine opens, before it starts producing.
    platform::Event<ActionFieldOpenMine> Purchased;

protected:
    [[nodiscard]] Terms PaymentTerms() const override { return {}; }
    // Once open, a second payment could only open it again.
    [[nodiscard]] bool AcceptsVisit() override { return !_isOpen; }
    [[nodiscard]] bool CanComplete() const override { return !_isOpen; }
    void Complete() override;

private:
    bool _isOpen = false;
};
