/*
 * Assembles the level's UI from layers that build on each other: UiChild makes an object with a
 * rectangle, Panel and Label put a graphic on it, and the window shell and the buttons are put
 * together from panels and labels. Panel and Label set looks but no layout, so whoever calls them
 * places the result afterwards, through Place, Stretch or the rectangle itself. Both MakeButton
 * overloads share NewButton and differ in how they lay out the caption and whether they bind an
 * operation.
 */
#include "level/UiParts.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace level {

using platform::GameObject;
using platform::Scene;
using platform::Vec2;
using platform::Vec4;

GameObject& UiChild(Scene& scene, const std::string& name, GameObject& parent) {
    GameObject& child = scene.CreateObject(name, &parent.transform());
    platform::RectTransform::Require(child);
    return child;
}

// Dereferences the component without a check, so the object must already have a RectTransform, as
// those made by UiChild do.
platform::RectTransform& Rect(GameObject& object) {
    return *object.GetComponent<platform::RectTransform>();
}

void Place(GameObject& object, const Vec2& min, const Vec2& max) {
    auto& rect = Rect(object);
    rect.SetAnchors(min, max);
    // With both offsets at zero the edges lie exactly on the anchors, so the object keeps its
    // share of the parent whatever the parent's size.
    rect.SetOffsetMin(Vec2{0.0f});
    rect.SetOffsetMax(Vec2{0.0f});
}

platform::Image& Panel(Scene& scene, const std::string& name, GameObject& parent,
                       const Vec4& colour) {
    auto& image = UiChild(scene, name, parent).AddComponent<platform::Image>();
    image.SetColor(colour);
    return image;
}

platform::Text& Label(Scene& scene, const std::string& name, GameObject& parent,
                      const std::string& text, float size, const Vec4& colour) {
    auto& label = UiChild(scene, name, parent).AddComponent<platform::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    return label;
}

WindowShell MakeWindowShell(Scene& scene, GameObject& area, const std::string& name,
                            const std::string& title) {
    const Vec4 shade{0.0f, 0.0f, 0.0f, 0.55f};
    const Vec4 frameColour{0.13f, 0.15f, 0.19f, 0.97f};
    const Vec4 gold{1.0f, 0.78f, 0.25f, 1.0f};
    platform::Image& back = Panel(scene, name, area, shade);
    back.rectTransform().Stretch();
    platform::Image& frame = Panel(scene, name + " Frame", back.gameObject(), frameColour);
    frame.rectTransform().Stretch({24.0f, 20.0f}, {24.0f, 20.0f});
    platform::Text& heading = Label(scene, name + " Title", frame.gameObject(), title, 40.0f, gold);
    auto& headingRect = heading.rectTransform();
    // Both y anchors are 0, the frame's top edge, so the height comes from the size delta alone
    // while the width follows the frame. With the pivot at the top as well, the title takes up 8
    // to 80 below that edge.
    headingRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    headingRect.SetPivot({0.5f, 0.0f});
    headingRect.SetSizeDelta({0.0f, 72.0f});
    headingRect.SetAnchoredPosition({0.0f, 8.0f});
    return {&back.gameObject(), &frame.gameObject()};
}

namespace {

// Leaves the caption without a layout and hands it out through `captionLabel`, because only the
// caller knows whether a price needs room beside it.
platform::Button& NewButton(Scene& scene, const std::string& name, GameObject& parent,
                            const std::string& caption, const Vec4& colour,
                            platform::Text*& captionLabel) {
    platform::Image& image = Panel(scene, name, parent, colour);
    auto& button = image.gameObject().AddComponent<platform::Button>();
    // The panel's own image is the target graphic, so the pressed and disabled colours set below
    // apply to the button's background.
    button.SetTargetGraphic(&image);
    button.SetPressedColor(Vec4{0.7f, 0.7f, 0.7f, 1.0f});
    button.SetDisabledColor(Vec4{0.45f, 0.45f, 0.45f, 0.75f});
    captionLabel = &Label(scene, name + " Caption", image.gameObject(), caption, 28.0f);
    return button;
}

}  // namespace

platform::Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent,
                             const std::string& caption, const Vec4& colour) {
    platform::Text* text = nullptr;
    platform::Button& button = NewButton(scene, name, parent, caption, colour, text);
    Rect(text->gameObject()).Stretch();
    return button;
}

platform::Button& MakeButton(Scene& scene, const std::string& name, GameObject& parent,
                             const std::string& caption, const Vec4& colour,
                             platform::Component& target, const std::string& operation,
                             platform::Handle<platform::Text>* price) {
    platform::Text* text = nullptr;
    platform::Button& button = NewButton(scene, name, parent, caption, colour, text);
    button.Bind(target, operation);
    if (price == nullptr) {
        Rect(text->gameObject()).Stretch();
        return button;
    }
    // Caption and price meet at 0.55 of the width: on a button 200 wide the caption gets 110 and
    // the price 90.
    Place(text->gameObject(), {0.0f, 0.0f}, {0.55f, 1.0f});
    // "0" is just a first text; the caller can change it through the handle filled in below.
    platform::Text& cost = Label(scene, name + " Price", button.gameObject(), "0", 28.0f);
    Place(cost.gameObject(), {0.55f, 0.0f}, {1.0f, 1.0f});
    *price = &cost;
    return button;
}

}  // namespace level
