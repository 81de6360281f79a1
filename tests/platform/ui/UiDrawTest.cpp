/*
 * Checks the list that DrawItems() hands out for drawing: its order, corners, sprite cut, colour
 * and text. The tests build canvases and graphics through the fixture's helpers, change their
 * properties and ask for the list again. It reflects the scene at the moment of the call, so a
 * frame is stepped only where a pointer press has to be handled first. Rectangles are in pixels
 * with y running down, which makes corner 0 the top-left and corner 2 the bottom-right.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "support/EngineFixture.h"

using platform::Canvas;
using platform::CanvasGroup;
using platform::CanvasRenderMode;
using platform::FillMethod;
using platform::FillOrigin;
using platform::GameObject;
using platform::Image;
using platform::RectTransform;
using platform::Text;
using platform::UiDrawItem;
using platform::Vec2;
using platform::Vec4;

namespace {

class UiDraw : public testing_support::EngineTest {
protected:
    GameObject& MakeCanvas(const std::string& name, int sortOrder = 0) {
        GameObject& object = scene().CreateObject(name);
        object.AddComponent<Canvas>().SetSortOrder(sortOrder);
        return object;
    }

    // An image at a rectangle given by its top-left corner and size.
    Image& MakeImage(const std::string& name, GameObject& parent, const Vec2& topLeft = {0, 0},
                     const Vec2& size = {100, 100}) {
        GameObject& object = scene().CreateObject(name, &parent.transform());
        RectTransform& rect = RectTransform::Require(object);
        // With anchors and pivot all at the top-left, the anchored position is the top-left corner
        // and the size delta is the full size. An image under another image is therefore placed
        // relative to its parent's corner.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition(topLeft);
        rect.SetSizeDelta(size);
        return object.AddComponent<Image>();
    }

    // Reduces the draw list to object names, keeping its order, so one comparison covers both
    // which graphics are drawn and in what sequence. Objects in a test need distinct names for a
    // failure to be readable.
    std::vector<std::string> DrawnNames() {
        std::vector<std::string> names;
        for (const UiDrawItem& item : engine().ui().DrawItems()) {
            names.push_back(item.graphic->gameObject().name());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

// Expected order: the world-space canvas first, then the others by rising sort order, and within a
// canvas a parent before its children and earlier siblings before later ones. "Top" is created
// first but has the higher sort order, so plain creation order would fail the test.
TEST_F(UiDraw, ItemsComeInDrawOrderAndSkipWhatCannotBeSeen) {
    GameObject& top = MakeCanvas("Top", 2);
    MakeImage("Top image", top);
    GameObject& bottom = MakeCanvas("Bottom", 1);
    Image& parent = MakeImage("Parent", bottom);
    MakeImage("Child", parent.gameObject());
    MakeImage("Sibling", bottom);
    GameObject& world = scene().CreateObject("Bar");
    world.AddComponent<Canvas>(CanvasRenderMode::WorldSpace);
    MakeImage("World fill", world);

    // Nothing of these shows.
    MakeImage("Inactive", bottom).gameObject().SetActive(false);
    MakeImage("Disabled", bottom).SetEnabled(false);
    MakeImage("Clear", bottom).SetColor({1, 1, 1, 0});
    // A fill amount of 0 leaves nothing of the quad, so no item is listed at all rather than one
    // of zero width.
    Image& empty = MakeImage("Empty fill", bottom);
    empty.SetFillMethod(FillMethod::Horizontal);
    empty.SetFillAmount(0.0f);
    // Scale 0 on y alone is enough to drop the image, as its rectangle then has no height.
    MakeImage("Squashed", bottom).transform().SetLocalScale({1, 0, 1});
    GameObject& faded = scene().CreateObject("Faded", &bottom.transform());
    // The group's alpha of 0 removes the graphics below it, even though the image itself keeps its
    // own colour.
    faded.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    MakeImage("Under faded", faded);
    scene().CreateObject("Blank", &bottom.transform()).AddComponent<Text>();
    GameObject& hidden = MakeCanvas("Hidden", 3);
    MakeImage("On hidden", hidden);
    // Only the Canvas component is switched off; its object stays active, and the image on it must
    // still vanish from the list.
    hidden.GetComponent<Canvas>()->SetEnabled(false);

    EXPECT_EQ(DrawnNames(), (Names{"World fill", "Parent", "Child", "Sibling", "Top image"}));
    const std::vector<UiDrawItem> items = engine().ui().DrawItems();
    EXPECT_TRUE(items[0].worldSpace);
    EXPECT_FALSE(items[1].worldSpace);
    // Item 2 is "Child", at (0, 0) inside "Parent", which is itself at (0, 0) on the canvas.
    EXPECT_EQ(items[2].corners[0], Vec2(0, 0));
    EXPECT_EQ(items[2].corners[2], Vec2(100, 100));
}

TEST_F(UiDraw, ColourMultipliesTintAndGroupAlpha) {
    GameObject& canvas = MakeCanvas("Canvas");
    GameObject& popup = scene().CreateObject("Popup", &canvas.transform());
    popup.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = scene().CreateObject("Inner", &popup.transform());
    inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    Image& image = MakeImage("Price", inner);
    image.SetColor({1, 0, 0, 0.8f});
    auto& button = image.gameObject().AddComponent<platform::Button>();

    // Asks for a new list on every call, so a change to the button shows without a frame in
    // between.
    auto drawn = [&] { return engine().ui().DrawItems().at(0).color; };
    // Nested groups multiply: 0.8 * 0.5 * 0.5 = 0.2. The button's normal state leaves the colour
    // as it is.
    EXPECT_EQ(drawn(), Vec4(1, 0, 0, 0.2f));
    button.SetInteractable(false);
    // The default disabled tint multiplies red by 0.78 and halves the alpha: 0.2 * 0.5 = 0.1.
    EXPECT_EQ(drawn(), Vec4(0.78f, 0, 0, 0.1f));

    // An explicit target graphic is tinted instead of the one on the button's object.
    button.SetInteractable(true);
    button.SetPressedColor({0.5f, 0.5f, 0.5f, 1});
    Image& icon = MakeImage("Icon", image.gameObject());
    button.SetTargetGraphic(&icon);
    // The point lies inside both "Price" and its child "Icon", and the press reaches the button on
    // "Price" either way. The pressed state takes effect in the Step() below.
    engine().ui().PressAt({50, 50});
    Step();
    const std::vector<UiDrawItem> items = engine().ui().DrawItems();
    // "Price" goes back to its untinted colour once another graphic is the target. "Icon" takes
    // the pressed tint of 0.5, while both still carry the group alpha of 0.5 * 0.5 = 0.25.
    EXPECT_EQ(items.at(0).color, Vec4(1, 0, 0, 0.2f));
    EXPECT_EQ(items.at(1).color, Vec4(0.5f, 0.5f, 0.5f, 0.25f));
}

TEST_F(UiDraw, LinearFillsCutTheQuadAndTheSprite) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Vec2 topLeft, bottomRight;
        // Left, top, right and bottom of the sprite part, as fractions with v running down. A
        // quarter filled from the bottom keeps v from 0.75 to 1, so the sprite is cut and not
        // squeezed.
        Vec4 uv;
    };
    // A 100 x 100 image at (0, 0), filled by a quarter.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {0, 0}, {25, 100}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, {75, 0}, {100, 100}, {0.75f, 0, 1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, {0, 75}, {100, 100}, {0, 0.75f, 1, 1}},
        {FillMethod::Vertical, FillOrigin::Top, {0, 0}, {100, 25}, {0, 0, 1, 0.25f}},
        {FillMethod::Radial360, FillOrigin::Top, {0, 0}, {100, 100}, {0, 0, 1, 1}},
        {FillMethod::None, FillOrigin::Left, {0, 0}, {100, 100}, {0, 0, 1, 1}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Filler", canvas);
    // The amount stays at a quarter for all cases. The radial and None cases still expect the
    // whole quad: a radial item passes its method and amount on, and None does not cut at all.
    image.SetFillAmount(0.25f);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + static_cast<int>(c.origin));
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        const UiDrawItem item = engine().ui().DrawItems().at(0);
        EXPECT_EQ(item.corners[0], c.topLeft);
        EXPECT_EQ(item.corners[2], c.bottomRight);
        EXPECT_EQ(item.uv, c.uv);
        EXPECT_EQ(item.fillMethod, c.method);
        EXPECT_FLOAT_EQ(item.fillAmount, 0.25f);
    }
    // An amount above 1 is clamped to 1 instead of being refused.
    image.SetFillAmount(7.0f);
    EXPECT_EQ(image.fillAmount(), 1.0f);
}

// The polygon lies in a unit square with y down. It starts at the centre, goes to the middle of
// the origin's edge, then through each corner the sweep passes, and ends where the sweep stops. A
// quarter clockwise from the top gives the centre, (0.5, 0), the corner (1, 0) and (1, 0.5).
TEST_F(UiDraw, RadialFillPolygonSweepsFromItsOrigin) {
    struct Case {
        float amount;
        FillOrigin origin;
        bool clockwise;
        std::vector<Vec2> polygon;
    };
    // Edge cases: amount 0 gives no points; an eighth from the left ends exactly on the corner (0,
    // 0), which must appear once and not twice; a full turn repeats its starting point at the end,
    // giving seven points.
    const Case cases[] = {
        {0.0f, FillOrigin::Top, true, {}},
        {0.25f, FillOrigin::Top, true, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {0.125f, FillOrigin::Left, true, {{0.5f, 0.5f}, {0, 0.5f}, {0, 0}}},
        {0.5f, FillOrigin::Bottom, false, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {1.0f,
         FillOrigin::Right,
         true,
         {{0.5f, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const std::vector<Vec2> polygon = Image::RadialFillPolygon(c.amount, c.origin, c.clockwise);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(polygon.size(), c.polygon.size());
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            EXPECT_NEAR(polygon[i].x, c.polygon[i].x, 1e-5f) << i;
            EXPECT_NEAR(polygon[i].y, c.polygon[i].y, 1e-5f) << i;
        }
    }
}

TEST_F(UiDraw, PreservedAspectFitsTheSpriteInsideTheRectangle) {
    // The sprite is twice as wide as high. Fitted into 100 x 100 it is scaled by 0.5 to 100 x 50
    // and centred, leaving 25 pixels above and below.
    engine().ui().SetSpriteSize("banknote", {200, 100});
    GameObject& canvas = MakeCanvas("Canvas");
    Image& image = MakeImage("Icon", canvas, {0, 0}, {100, 100});
    image.SetSprite("banknote");
    image.SetPreserveAspect(true);
    UiDrawItem item = engine().ui().DrawItems().at(0);
    EXPECT_EQ(item.sprite, "banknote");
    EXPECT_EQ(item.corners[0], Vec2(0, 25));
    EXPECT_EQ(item.corners[2], Vec2(100, 75));
    // Unknown sprite sizes leave the rectangle as it is.
    image.SetSprite("gem");
    item = engine().ui().DrawItems().at(0);
    EXPECT_EQ(item.corners[0], Vec2(0, 0));
    EXPECT_EQ(item.corners[2], Vec2(100, 100));
}

TEST_F(UiDraw, TextIsMeasuredAndSizedInPixels) {
    GameObject& canvasObject = MakeCanvas("Canvas");
    Canvas& canvas = *canvasObject.GetComponent<Canvas>();
    canvas.SetScaleMode(platform::CanvasScaleMode::ScaleWithScreenSize);
    // Both axes are 1.5 times the default 1280 x 720 reference, so the scale is 1.5 whatever the
    // width or height matching is set to.
    engine().ui().SetScreenSize(1920, 1080);
    GameObject& label = scene().CreateObject("Coins", &canvasObject.transform());
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(20);
    text.SetText("12\n345");
    text.SetColor({1, 1, 0, 1});
    text.SetAlignment(platform::TextAlignment::UpperRight);

    const Vec2 size = text.PreferredSize();
    // The width comes from the longest line, "345" with 3 characters, and the height from the 2
    // lines. Both use the font size of 20 in canvas units, before the screen scale.
    EXPECT_FLOAT_EQ(size.x, 3 * 20 * Text::AverageAdvance);
    EXPECT_FLOAT_EQ(size.y, 2 * 20 * Text::LineHeight);
    // Width counts characters, not bytes. The hex escape \xA9 ends before the "t" only because "t"
    // is not a hex digit; a letter from a to f there would be read as part of the escape.
    text.SetText("\xC3\xA9t\xC3\xA9");  // three characters in five bytes
    EXPECT_FLOAT_EQ(text.PreferredSize().x, 3 * 20 * Text::AverageAdvance);

    const UiDrawItem item = engine().ui().DrawItems().at(0);
    EXPECT_EQ(item.kind, UiDrawItem::Kind::Text);
    EXPECT_EQ(item.text, "\xC3\xA9t\xC3\xA9");
    // The draw item carries pixels: 20 * 1.5 = 30.
    EXPECT_NEAR(item.fontSize, 30.0f, 1e-4f);
    EXPECT_EQ(item.alignment, platform::TextAlignment::UpperRight);
    EXPECT_EQ(item.color, Vec4(1, 1, 0, 1));
}

}  // namespace
