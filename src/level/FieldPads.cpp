#include "level/FieldPads.h"

#include "fields/ActionFieldTrigger.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/looks/FieldLooks.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace level {

void MakeFieldPad(platform::GameObject& field, const platform::Vec2& size) {
    field.SetLayer(Layers::Zone);
    field.AddComponent<platform::BoxCollider>(platform::Vec3{size.x, FieldPadHeight, size.y})
        .SetTrigger(true);
    field.AddComponent<ActionFieldTrigger>();
    DressFieldPad(field);
}

platform::GameObject& BuildFieldPad(platform::Scene& scene, const std::string& name,
                                    const Pad& pad) {
    platform::GameObject& field = scene.CreateObject(name);
    field.transform().SetPosition({pad.center.x, FieldPadHeight * 0.5f, pad.center.y});
    MakeFieldPad(field, pad.size);
    return field;
}

platform::Text& BuildFieldLabel(platform::Scene& scene, platform::GameObject& pad,
                                const std::string& name, const std::string& text, float height) {
    platform::GameObject& holder =
        BuildWorldLabel(scene, pad, name, text, {1.0f, 0.9f, 0.3f, 1.0f});
    holder.transform().SetLocalPosition({0.0f, height, 0.0f});
    DressFieldLabel(holder);
    return *holder.GetComponentInChildren<platform::Text>(true);
}

platform::Image& BuildFieldRing(platform::Scene& scene, platform::GameObject& pad,
                                const std::string& name, float height) {
    platform::GameObject& holder = BuildWorldLabel(scene, pad, name, "", {1.0f, 1.0f, 1.0f, 1.0f});
    holder.transform().SetLocalPosition({0.0f, height, 0.0f});
    platform::GameObject& ring = scene.CreateObject(name + " Ring", &holder.transform());
    platform::RectTransform::Require(ring).Stretch();
    auto& image = ring.AddComponent<platform::Image>();
    image.SetFillMethod(platform::FillMethod::Radial360);
    image.SetFillAmount(0.0f);
    return image;
}

}  // namespace level
