#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

class PaymentField;

namespace platform {
class MeshRenderer;
}

namespace level {

// The ring of lamps round a field's pad that shows how much of its price is paid: each lamp
// lights once its share of the price is in, and the lit ones glow while the figure stands on
// the pad. It only reads the field and recolours its own meshes.
class FillRing : public platform::Component {
public:
    platform::Handle<PaymentField> field;
    std::vector<platform::Handle<platform::MeshRenderer>> lamps;  // round the ring, in order
    platform::Vec4 unlit{0.2f};
    platform::Vec4 lit{1.0f};

    // The share of the price paid, 0..1: what was left at the start against what is left now.
    [[nodiscard]] float Paid() const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    int full_ = 0;
    // what the lamps show: they are written again only when it changes
    struct Shown {
        float paid = -1.0f;
        bool visited = false;
        std::size_t lamps = 0;
        platform::Vec4 lit{0.0f};
        platform::Vec4 unlit{0.0f};
        bool operator==(const Shown&) const = default;
    };
    Shown shown_;
};

}  // namespace level
