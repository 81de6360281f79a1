// The font's atlases, which need no OpenGL: their size limit, the sizes they are made at, and
// freeing those no longer drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "render/Font.h"

namespace {

std::unique_ptr<render::Font> MakeFont(int maxSide) {
    auto font =
        std::make_unique<render::Font>(render::Font::EmbeddedData(), render::Font::EmbeddedSize());
    font->SetMaxAtlasSide(maxSide);
    return font;
}

// Every character the font covers, as UTF-8.
std::string AllCharacters() {
    std::string text;
    for (int code = 33; code < 256; ++code) {
        if (code >= 127 && code < 160) {
            continue;
        }
        if (code < 128) {
            text += static_cast<char>(code);
        } else {
            text += static_cast<char>(0xc0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3f));
        }
    }
    return text;
}

}  // namespace

TEST(FontAtlas, KeepsWithinTheTextureLimitAndHoldsEveryGlyph) {
    // 8192 is a desktop browser's limit, 4096 and 2048 those of phones.
    const std::string text = AllCharacters();
    for (const int size : {6, 17, 48, 100, 160, 400}) {
        const auto roomy = MakeFont(65536);
        const std::size_t every = roomy->Layout(roomy->Atlas(size), text).size();
        for (const int limit : {8192, 4096, 2048, 256}) {
            const auto font = MakeFont(limit);
            render::FontAtlas& atlas = font->Atlas(size);
            EXPECT_LE(atlas.width, limit) << size << " px under " << limit;
            EXPECT_LE(atlas.height, limit) << size << " px under " << limit;
            const std::vector<render::PlacedGlyph> glyphs = font->Layout(atlas, text);
            // A glyph that did not fit would have no place in the atlas.
            ASSERT_EQ(glyphs.size(), every) << size << " px under " << limit;
            for (const render::PlacedGlyph& glyph : glyphs) {
                EXPECT_GT(glyph.max.x, glyph.min.x);
                EXPECT_GE(glyph.uvMin.x, 0.0f);
                EXPECT_GE(glyph.uvMin.y, 0.0f);
                EXPECT_LE(glyph.uvMax.x, 1.0f);
                EXPECT_LE(glyph.uvMax.y, 1.0f);
            }
        }
    }
}

TEST(FontAtlas, LargeTextSharesAFewAtlasesDrawnSlightlyScaledDown) {
    const auto font = MakeFont(8192);
    std::set<int> large;
    for (int size = 6; size <= 160; ++size) {
        const int made = font->Atlas(size).pixelSize;
        if (size <= 48) {
            EXPECT_EQ(made, size) << "small text is drawn at its own size";
        } else {
            // Never scaled up, and scaled down by at most a quarter of an octave.
            EXPECT_GE(made, size);
            EXPECT_LE(made, size * 1.19f + 1.0f) << size;
            large.insert(made);
        }
    }
    EXPECT_LE(large.size(), 7u);
    EXPECT_EQ(font->Atlas(1000).pixelSize, 160);
    EXPECT_EQ(font->Atlas(1).pixelSize, 6);
}

TEST(FontAtlas, MeasuresTextAtTheSizeAskedForWhateverAtlasDrawsIt) {
    const auto font = MakeFont(8192);
    const platform::Vec2 small = font->Measure("Redoubt 123", 40);
    for (const int size : {100, 130, 240}) {
        const platform::Vec2 large = font->Measure("Redoubt 123", size);
        const float ratio = static_cast<float>(size) / 40.0f;
        EXPECT_NEAR(large.x, small.x * ratio, small.x * ratio * 0.03f) << size;
        EXPECT_NEAR(large.y, small.y * ratio, small.y * ratio * 0.03f) << size;
    }
}

TEST(FontAtlas, AtlasesNotAskedForAWhileAreFreedWithTheirTextures) {
    const auto font = MakeFont(8192);
    font->Atlas(20).texture = 7;  // as if the renderer had made it
    (void)font->Atlas(30);        // never drawn: no texture
    std::vector<std::uint32_t> freed;
    for (int frame = 0; frame < 10; ++frame) {
        (void)font->Atlas(12);  // drawn every frame
        const std::vector<std::uint32_t> now = font->FreeIdleAtlases(5);
        freed.insert(freed.end(), now.begin(), now.end());
    }
    EXPECT_EQ(freed, (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(font->Atlases().size(), 1u);
    EXPECT_EQ(font->Atlases().count(12), 1u);
    // Asked for again, a freed size is made anew, without a texture yet.
    EXPECT_EQ(font->Atlas(20).texture, 0u);
}
