#pragma once

#include "fields/PaymentField.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Required.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

// Opens the next zone for gems: after a filling delay the figure pays one gem per step; once
// the cost is paid the zone's barrier goes, Activated wakes the zone's spawners, and the field
// hides itself for good, after offering an interstitial and reporting OpenZone2 or OpenZone3.
class ActionFieldNewZone : public PaymentField {
public:
    static constexpr int FillingSteps = 100;

    // set in the scene
    platform::Required<platform::GameObject> _backgroundImg{"_backgroundImg"};
    platform::Required<platform::Image> _filler{"_filler"};  // visible only while the delay runs
    float _delayTime = 1.5f;                                 // seconds
    platform::Required<platform::GameObject> _nextZoneBarrier{"_nextZoneBarrier"};
    int _currentZone = 1;  // 1 opens zone 2, 2 opens zone 3

    bool isSold = false;

    [[nodiscard]] bool IsCompleted() const override { return isSold; }

    // Raised when the zone opens, after its barrier is gone.
    platform::Event<ActionFieldNewZone> Activated;

protected:
    [[nodiscard]] Terms PaymentTerms() const override;
    [[nodiscard]] bool AcceptsVisit() override { return !isSold; }
    [[nodiscard]] bool CanComplete() const override { return !isSold; }
    void Complete() override;

private:
    void OpenNextZone();
    // Reports the zone opened: OpenZone2 from zone 1, OpenZone3 from zone 2, nothing otherwise.
    void CheckZone() const;
};
