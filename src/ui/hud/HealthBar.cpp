#include "ui/hud/HealthBar.h"

#include <string>

#include "characters/Health.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Scripts::UI {

void HealthBar::OnStart() {
    _healthChanged = Health->Changed.Subscribe([this](int) { OnHealthChanged(); });
    // Hidden from the first frame: shrinking away from full size there would flash a bar over
    // every figure and monster as it appears.
    _shown = false;
    System<platform::Tweens>().Kill(transform());
    transform().SetLocalScale(platform::Vec3{0.0f});
    Canvas->SetAlpha(0.0f);
}

void HealthBar::OnDestroy() {
    _healthChanged.Unsubscribe();
}

void HealthBar::OnHealthChanged() {
    _timeWithoutDamage = 0.0f;
    Label->SetText(std::to_string(Health->Current) + " / " + std::to_string(Health->Total));
    // A total of 0 would divide by zero: the bar then reads empty.
    Current->SetFillAmount(Health->Total > 0 ? static_cast<float>(Health->Current) /
                                                   static_cast<float>(Health->Total)
                                             : 0.0f);
    Show();
}

void HealthBar::OnUpdate() {
    if (_timeWithoutDamage >= FadeInAfterChangeInSeconds) {
        return;
    }
    if (Health->Current < Health->Total) {
        return;
    }
    _timeWithoutDamage += scene().time().DeltaTime();
    if (_timeWithoutDamage >= FadeInAfterChangeInSeconds) {
        Hide();
    }
}

void HealthBar::Show() {
    _shown = true;
    TweenTo(1.0f);
}

void HealthBar::Hide() {
    _shown = false;
    TweenTo(0.0f);
}

void HealthBar::TweenTo(float visibility) {
    auto& tweens = System<platform::Tweens>();
    tweens.Kill(transform());
    tweens.Scale(transform(), platform::Vec3{visibility}, ScaleDuration);
    platform::CanvasGroup* group = Canvas.get();
    tweens
        .To([group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
            visibility, FadeDuration)
        .SetTarget(transform());
}

}  // namespace Scripts::UI
