#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Button;
class Component;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Text;
}  // namespace platform

namespace level {

// The pieces the level's screens are built of: windows, the advertisement overlay, the HUD, the
// end-of-level screen.

// A child object with a rectangle transform.
platform::GameObject& UiChild(platform::Scene& scene, const std::string& name,
                              platform::GameObject& parent);
[[nodiscard]] platform::RectTransform& Rect(platform::GameObject& object);
// Anchored to a part of the parent, as fractions (x right, y down), with no margin.
void Place(platform::GameObject& object, const platform::Vec2& min, const platform::Vec2& max);
platform::Image& Panel(platform::Scene& scene, const std::string& name,
                       platform::GameObject& parent, const platform::Vec4& colour);
// A label that lets the pointer through to what lies under it.
platform::Text& Label(platform::Scene& scene, const std::string& name, platform::GameObject& parent,
                      const std::string& text, float size,
                      const platform::Vec4& colour = platform::Vec4{1.0f});
// A window's shell filling `area` over a shade: a frame inset from the area's edges with a title
// along its top. The caller adds the window component and hides the root once it is built.
struct WindowShell {
    platform::GameObject* root = nullptr;   // the shade, stretched over the area
    platform::GameObject* frame = nullptr;  // the window's content goes here
};
WindowShell MakeWindowShell(platform::Scene& scene, platform::GameObject& area,
                            const std::string& name, const std::string& title);
// A coloured button calling `operation` of `target`, with a caption on its left part and, when
// `price` is set, a price label on its right part.
platform::Button& MakeButton(platform::Scene& scene, const std::string& name,
                             platform::GameObject& parent, const std::string& caption,
                             const platform::Vec4& colour, platform::Component& target,
                             const std::string& operation,
                             platform::Handle<platform::Text>* price = nullptr);
// The same without a bound operation: its click event is for whoever listens.
platform::Button& MakeButton(platform::Scene& scene, const std::string& name,
                             platform::GameObject& parent, const std::string& caption,
                             const platform::Vec4& colour);

}  // namespace level
