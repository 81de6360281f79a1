/*
 * Puts a popup's text on its label and optional shadow, which keeps its own colour.
 */
#include "popups/PopupText.h"

#include "platform/ui/Text.h"

namespace Scripts::UI {

void PopupText::Apply(const std::string& text, const platform::Vec4& color) {
    Label->SetText(text);
    Label->SetColor(color);
    if (Shadow) {
        Shadow->SetText(text);
    }
}

}  // namespace Scripts::UI
