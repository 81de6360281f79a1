#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label drawn inside its rectangle. Lines break at '\n' only.
class Text : public Graphic {
public:
    // Rough glyph metrics, as fractions of the font size, for the size estimate.
    static constexpr float AverageAdvance = 0.55f;
    static constexpr float LineHeight = 1.2f;

    [[nodiscard]] const std::string& text() const { return text_; }  // UTF-8
    void SetText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] float fontSize() const { return fontSize_; }  // canvas units
    void SetFontSize(float size);                               // > 0
    [[nodiscard]] TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

    // An estimate of the space the text takes, in canvas units: the longest line's characters
    // times the average advance, by the number of lines times the line height.
    [[nodiscard]] Vec2 PreferredSize() const;

private:
    std::string text_;
    float fontSize_ = 24.0f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
};

}  // namespace platform
