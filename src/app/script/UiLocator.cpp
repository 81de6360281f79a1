/*
 * Gives ScriptPlayer its way from an element's name to a point on the screen, or to the reason
 * there is none.
 */
#include "app/script/UiLocator.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace app {

ScriptPlayer::ElementLocator UiLocator(platform::Ui& ui) {
    // Holds `ui` by reference, so it must outlive the returned function; each call searches anew.
    return [&ui](const std::string& name) {
        ScriptPlayer::ElementPoint found;
        const platform::RectTransform* element = ui.FindElement(name);
        if (element == nullptr) {
            found.reason = "no active UI element has that name";
            return found;
        }
        const platform::ClickCheck check = ui.CheckClick(*element);
        if (check.clickable) {
            found.point = check.point;
        } else {
            found.reason = check.reason;
        }
        return found;
    };
}

}  // namespace app
