// The renderer's UI passes: the world-space canvases turned to the camera, the screen-space ones
// with their text, and the frontend's overlay, all through the flat batch.
#include "render/Renderer.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/graphics/Billboard.h"
#include "platform/graphics/Sprites.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"
#include "render/FlatBatch.h"
#include "render/Font.h"
#include "render/Gl.h"

namespace render {

using platform::Mat4;
using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

namespace {

// A point of a quad given by its corners (top-left, top-right, bottom-right, bottom-left) at
// (u, v) across it, both 0..1.
Vec3 Across(const std::array<Vec3, 4>& quad, float u, float v) {
    // Mixes along the top and the bottom edge by u, then between those two points by v, so it also
    // works for quads turned or leaning in space. For example, (0.5, 0) is the middle of the top
    // edge and (0, 1) the bottom-left corner.
    const Vec3 top = quad[0] + (quad[1] - quad[0]) * u;
    const Vec3 bottom = quad[3] + (quad[2] - quad[3]) * u;
    return top + (bottom - top) * v;
}

}  // namespace

void Renderer::DrawWorldUi(const platform::Camera& camera, const platform::Sprites& sprites) {
    glUseProgram(flatProgram_);
    glUniformMatrix4fv(glGetUniformLocation(flatProgram_, "uTransform"), 1, GL_FALSE,
                       glm::value_ptr(camera.ViewProjectionMatrix()));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The items are blended, so they test against the scene's depth but do not write their own;
    // among themselves, their order in uiItems_ decides what lies on top.
    glDepthMask(GL_FALSE);
    // Hidden behind what stands in front of them, except the canvases ordered above the world,
    // which are drawn over it afterwards (numbers popping up out of a body).
    for (const bool over : {false, true}) {
        if (over) {
            // The batch is drawn with the GL state in force when it is flushed. Without this flush
            // the first pass would lose its depth test too and show through the world.
            FlushFlat();
            glDisable(GL_DEPTH_TEST);
        }
        for (const platform::UiDrawItem& item : uiItems_) {
            // The comparison puts each world-space item in exactly one pass: sort order 1 goes to
            // the second, while 0, a negative order or no canvas at all goes to the first.
            if (item.worldSpace &&
                (item.canvas != nullptr && item.canvas->sortOrder() > 0) == over) {
                AddUiItem(item, &camera, sprites);
            }
        }
    }
    // This must come before the depth test returns, or the canvases meant to lie over the world
    // would be hidden by it.
    FlushFlat();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void Renderer::DrawScreenUi(const platform::Sprites& sprites, int width, int height) {
    glUseProgram(flatProgram_);
    // Pixels, y down, to clip space.
    const Mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
    // The matrix takes pixel (0, 0) to clip (-1, 1) and (width, height) to (1, -1), which turns y
    // over.
    glUniformMatrix4fv(glGetUniformLocation(flatProgram_, "uTransform"), 1, GL_FALSE,
                       glm::value_ptr(pixels));
    glUniform1i(glGetUniformLocation(flatProgram_, "uAtlas"), 0);
    // With no depth test, later triangles cover earlier ones: the UI items in list order, then the
    // overlay.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    for (const platform::UiDrawItem& item : uiItems_) {
        if (!item.worldSpace) {
            AddUiItem(item, nullptr, sprites);
        }
    }

    for (const OverlayItem& item : overlay_) {
        if (item.text) {
            // The quad is made just as large as the measured text, so the upper-left alignment
            // puts the text's corner at item.min.
            const Vec2 size = font_->Measure(item.content, item.pixelSize);
            const std::array<Vec3, 4> quad = {
                Vec3{item.min, 0.0f}, Vec3{item.min.x + size.x, item.min.y, 0.0f},
                Vec3{item.min + size, 0.0f}, Vec3{item.min.x, item.min.y + size.y, 0.0f}};
            AddText(item.content, quad, size, static_cast<float>(item.pixelSize), item.pixelSize,
                    static_cast<std::uint8_t>(platform::TextAlignment::UpperLeft), item.colour);
        } else {
            flat_->Rect(item.min, item.max, item.colour);
        }
    }
    overlay_.clear();
    FlushFlat();
    glEnable(GL_DEPTH_TEST);
}

// Builds the item's quad (top-left, top-right, bottom-right, bottom-left), turns it to the camera
// where its canvas is a billboard, then draws it as text, as a sprite's pieces, as a radial fill
// or as one plain quad, whichever fits first.
void Renderer::AddUiItem(const platform::UiDrawItem& item, const platform::Camera* camera,
                         const platform::Sprites& sprites) {
    std::array<Vec3, 4> quad{};
    for (std::size_t i = 0; i < 4; ++i) {
        quad[i] = item.worldSpace ? item.worldCorners[i] : Vec3{item.corners[i], 0.0f};
    }
    const platform::Canvas* canvas = item.canvas;
    if (item.worldSpace && camera != nullptr && canvas != nullptr) {
        if (const auto* billboard = canvas->GetComponent<platform::Billboard>()) {
            // The canvas plane turned to the camera about the canvas's origin.
            platform::Quat facing = camera->transform().rotation();
            // Dropping the height from the view direction leaves a turn about the vertical axis
            // alone, so a camera looking down does not tip the canvas over: (0, -0.6, 0.8) becomes
            // (0, 0, 0.8).
            if (billboard->upright) {
                Vec3 forward = camera->transform().forward();
                forward.y = 0.0f;
                facing = platform::LookRotation(forward);
            }
            const platform::Transform& at = canvas->transform();
            const Vec3 scale = at.lossyScale();
            for (std::size_t i = 0; i < 4; ++i) {
                const Vec2& p = item.corners[i];
                // Canvas corners run y down and the world y up, hence the minus. With a scale of
                // 0.01, corner (10, 20) lies at (0.1, -0.2, 0) before the turn. The camera's
                // facing replaces the canvas's own rotation here.
                quad[i] = at.position() + facing * Vec3{p.x * scale.x, -p.y * scale.y, 0.0f};
            }
        }
    }
    // Measured on the flat corners and not on the world quad, so that the size is in the same
    // units as fontSize, which AddText relies on when it places glyphs.
    const Vec2 quadSize{glm::length(item.corners[1] - item.corners[0]),
                        glm::length(item.corners[3] - item.corners[0])};
    // Counted before the checks below, so a label with empty text still adds to the figure.
    ++stats_.uiItems;
    if (item.kind == platform::UiDrawItem::Kind::Text) {
        if (item.text.empty() || item.fontSize <= 0.0f) {
            return;
        }
        // Screen text is rasterised at its pixel size; world text at a size that stays sharp
        // close up.
        int pixelSize = static_cast<int>(std::lround(item.fontSize));
        if (item.worldSpace) {
            // As large as the label shows on screen, in steps so that few sizes are made.
            float shown = 48.0f;
            // A quad without height would divide by zero below, so it keeps the default of 48.
            if (camera != nullptr && quadSize.y > 0.0f) {
                const Vec2 top{camera->WorldToScreenPoint(quad[0])};
                const Vec2 bottom{camera->WorldToScreenPoint(quad[3])};
                // The font size times the screen pixels each canvas unit covers: a size of 20 in a
                // quad 50 units high that shows 100 pixels high gives 40.
                shown = item.fontSize * glm::length(bottom - top) / quadSize.y;
            }
            // Below 24 each whole size is used, as small text shows the difference; from there on,
            // multiples of four. So 18.4 gives 18 and 41 gives 40. AddText scales the glyphs back
            // to fontSize, so the step changes sharpness and not the label's size.
            pixelSize = shown < 24.0f ? static_cast<int>(std::lround(shown))
                                      : 4 * static_cast<int>(std::lround(shown / 4.0f));
        }
        AddText(item.text, quad, quadSize, item.fontSize, pixelSize,
                static_cast<std::uint8_t>(item.alignment), item.color);
        return;
    }
    const platform::Sprite* sprite = sprites.Find(item.sprite);
    // Pieces are drawn only for an unfilled image. With a fill method, or when the sprite is not
    // found or has no pieces, the item becomes a plain or round shape in its own colour.
    if (item.fillMethod == platform::FillMethod::None && sprite != nullptr &&
        !sprite->pieces.empty()) {
        AddSprite(*sprite, quad, item.color);
        return;
    }
    const FlatMode mode = sprite != nullptr && sprite->round ? FlatMode::Disc : FlatMode::Colour;
    if (item.fillMethod == platform::FillMethod::Radial360) {
        const std::vector<Vec2> polygon = platform::Image::RadialFillPolygon(
            item.fillAmount, item.fillOrigin, item.fillClockwise);
        const float m = static_cast<float>(mode);
        // A fan of triangles around the first point: five points give three triangles, and fewer
        // than three points give none. Writing i + 1 on the left avoids subtracting from an
        // unsigned size, which would wrap for an empty polygon.
        for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
            const auto vertex = [&](const Vec2& p) {
                // The point serves as position across the quad and as texture coordinate. The disc
                // mode measures its radius from (0.5, 0.5) in those coordinates, so a partly
                // filled disc keeps its round edge.
                return FlatVertex{Across(quad, p.x, p.y), p, item.color, m};
            };
            flat_->Triangle(vertex(polygon[0]), vertex(polygon[i]), vertex(polygon[i + 1]));
        }
        return;
    }
    flat_->Quad(quad[0], quad[1], quad[2], quad[3], item.color, mode);
}

void Renderer::AddSprite(const platform::Sprite& sprite, const std::array<Vec3, 4>& quad,
                         const Vec4& colour) {
    using Piece = platform::SpritePiece;
    const Vec4 darker{Vec3(colour) * 0.6f, colour.w};
    // Adding 0.1 lightens even black, and the cap keeps channels within 1: 0.5 becomes 0.75, while
    // 0.9 would reach 1.27 and stops at 1. Alpha is kept in both shades.
    const Vec4 lighter{glm::min(Vec3(colour) * 1.3f + Vec3{0.1f}, Vec3{1.0f}), colour.w};
    const auto shaded = [&](Piece::Shade shade) {
        switch (shade) {
            case Piece::Shade::Darker:
                return darker;
            case Piece::Shade::Lighter:
                return lighter;
            case Piece::Shade::Base:
                break;
        }
        return colour;
    };
    // Points across the quad, (0, 0) its top-left and (1, 1) its bottom-right.
    const auto at = [&](const Vec2& p) { return Across(quad, p.x, p.y); };
    for (const Piece& piece : sprite.pieces) {
        // For boxes and discs the first two points are opposite corners, and only the first shade
        // counts. A triangle uses three points with a shade for each, so its colour can run from
        // corner to corner.
        const Vec2& min = piece.points[0];
        const Vec2& max = piece.points[1];
        switch (piece.kind) {
            case Piece::Kind::Box:
            case Piece::Kind::Disc:
                flat_->Quad(at(min), at({max.x, min.y}), at(max), at({min.x, max.y}),
                            shaded(piece.shades[0]),
                            piece.kind == Piece::Kind::Disc ? FlatMode::Disc : FlatMode::Colour);
                break;
            case Piece::Kind::Triangle: {
                const auto corner = [&](std::size_t i) {
                    return FlatVertex{at(piece.points[i]), Vec2{0.0f}, shaded(piece.shades[i]),
                                      static_cast<float>(FlatMode::Colour)};
                };
                flat_->Triangle(corner(0), corner(1), corner(2));
                break;
            }
        }
    }
}

// Lays the text out in atlas pixels, scales it to the quad's units, places the block by its
// alignment and maps each glyph onto the quad with Across, so screen text and turned world text
// share one path.
void Renderer::AddText(std::string_view text, const std::array<Vec3, 4>& quad, const Vec2& quadSize,
                       float fontSize, int pixelSize, std::uint8_t alignment, const Vec4& colour) {
    // Glyph positions are divided by this size below.
    if (quadSize.x <= 0.0f || quadSize.y <= 0.0f) {
        return;
    }
    FontAtlas& atlas = font_->Atlas(pixelSize);
    UseAtlas(atlas);
    Vec2 block{0.0f};
    const std::vector<PlacedGlyph> glyphs = font_->Layout(atlas, text, &block);
    // Atlas pixels to the quad's own units.
    const float scale = fontSize / static_cast<float>(atlas.pixelSize);
    // An 18-unit font drawn from a 24-pixel atlas has a scale of 0.75, so a block 200 atlas pixels
    // wide takes 150 units.
    block *= scale;
    // The alignment counts row by row, three to a row: 5 is column 2, row 1, the right of the
    // middle row. Columns 0, 1 and 2 put none, half or all of the spare width on the left, and
    // rows do the same with the height.
    const int column = alignment % 3;
    const int row = alignment / 3;
    const Vec2 origin{(quadSize.x - block.x) * 0.5f * static_cast<float>(column),
                      (quadSize.y - block.y) * 0.5f * static_cast<float>(row)};
    const bool screen = quad[0].z == 0.0f && quad[1].z == 0.0f && quad[2].z == 0.0f;
    for (const PlacedGlyph& glyph : glyphs) {
        Vec2 min = origin + glyph.min * scale;
        Vec2 max = origin + glyph.max * scale;
        // Only at scale 1 does an atlas pixel match a screen pixel, so only there does snapping
        // help.
        if (screen && scale == 1.0f) {
            // Whole pixels keep screen text crisp.
            const Vec2 corner{quad[0]};
            // Both corners move by the same amount, so the glyph keeps its size: a left edge at
            // 10.3 shifts by -0.3 to 10.
            const Vec2 snap = glm::round(corner + min) - (corner + min);
            min += snap;
            max += snap;
        }
        const auto at = [&](const Vec2& p) {
            return Across(quad, p.x / quadSize.x, p.y / quadSize.y);
        };
        flat_->Quad(at(min), at({max.x, min.y}), at(max), at({min.x, max.y}), colour,
                    FlatMode::Text, glyph.uvMin, glyph.uvMax);
    }
}

std::uint32_t Renderer::Texture(FontAtlas& atlas) {
    // Zero marks an atlas not uploaded yet, so the upload happens once, on first use.
    if (atlas.texture == 0) {
        glGenTextures(1, &atlas.texture);
        glBindTexture(GL_TEXTURE_2D, atlas.texture);
        // Rows hold one byte per pixel without padding; OpenGL's default alignment of 4 would skew
        // atlases whose width is not a multiple of four.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.coverage.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        atlas.coverage = {};  // the texture holds it now
    }
    return atlas.texture;
}

void Renderer::UseAtlas(FontAtlas& atlas) {
    const std::uint32_t texture = Texture(atlas);
    if (texture != flatTexture_) {
        // The waiting triangles take their coordinates from the old atlas, so they are drawn
        // before the texture changes. Text that shares an atlas stays in one batch.
        FlushFlat();
        flatTexture_ = texture;
    }
}

void Renderer::OverlayRect(const Vec2& min, const Vec2& max, const Vec4& colour) {
    overlay_.push_back({false, min, max, colour, {}, 0});
}

void Renderer::OverlayText(std::string_view text, const Vec2& at, int pixelSize,
                           const Vec4& colour) {
    // The text is copied, as the caller's view may be gone by the time it is drawn. The second
    // corner is only a filler, since DrawScreenUi measures text itself.
    overlay_.push_back({true, at, at, colour, std::string(text), pixelSize});
}

}  // namespace render
