/*
 * Turns a field's remaining cost into a number of lit lamps. OnStart records the full price, and
 * each update compares the present state with the last one shown, touching the meshes only on a
 * difference.
 */
#include "level/looks/FillRing.h"

#include <algorithm>

#include "fields/PaymentField.h"
#include "platform/graphics/MeshRenderer.h"

namespace level {

float FillRing::Paid() const {
    const PaymentField* payment = field.get();
    if (payment == nullptr) {
        return 0.0f;
    }
    // With no price recorded there is nothing to divide by, so the ring is either full or empty.
    if (full_ <= 0) {
        return payment->Cost() <= 0 ? 1.0f : 0.0f;
    }
    const float left = static_cast<float>(std::clamp(payment->Cost(), 0, full_));
    return 1.0f - left / static_cast<float>(full_);
}

void FillRing::OnStart() {
    if (const PaymentField* payment = field.get()) {
        full_ = payment->Cost();
    }
    // Must follow the recording of full_, which Paid measures against.
    OnUpdate();
}

void FillRing::OnUpdate() {
    const PaymentField* payment = field.get();
    const float paid = Paid();
    const bool visited = payment != nullptr && payment->HasVisit();
    const Shown now{paid, visited, lamps.size(), lit, unlit};
    if (now == shown_) {
        return;
    }
    shown_ = now;
    // With 8 lamps and 0.75 paid, 6 lamps light; 0.999 instead of 1 absorbs float rounding.
    const auto count = static_cast<float>(lamps.size());
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        platform::MeshRenderer* lamp = lamps[i].get();
        if (lamp == nullptr) {
            continue;
        }
        // A lamp lights once the paid share passes its place round the ring.
        const bool on = paid * count >= static_cast<float>(i) + 0.999f;
        lamp->colour = on ? lit : unlit;
        lamp->emission = on ? platform::Vec3(lit) * (visited ? 0.45f : 0.2f) : platform::Vec3{0.0f};
    }
}

}  // namespace level
