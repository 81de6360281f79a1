/*
 * Plays the popup's animation on activation: it sets the starting height and a scale of zero, then
 * leaves the rise, the elastic growth and the fade to tweens. The fade is chained behind a scale
 * tween in a sequence, while the rise runs beside it.
 */
#include "popups/PopupAnimation.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/CanvasGroup.h"

namespace Scripts::UI {

void PopupAnimation::OnActivate() {
    platform::Transform& popup = transform();
    popup.SetPosition(popup.position() + platform::VecUp * StartHeight);
    popup.SetLocalScale(platform::Vec3{0.0f});

    auto& tweens = System<platform::Tweens>();
    const float d = DurationInSeconds;
    tweens.MoveY(popup, Height, 1.5f * d).SetEase(platform::Ease::OutQuad);
    tweens.Scale(popup, platform::Vec3{1.0f}, d).SetEase(platform::Ease::OutElastic);
    platform::CanvasGroup* group = PopupCanvas.get();
    platform::Tween& fade = tweens
                                .To([group] { return group->alpha(); },
                                    [group](float a) { group->SetAlpha(a); }, 0.0f, 0.5f * d)
                                .SetEase(platform::Ease::OutQuad)
                                .SetTarget(popup);
    platform::Tween& bounce =
        tweens.Scale(popup, platform::Vec3{1.0f}, d).SetEase(platform::Ease::OutElastic);
    // With d = 1 s the bounce takes 1 s and the fade the next 0.5 s, so the sequence lasts 1.5 s,
    // as long as the rise.
    tweens.CreateSequence().Append(bounce).Append(fade);
}

}  // namespace Scripts::UI
