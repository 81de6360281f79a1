/*
 * Builds two shop pads, each tying a trigger window id to a pad from the level data, with a
 * floating caption and its dressing added last.
 */
#include "level/ShopFields.h"

#include <string>

#include "fields/ActionFieldWindow.h"
#include "level/FieldPads.h"
#include "level/Looks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

namespace {

// The label call subtracts the field's own y from this, so the caption ends up at the same height
// however high the pad's object sits.
constexpr float LabelHeight = 1.2f;  // above the ground

void ShopField(platform::Scene& scene, const std::string& name, const Pad& pad,
               const std::string& window) {
    // The loader has checked the name.
    const WindowId id = WindowIdFromName(window).value_or(WindowId::Unknown);
    platform::GameObject& field = BuildFieldPad(scene, name, pad);
    // The caption below tests only for GunShop, so another id reads "ABILITIES".
    field.AddComponent<ActionFieldWindow>()._windowId = id;
    (void)BuildFieldLabel(scene, field, name + " Label",
                          id == WindowId::GunShop ? "GUNS" : "ABILITIES",
                          LabelHeight - field.transform().position().y);
    DressShopField(field);
}

}  // namespace

void BuildShopFields(platform::Scene& scene, const LevelData& level) {
    ShopField(scene, "Gun Shop Field", level.shops.gunShopField, level.shops.gunShopWindow);
    ShopField(scene, "Ability Shop Field", level.shops.abilityShopField,
              level.shops.abilityShopWindow);
}

}  // namespace level
