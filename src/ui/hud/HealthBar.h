#pragma once

#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace platform
namespace Scripts::Characters {
class Health;
}

namespace Scripts::UI {

// A world-space bar over an actor: current and total hit points as text and as a fill. It
// appears on any change of health, stays while the actor is hurt, and hides some seconds after
// the actor is back to full health.
class HealthBar : public platform::Component {
public:
    static constexpr float ScaleDuration = 0.8f;  // seconds
    static constexpr float FadeDuration = 0.4f;   // seconds

    // set in the scene
    platform::Required<Scripts::Characters::Health> Health{"Health"};
    platform::Required<platform::Image> Current{"Current"};
    platform::Required<platform::Text> Label{"Label"};
    platform::Required<platform::CanvasGroup> Canvas{"Canvas"};
    float FadeInAfterChangeInSeconds = 5.0f;  // at full health before hiding

    [[nodiscard]] bool IsShown() const { return _shown; }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnHealthChanged();
    void Show();
    void Hide();
    // Scales the bar to `visibility` and fades it to the same alpha (1 shown, 0 hidden).
    void TweenTo(float visibility);

    platform::Subscription _healthChanged;
    float _timeWithoutDamage = 0.0f;  // seconds at full health since the last change
    bool _shown = false;
};

}  // namespace Scripts::UI
