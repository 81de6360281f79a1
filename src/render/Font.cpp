/*
 * Rasterises a TrueType font into glyph atlases and lays text out with them. Atlas rounds the
 * asked size and packs the glyphs on first request; Layout walks the decoded text through the
 * packed records, and Measure runs both to get a text's extent. FreeIdleAtlases also moves the
 * clock: it advances frame_, which Atlas stamps into lastUse, so it belongs once at the end of
 * each frame, and a reference from Atlas must not be used after the call that frees it.
 */
#include "render/Font.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace render {

namespace {

constexpr int FirstChar = 32;
constexpr int CharCount = 256 - FirstChar;

// Control codes and whatever lies past Latin-1 share the slot of '?', 63 - 32 = 31; 'A', 65, has
// slot 33.
int Slot(std::uint32_t codePoint) {
    if (codePoint < FirstChar || codePoint >= 256 || (codePoint >= 127 && codePoint < 160)) {
        return '?' - FirstChar;
    }
    return static_cast<int>(codePoint) - FirstChar;
}

}  // namespace

std::vector<std::uint32_t> DecodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        std::uint32_t code = byte;
        if (byte >= 0xf0 && byte < 0xf8) {
            extra = 3;
            code = byte & 0x07u;
        } else if (byte >= 0xe0) {
            // Bytes from 0xf8 up also land here; they start no sequence, so they count as broken.
            extra = byte < 0xf0 ? 2 : -1;
            code = byte & 0x0fu;
        } else if (byte >= 0xc0) {
            extra = 1;
            code = byte & 0x1fu;
        } else if (byte >= 0x80) {
            extra = -1;
        }
        // The sequence's last byte, at i + extra, must still lie inside the text.
        bool broken = extra < 0 || i + static_cast<std::size_t>(extra) >= text.size();
        for (int k = 1; !broken && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xc0u) != 0x80u) {
                broken = true;
            } else {
                // Each continuation byte adds six bits: 0xc3 0xa9 starts as 3 and becomes 3 * 64 +
                // 41 = 233.
                code = (code << 6) | (next & 0x3fu);
            }
        }
        if (broken) {
            out.push_back(0xfffd);
            // Only the lead byte is skipped, so a good character right after a cut sequence is
            // still read.
            ++i;
        } else {
            out.push_back(code);
            i += static_cast<std::size_t>(extra) + 1;
        }
    }
    return out;
}

// The bytes are copied because every new atlas is packed from them later. The size is tested
// first, so stb_truetype is not asked to find a header in fewer than 12 bytes.
Font::Font(const std::uint8_t* data, std::size_t size) : data_(data, data + size) {
    stbtt_fontinfo info;
    if (size < 12 || stbtt_GetFontOffsetForIndex(data_.data(), 0) < 0 ||
        stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) == 0) {
        throw std::runtime_error("the font data is not a TrueType font");
    }
}

Font::~Font() = default;

void Font::SetMaxAtlasSide(int pixels) {
    maxSide_ = std::max(pixels, 256);
}

int Font::AtlasPixelSize(int pixelSize) {
    constexpr int Large[] = {57, 68, 81, 96, 114, 136, 160};
    if (pixelSize <= 48) {
        return std::max(pixelSize, 6);
    }
    // 60 takes the 68 atlas and is drawn at 60/68; 200 runs past the list, takes 160 and is drawn
    // enlarged by 1.25.
    for (const int size : Large) {
        if (pixelSize <= size) {
            return size;
        }
    }
    return 160;
}

namespace {

// Enough rows for every glyph at this size, with a pixel of padding each: the least power of
// two, or the exact height when that power would pass the limit.
int AtlasHeight(int width, int pixelSize, int maxSide) {
    // Width 512 at size 48 gives 10 cells of 50 a row and 22 + 2 rows, so 1200 pixels are needed:
    // the height is 2048, or 1200 under a limit of 1500.
    const int perRow = std::max(1, width / (pixelSize + 2));
    const int needed = (CharCount / perRow + 2) * (pixelSize + 2);
    int height = 16;
    while (height < needed) {
        height *= 2;
    }
    return height <= maxSide ? height : (needed + 3) / 4 * 4;
}

}  // namespace

FontAtlas& Font::Atlas(int pixelSize) {
    pixelSize = AtlasPixelSize(pixelSize);
    // The key stays the rounded size even if the atlas is made smaller below, so the next request
    // finds it.
    auto& slot = atlases_[pixelSize];
    if (slot) {
        slot->lastUse = frame_;
        return *slot;
    }
    // Wider rather than taller than the limit; a size that fits neither way is made smaller.
    int size = pixelSize;
    int width = std::min(512, maxSide_);
    int height = AtlasHeight(width, size, maxSide_);
    // With a limit of 1024, size 160 widens from 512 to 1024, then shrinks to 62, where 16 rows of
    // 64 just fit. Even the least limit, 256, ends the loop, at size 14 or sooner.
    while (height > maxSide_) {
        if (width < maxSide_) {
            width = std::min(width * 2, maxSide_);
        } else {
            --size;
        }
        height = AtlasHeight(width, size, maxSide_);
    }
    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = size;
    atlas->width = width;
    atlas->height = height;
    atlas->lastUse = frame_;
    atlas->coverage.assign(static_cast<std::size_t>(atlas->width * atlas->height), 0);
    // Raw bytes keep stb_truetype's types out of the header; Layout casts them back.
    atlas->packed.resize(sizeof(stbtt_packedchar) * CharCount);
    auto* chars = reinterpret_cast<stbtt_packedchar*>(atlas->packed.data());
    stbtt_pack_context pack;
    // Stride 0 means rows without gaps, and the one pixel of padding keeps neighbouring glyphs
    // apart.
    if (stbtt_PackBegin(&pack, atlas->coverage.data(), atlas->width, atlas->height, 0, 1,
                        nullptr) == 0) {
        throw std::runtime_error("the font atlas could not be made");
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    const int packed = stbtt_PackFontRange(&pack, data_.data(), 0, static_cast<float>(size),
                                           FirstChar, CharCount, chars);
    stbtt_PackEnd(&pack);
    if (packed == 0) {
        throw std::runtime_error("the font's glyphs do not fit its atlas");
    }

    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
    atlas->ascent = static_cast<float>(ascent) * scale;
    // The descent is negative below the baseline, so subtracting it adds: (900 + 200) * 0.05 gives
    // 55 pixels.
    atlas->lineHeight = static_cast<float>(ascent - descent + gap) * scale;
    slot = std::move(atlas);
    return *slot;
}

std::vector<PlacedGlyph> Font::Layout(FontAtlas& atlas, std::string_view text,
                                      platform::Vec2* size) const {
    std::vector<PlacedGlyph> glyphs;
    const auto* chars = reinterpret_cast<const stbtt_packedchar*>(atlas.packed.data());
    float x = 0.0f;
    float baseline = atlas.ascent;
    float widest = 0.0f;
    int lines = 1;
    for (const std::uint32_t code : DecodeUtf8(text)) {
        if (code == '\n') {
            widest = std::max(widest, x);
            x = 0.0f;
            baseline += atlas.lineHeight;
            ++lines;
            continue;
        }
        stbtt_aligned_quad quad;
        float penY = baseline;
        // Moves x on by the glyph's advance; the final 1 snaps the quad to whole pixels.
        stbtt_GetPackedQuad(chars, atlas.width, atlas.height, Slot(code), &x, &penY, &quad, 1);
        // A space has no area: it moves the pen but yields no glyph.
        if (quad.x1 > quad.x0) {
            glyphs.push_back(
                {{quad.x0, quad.y0}, {quad.x1, quad.y1}, {quad.s0, quad.t0}, {quad.s1, quad.t1}});
        }
    }
    // The last line has no '\n' to record its width. Empty text measures zero wide and one line
    // high.
    widest = std::max(widest, x);
    if (size != nullptr) {
        *size = {widest, atlas.lineHeight * static_cast<float>(lines)};
    }
    return glyphs;
}

std::vector<std::uint32_t> Font::FreeIdleAtlases(std::uint64_t idleFrames) {
    std::vector<std::uint32_t> textures;
    for (auto it = atlases_.begin(); it != atlases_.end();) {
        // An atlas last used in frame 10 goes at the end of frame 70 when idleFrames is 60.
        if (frame_ - it->second->lastUse >= idleFrames) {
            if (it->second->texture != 0) {
                textures.push_back(it->second->texture);
            }
            it = atlases_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
    return textures;
}

platform::Vec2 Font::Measure(std::string_view text, int pixelSize) {
    platform::Vec2 size{0.0f};
    FontAtlas& atlas = Atlas(pixelSize);
    (void)Layout(atlas, text, &size);
    // The layout is in atlas pixels, so size 60 is scaled by 60/68. The floor of 6 matches
    // AtlasPixelSize, so size 3 measures as 6.
    return size *
           (static_cast<float>(std::max(pixelSize, 6)) / static_cast<float>(atlas.pixelSize));
}

}  // namespace render
