#include "level/Popups.h"

#include "characters/Health.h"
#include "level/Hud.h"
#include "level/UiParts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "popups/DestroyAfter.h"
#include "popups/PopupAnimation.h"
#include "popups/PopupDamageFactory.h"
#include "popups/PopupText.h"
#include "ui/hud/LookAtCamera.h"

namespace level {

using platform::GameObject;

namespace {

constexpr float CanvasScale = 0.014f;  // world units per canvas unit
constexpr platform::Vec2 CanvasSize{160.0f, 60.0f};
constexpr float FontSize = 52.0f;
constexpr platform::Vec2 ShadowOffset{3.0f, -3.0f};  // canvas units, down and to the right
const platform::Vec4 ShadowColour{0.05f, 0.02f, 0.02f, 0.85f};

}  // namespace

platform::Template PopupTemplate(float startHeight, float height) {
    return platform::Template("Popup", [startHeight, height](GameObject& root) {
        platform::Scene& scene = root.scene();
        // The root grows and rises; the canvas under it holds the number at its own scale.
        GameObject& holder = scene.CreateObject("Popup Canvas", &root.transform());
        holder.transform().SetLocalScale(platform::Vec3{CanvasScale});
        auto& canvas =
            holder.AddComponent<platform::Canvas>(platform::CanvasRenderMode::WorldSpace);
        canvas.rectTransform().SetSizeDelta(CanvasSize);
        // Over the world: a number rising out of a body stays in sight.
        canvas.SetSortOrder(PopupOrder);
        holder.AddComponent<Scripts::UI::LookAtCamera>();
        auto& group = holder.AddComponent<platform::CanvasGroup>();
        group.SetBlocksRaycasts(false);
        // The shadow first, so the number is drawn over it.
        platform::Text& shadow = Label(scene, "Popup Shadow", holder, "", FontSize, ShadowColour);
        Rect(shadow.gameObject()).Stretch();
        shadow.rectTransform().SetAnchoredPosition(ShadowOffset);
        platform::Text& label = Label(scene, "Popup Label", holder, "", FontSize);
        Rect(label.gameObject()).Stretch();

        auto& text = root.AddComponent<Scripts::UI::PopupText>();
        text.Label = &label;
        text.Shadow = &shadow;
        auto& animation = root.AddComponent<Scripts::UI::PopupAnimation>();
        animation.PopupCanvas = &group;
        animation.StartHeight = startHeight;
        animation.Height = height;
        root.AddComponent<Scripts::UI::DestroyAfter>().TimeInSeconds = PopupLifetime;
    });
}

Scripts::UI::PopupDamageFactory& AddPopups(GameObject& actor, Scripts::Characters::Health& health,
                                           float startHeight, float height) {
    auto& factory = actor.AddComponent<Scripts::UI::PopupDamageFactory>();
    factory.Template = PopupTemplate(startHeight, height);
    factory.Health = &health;
    return factory;
}

}  // namespace level
