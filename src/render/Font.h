#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace render {

// One glyph placed on the pen line: a quad in pixels relative to the text's origin (the top-left
// of the first line, y down) and its place in the atlas (0..1).
struct PlacedGlyph {
    platform::Vec2 min, max;
    platform::Vec2 uvMin, uvMax;
};

// A font's glyphs rasterised at one pixel size into a single-channel atlas.
struct FontAtlas {
    int pixelSize = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width × height, top row first
    // The renderer's texture, made on first use.
    std::uint32_t texture = 0;
    std::vector<std::uint8_t> packed;  // the rasteriser's glyph records
    float ascent = 0.0f;               // pixels above the baseline
    float lineHeight = 0.0f;           // pixels between baselines
    std::uint64_t lastUse = 0;         // the font's frame it was last asked for in
};

// A TrueType font from memory (the embedded DejaVu Sans unless told otherwise), rasterised per
// pixel size on demand so that text is crisp at any window size. Covers Latin-1; other
// characters draw as '?'.
//
// Small text gets an atlas of its own size; large text one of a few sizes a quarter octave
// apart, drawn scaled down, so that text that grows or shrinks (a zoom, a tween) makes few
// atlases. No atlas side exceeds the graphics' texture limit, and atlases not asked for over a
// while are freed.
class Font {
public:
    // Raises std::runtime_error when the data is no font.
    Font(const std::uint8_t* data, std::size_t size);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The embedded font.
    [[nodiscard]] static const std::uint8_t* EmbeddedData();
    [[nodiscard]] static std::size_t EmbeddedSize();

    // The largest texture side the graphics take (GL_MAX_TEXTURE_SIZE, at least 256); atlases
    // made from now on keep within it.
    void SetMaxAtlasSide(int pixels);
    [[nodiscard]] int MaxAtlasSide() const { return maxSide_; }
    // The pixel size of the atlas that draws text of `pixelSize`: the size itself up to 48,
    // then the next of 57, 68, 81, 96, 114, 136 and 160; at least 6, at most 160.
    [[nodiscard]] static int AtlasPixelSize(int pixelSize);
    // The atlas for text of a pixel size, made on first use. Its pixelSize may differ from the
    // one asked for (above); the text is drawn scaled by their ratio.
    [[nodiscard]] FontAtlas& Atlas(int pixelSize);
    // Ends a frame of drawing: frees the atlases not asked for in the last `idleFrames` frames
    // and returns their textures (those made) for the renderer to delete.
    [[nodiscard]] std::vector<std::uint32_t> FreeIdleAtlases(std::uint64_t idleFrames);
    [[nodiscard]] const std::map<int, std::unique_ptr<FontAtlas>>& Atlases() const {
        return atlases_;
    }

    // Lays UTF-8 text out at the atlas's size; lines break at '\n'. Returns the glyphs and
    // fills `size` with the block's width and height in pixels.
    std::vector<PlacedGlyph> Layout(FontAtlas& atlas, std::string_view text,
                                    platform::Vec2* size = nullptr) const;
    // Width and height of the text at a pixel size.
    [[nodiscard]] platform::Vec2 Measure(std::string_view text, int pixelSize);

private:
    std::vector<std::uint8_t> data_;
    std::map<int, std::unique_ptr<FontAtlas>> atlases_;
    int maxSide_ = 4096;
    std::uint64_t frame_ = 0;
};

// The code points of UTF-8 text; a broken sequence gives U+FFFD.
[[nodiscard]] std::vector<std::uint32_t> DecodeUtf8(std::string_view text);

}  // namespace render
