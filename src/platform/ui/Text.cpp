/*
 * Checks font sizes and estimates a label's size by counting characters, without measuring any
 * glyph.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

void Text::SetFontSize(float size) {
    // The negated comparison also rejects NaN; a rejected size leaves the old one in place.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        scene().log().Error("Text '" + gameObject().name() +
                            "': the font size must be above 0, not " + FormatNumber(size));
        return;
    }
    fontSize_ = size;
}

Vec2 Text::PreferredSize() const {
    if (text_.empty()) {
        return Vec2{0.0f};
    }
    // A trailing '\n' counts as one more line.
    int lines = 1;
    int longest = 0;
    int current = 0;
    for (const char c : text_) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // Continuation bytes of a UTF-8 sequence are not characters of their own.
            longest = std::max(longest, ++current);
        }
    }
    return {static_cast<float>(longest) * fontSize_ * AverageAdvance,
            static_cast<float>(lines) * fontSize_ * LineHeight};
}

}  // namespace platform
