#pragma once

#include <string>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"
#include "platform/scene/Template.h"

namespace platform {
class GameObject;
}
namespace Scripts::Characters {
class Health;
}

namespace Scripts::UI {

// Shows each change of an actor's health as a number popping up over it: damage as -N in
// DamageColor, healing as +N in HealColor. The popups are its children, so they follow the actor.
class PopupDamageFactory : public platform::Component {
public:
    // set in the scene
    platform::Required<platform::Template> Template{"Template"};
    platform::Required<Scripts::Characters::Health> Health{"Health"};
    platform::Vec4 DamageColor{1.0f, 0.3f, 0.25f, 1.0f};
    platform::Vec4 HealColor{0.4f, 1.0f, 0.45f, 1.0f};

    // "+N" for N > 0 and for 0, "-N" below; the heal colour only above 0.
    [[nodiscard]] std::string FormatDamageText(int value) const;
    [[nodiscard]] const platform::Vec4& ColorOf(int value) const;
    platform::GameObject& CreatePopup(int healthChanges);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void OnDamageTaken(int damage);
    void OnHealed(int heal);

    platform::Subscription _damageTaken;
    platform::Subscription _healed;
};

}  // namespace Scripts::UI
