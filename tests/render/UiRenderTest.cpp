#include <array>
#include <cstdio>
#include <string>

#include "RenderFixture.h"
#include "platform/core/Rect.h"
#include "platform/engine/Engine.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Sprites.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace {

using platform::Vec2;
using testing_support::Frame;

// Black panels and the background have to stay below these limits, because the tests also count
// over the whole frame.
bool Bright(const glm::ivec3& c) {
    return c.x > 200 && c.y > 200 && c.z > 200;
}

class UiRender : public testing_support::RenderTest {
protected:
    platform::GameObject& ScreenCanvas() {
        platform::GameObject& object = scene().CreateObject("Canvas");
        object.AddComponent<platform::Canvas>();
        return object;
    }
    // A white label on a black panel at a fixed place on the screen.
    platform::Text& Label(platform::GameObject& canvas, const std::string& text, const Vec2& at,
                          const Vec2& size) {
        platform::GameObject& panel = scene().CreateObject("Panel", &canvas.transform());
        auto& rect = platform::RectTransform::Require(panel);
        // With anchors and pivot all at zero, the position is the offset of the panel's top left
        // corner from that of the screen, and the size delta is its full size.
        rect.SetAnchors(Vec2{0.0f}, Vec2{0.0f});
        rect.SetPivot(Vec2{0.0f});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(size);
        panel.AddComponent<platform::Image>().SetColor({0.0f, 0.0f, 0.0f, 1.0f});
        platform::GameObject& label = scene().CreateObject("Label", &panel.transform());
        platform::RectTransform::Require(label).Stretch();
        auto& textLabel = label.AddComponent<platform::Text>();
        textLabel.SetText(text);
        textLabel.SetFontSize(32.0f);
        textLabel.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        return textLabel;
    }
};

TEST_F(UiRender, ALabelsTextIsDrawnInsideItsRectangle) {
    platform::GameObject& canvas = ScreenCanvas();
    platform::Text& label = Label(canvas, "Coins 120", {40.0f, 60.0f}, {240.0f, 60.0f});
    Frame frame = Draw();
    // The label's own rectangle: 40 + 240 = 280 across and 60 + 60 = 120 down.
    const int inside = frame.Count(Bright, 40, 60, 280, 120);
    // Glyph strokes, not a filled block: some bright pixels, far from all.
    EXPECT_GT(inside, 150);
    EXPECT_LT(inside, 240 * 60 / 2);
    EXPECT_EQ(frame.Count(Bright), inside) << "text outside its label";

    // Longer text draws more; no text draws nothing on the panel.
    label.SetText("Coins 120 000");
    frame = Draw();
    EXPECT_GT(frame.Count(Bright, 40, 60, 280, 120), inside);
    label.SetText("");
    frame = Draw();
    EXPECT_EQ(frame.Count(Bright), 0);
}

// A sprite is what was registered under its name, not something the renderer knows: its pieces
// in the image's colour and shades, the engine's round "Circle", or for any other name the plain
// rectangle.
TEST_F(UiRender, ASpriteIsDrawnFromTheRegisteredPieces) {
    using platform::SpritePiece;
    engine().graphics().sprites().Register(
        "flag", platform::Sprite{
                    false,
                    {SpritePiece::Box({0.0f, 0.0f}, {0.5f, 1.0f}, SpritePiece::Shade::Base),
                     SpritePiece::Box({0.5f, 0.5f}, {1.0f, 1.0f}, SpritePiece::Shade::Darker)}});
    platform::GameObject& canvas = ScreenCanvas();
    const auto image = [&](const std::string& sprite, const Vec2& at) {
        platform::GameObject& object = scene().CreateObject(sprite, &canvas.transform());
        auto& rect = platform::RectTransform::Require(object);
        rect.SetAnchors(Vec2{0.0f}, Vec2{0.0f});
        rect.SetPivot(Vec2{0.0f});
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta({100.0f, 100.0f});
        auto& picture = object.AddComponent<platform::Image>();
        picture.SetSprite(sprite);
        picture.SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    };
    image("flag", {0.0f, 0.0f});
    image("Circle", {110.0f, 0.0f});
    image("never registered", {220.0f, 0.0f});
    const Frame frame = Draw();
    const glm::ivec3 sky = frame.At(160, 200);
    const auto grey = [](const glm::ivec3& c) {
        return c.x > 140 && c.x < 170 && c.x == c.y && c.y == c.z;
    };
    // The flag: its left half white, its lower right quarter the darker shade, the rest empty.
    EXPECT_EQ(frame.Count(Bright, 0, 0, 100, 100), 50 * 100);
    EXPECT_EQ(frame.Count(grey, 50, 50, 100, 100), 50 * 50);
    EXPECT_EQ(frame.Count([&](const glm::ivec3& c) { return c == sky; }, 50, 0, 100, 50), 50 * 50);
    // The circle: about pi / 4 of its square, and none of its corners.
    EXPECT_NEAR(frame.Count([&](const glm::ivec3& c) { return c != sky; }, 110, 0, 210, 100), 7854,
                300);
    EXPECT_EQ(frame.At(112, 2), sky);
    EXPECT_EQ(frame.Count(Bright, 220, 0, 320, 100), 100 * 100);
}

// Three counters along the top of a safe-area panel, as the HUD lays them out, stay inside a
// phone's safe area in landscape and in portrait.
TEST_F(UiRender, TheHudStaysInsideTheSafeArea) {
    struct Case {
        int width, height;
        platform::Rect safe;
    };
    const std::array<Case, 2> cases = {
        Case{1280, 720, platform::Rect{60.0f, 0.0f, 1160.0f, 690.0f}},
        Case{720, 1280, platform::Rect{0.0f, 90.0f, 720.0f, 1150.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Replaces the window, renderer and engine, so references into the earlier scene no longer
        // hold. The safe area and the canvas must therefore be set up after it.
        Open(c.width, c.height);
        // The numbers below are in pixels, so a framebuffer of another size would make them
        // meaningless.
        ASSERT_EQ(size_, glm::ivec2(c.width, c.height));
        engine().ui().SetSafeArea(c.safe);
        platform::GameObject& canvas = ScreenCanvas();
        platform::GameObject& area = scene().CreateObject("Safe Area", &canvas.transform());
        area.AddComponent<platform::SafeArea>();
        const char* names[] = {"120", "7", "3"};
        for (int i = 0; i < 3; ++i) {
            platform::GameObject& counter = scene().CreateObject(names[i], &area.transform());
            auto& rect = platform::RectTransform::Require(counter);
            // The same fraction serves as anchor and pivot, which puts the counters flush left,
            // centred and flush right. In the landscape case, with a safe area from x 60 to 1220,
            // they cover 60 to 220, 560 to 720 and 1060 to 1220.
            const float x = static_cast<float>(i) * 0.5f;  // left, middle, right
            rect.SetAnchors({x, 0.0f}, {x, 0.0f});
            rect.SetPivot({x, 0.0f});
            rect.SetSizeDelta({160.0f, 56.0f});
            counter.AddComponent<platform::Image>().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        }
        const Frame frame = Draw();
        const int all = frame.Count(Bright);
        // 26880 pixels exactly: the counters neither overlap nor get cut off at the screen's edge,
        // and one canvas unit is one pixel.
        EXPECT_EQ(all, 3 * 160 * 56);
        const int x0 = static_cast<int>(c.safe.x);
        const int y0 = static_cast<int>(c.safe.y);
        // The same total inside the safe area means that no counter pixel lies outside it.
        EXPECT_EQ(frame.Count(Bright, x0, y0, x0 + static_cast<int>(c.safe.width),
                              y0 + static_cast<int>(c.safe.height)),
                  all);
        // The top edge of the safe area is where the counters start.
        EXPECT_TRUE(Bright(frame.At(x0 + 2, y0 + 1)));
    }
}

}  // namespace
