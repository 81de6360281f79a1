#pragma once

#include "fields/PaymentField.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

namespace platform {
class GameObject;
}

// Sells a turret for coins. Once paid it switches the turret on, pops it up and hides itself.
class ActionFieldTurret : public PaymentField {
public:
    // world heights of the pop-up, and the time of each half
    static constexpr float PopUpHeight = 1.5f;
    static constexpr float RestHeight = 0.2f;
    static constexpr float PopUpSeconds = 0.5f;

    // set in the scene
    platform::Required<platform::GameObject> _turret{
        "_turret"};  // inactive until the field is paid

    bool isSold = false;

    [[nodiscard]] bool IsCompleted() const override { return isSold; }

    // Raised when the turret is switched on, before it pops up.
    platform::Event<ActionFieldTurret> Builded;

protected:
    [[nodiscard]] Terms PaymentTerms() const override { return {}; }
    [[nodiscard]] bool AcceptsVisit() override;
    [[nodiscard]] bool CanComplete() const override { return !isSold; }
    void Complete() override;

private:
    void BuildingInstallation();
};
