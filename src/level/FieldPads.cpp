/*
 * Builds the pads that fields stand on and the signs that float over them. A pad is a box trigger
 * on the zone layer with an ActionFieldTrigger and its look. Labels, stacks of rows and progress
 * rings each hang on a holder from BuildWorldLabel, raised by a local offset from the pad. The
 * Build functions return the part a caller goes on to use: the pad, its texts or the ring's image.
 */
#include "level/FieldPads.h"

#include "fields/ActionFieldTrigger.h"
#include "level/Hud.h"
#include "level/Layers.h"
#include "level/UiParts.h"
#include "level/looks/FieldLooks.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace level {

// The second component of size is the depth along z: a size of (3, 2) gives a box 3 wide, 1 high
// and 2 deep. The object is not moved here, so placing it is up to the caller.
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
    // The centre is a point on the ground whose y is the world's z. A centre of (4, -6) puts the
    // pad at (4, 0.5, -6), and its box reaches from 0 to 1 in height.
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
    // Relies on BuildWorldLabel leaving a Text under the holder, as the result is dereferenced at
    // once.
    return *holder.GetComponentInChildren<platform::Text>(true);
}

std::vector<platform::Text*> BuildFieldLabelStack(platform::Scene& scene, platform::GameObject& pad,
                                                  const std::string& name,
                                                  const std::vector<std::string>& rows,
                                                  float height) {
    constexpr platform::Vec2 Row{140.0f, 36.0f};  // canvas units of each row
    const platform::Vec4 gold{1.0f, 0.9f, 0.3f, 1.0f};
    platform::GameObject& holder = BuildWorldLabel(scene, pad, name, "", gold);
    holder.transform().SetLocalPosition({0.0f, height, 0.0f});
    // A float, so that the shares below are not cut to whole numbers. With no rows it is 0, but
    // the loop that divides by it does not run and the returned list is empty.
    const float count = static_cast<float>(rows.size());
    auto& canvas = holder.GetComponent<platform::Canvas>()->rectTransform();
    canvas.SetSizeDelta({Row.x, Row.y * count});
    canvas.SetPivot({0.5f, 0.0f});  // stood on its lower edge: the stack rises from the pad
    DressFieldLabelStack(holder);
    // The label BuildWorldLabel made stays empty under the rows.
    std::vector<platform::Text*> labels;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        platform::Text& label =
            Label(scene, name + " " + std::to_string(i), holder, rows[i], 32.0f, gold);
        auto& rect = label.rectTransform();
        rect.Stretch();
        rect.SetAnchors({0.0f, static_cast<float>(i) / count},
                        {1.0f, static_cast<float>(i + 1) / count});
        labels.push_back(&label);
    }
    return labels;
}

platform::Image& BuildFieldRing(platform::Scene& scene, platform::GameObject& pad,
                                const std::string& name, float height) {
    // The label is left empty: just its holder is wanted, to carry the ring over the pad.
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
