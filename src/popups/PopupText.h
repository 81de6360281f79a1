#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

namespace platform {
class Text;
}

namespace Scripts::UI {

// The text of a popup.
class PopupText : public platform::Component {
public:
    // set in the template
    platform::Required<platform::Text> Label{"Label"};
    // A dark copy just behind the number, so it reads on any body; may be empty.
    platform::Handle<platform::Text> Shadow;

    void Apply(const std::string& text, const platform::Vec4& color);
};

}  // namespace Scripts::UI
