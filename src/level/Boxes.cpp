/*
 * Creates the box objects that level parts are made of; the ground version works out a centre and
 * size and leaves the rest to BuildBox.
 */
#include "level/Boxes.h"

#include "level/LevelData.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

using platform::GameObject;
using platform::Vec3;

GameObject& BuildBox(platform::Scene& scene, const std::string& name, int layer, const Vec3& center,
                     const Vec3& size, bool trigger, GameObject* parent) {
    GameObject& box = scene.CreateObject(name, parent != nullptr ? &parent->transform() : nullptr);
    box.SetLayer(layer);
    // Set in world space after parenting, so `center` is not relative to the parent.
    box.transform().SetPosition(center);
    box.AddComponent<platform::BoxCollider>(size).SetTrigger(trigger);
    return box;
}

GameObject& BuildGroundBox(platform::Scene& scene, const std::string& name, int layer,
                           const GroundRect& area, float height, bool trigger, GameObject* parent) {
    // An area from (-2, 0) to (4, 6) with a height of 2 gives the centre (1, 1, 3) and the size
    // (6, 2, 6).
    const platform::Vec2 middle = (area.min + area.max) * 0.5f;
    const platform::Vec2 size = area.max - area.min;
    return BuildBox(scene, name, layer, {middle.x, height * 0.5f, middle.y},
                    {size.x, height, size.y}, trigger, parent);
}

}  // namespace level
