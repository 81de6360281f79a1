#pragma once

#include <string>
#include <vector>

#include "level/LevelData.h"

namespace platform {
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace platform

namespace level {

inline constexpr float FieldPadHeight = 1.0f;  // of the trigger volume, from the ground

// Makes `field` a pad of `size` (x, z): the trigger volume and its ActionFieldTrigger, with the
// pad's look; its centre is to stand FieldPadHeight / 2 above the ground.
void MakeFieldPad(platform::GameObject& field, const platform::Vec2& size);

// A field's pad: a trigger volume on the Zone layer with its ActionFieldTrigger, standing on the
// ground at `center`. The field's own ActionField is added by the caller.
platform::GameObject& BuildFieldPad(platform::Scene& scene, const std::string& name,
                                    const Pad& pad);

// A label `height` above the pad, turned to the camera.
platform::Text& BuildFieldLabel(platform::Scene& scene, platform::GameObject& pad,
                                const std::string& name, const std::string& text, float height);

// Labels one under another on one canvas standing `height` above the pad, the first on top. Turned
// to the camera as one, they never cover each other, whatever the camera's distance or angle.
std::vector<platform::Text*> BuildFieldLabelStack(platform::Scene& scene, platform::GameObject& pad,
                                                  const std::string& name,
                                                  const std::vector<std::string>& rows,
                                                  float height);

// A progress ring over the pad: an image filled 0..1, empty at first.
platform::Image& BuildFieldRing(platform::Scene& scene, platform::GameObject& pad,
                                const std::string& name, float height);

}  // namespace level
