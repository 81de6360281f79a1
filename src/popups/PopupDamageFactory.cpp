/*
 * Turns health events into popups while the component is active. Damage is negated and healing
 * passed on as it is, so one signed number settles both the sign and the colour of the clone that
 * CreatePopup makes.
 */
#include "popups/PopupDamageFactory.h"

#include <limits>

#include "characters/Health.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "popups/PopupText.h"

namespace Scripts::UI {

namespace {
constexpr float Scatter = 0.1f;  // units: popups of one burst do not cover one another
}

void PopupDamageFactory::OnActivate() {
    _damageTaken = Health->DamageTaken.Subscribe([this](int damage) { OnDamageTaken(damage); });
    _healed = Health->Healed.Subscribe([this](int heal) { OnHealed(heal); });
}

// The handlers capture this, so neither may stay subscribed past the active time; the next
// activation subscribes afresh.
void PopupDamageFactory::OnDeactivate() {
    _damageTaken.Unsubscribe();
    _healed.Unsubscribe();
}

void PopupDamageFactory::OnDamageTaken(int damage) {
    // The lowest int has no opposite: it reads as the largest one.
    CreatePopup(damage == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                          : -damage);
}

void PopupDamageFactory::OnHealed(int heal) {
    CreatePopup(heal);
}

// to_string writes the minus itself, so only the plus is added: 5 gives "+5" and -7 gives "-7".
std::string PopupDamageFactory::FormatDamageText(int value) const {
    return (value >= 0 ? "+" : "") + std::to_string(value);
}

const platform::Vec4& PopupDamageFactory::ColorOf(int value) const {
    return value > 0 ? HealColor : DamageColor;
}

platform::GameObject& PopupDamageFactory::CreatePopup(int healthChanges) {
    const platform::Vec3 at = transform().position() + scene().random().OnUnitSphere() * Scatter;
    platform::GameObject& popup = scene().Clone(Template, at, platform::QuatIdentity, &transform());
    // A template without a PopupText still pops up, with whatever it shows by itself.
    if (auto* text = popup.GetComponent<PopupText>()) {
        text->Apply(FormatDamageText(healthChanges), ColorOf(healthChanges));
    }
    return popup;
}

}  // namespace Scripts::UI
