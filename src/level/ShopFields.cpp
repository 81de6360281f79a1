#include "level/ShopFields.h"

#include <string>

#include "fields/ActionFieldTrigger.h"
#include "fields/ActionFieldWindow.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

namespace {

constexpr float PadHeight = 1.0f;  // of the field's volume, from the ground

// `side` moves the caption towards the base's wall beside the pad, clear of the figure's path.
void ShopField(platform::Scene& scene, const std::string& name, const Pad& pad,
               const std::string& window, float side) {
    // The loader has checked the name.
    const WindowId id = WindowIdFromName(window).value_or(WindowId::Unknown);
    const std::string caption = id == WindowId::GunShop ? "GUNS" : "ABILITIES";
    platform::GameObject& field = scene.CreateObject(name);
    field.SetLayer(Layers::Zone);
    field.transform().SetPosition({pad.center.x, PadHeight * 0.5f, pad.center.y});
    field.AddComponent<platform::BoxCollider>(platform::Vec3{pad.size.x, PadHeight, pad.size.y})
        .SetTrigger(true);
    field.AddComponent<ActionFieldWindow>()._windowId = id;
    field.AddComponent<ActionFieldTrigger>();
    BuildWorldLabel(scene, field, name + " Label", caption, platform::Vec4{1.0f, 0.85f, 0.3f, 1.0f})
        .transform()
        .SetLocalPosition({side * pad.size.x * 0.5f, 1.2f, 0.0f});
}

}  // namespace

void BuildShopFields(platform::Scene& scene, const LevelData& level) {
    ShopField(scene, "Gun Shop Field", level.shops.gunShopField, level.shops.gunShopWindow, -1.0f);
    ShopField(scene, "Ability Shop Field", level.shops.abilityShopField,
              level.shops.abilityShopWindow, 1.0f);
}

}  // namespace level
