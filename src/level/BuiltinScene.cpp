#include "level/BuiltinScene.h"

#include <string>
#include <vector>

#include "core/CompositionRoot.h"
#include "monsters/TargetPoint.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace level {

void BuildBuiltinScene(platform::Scene& scene) {
    platform::GameObject& root = scene.CreateObject("CompositionRoot");
    auto& composition = root.AddComponent<Scripts::Infrastructure::CompositionRoot>();

    platform::GameObject& base = scene.CreateObject("Base");
    // The points 1.0 outside the wall faces that marching monsters head for.
    const std::vector<platform::Vec3> points = {
        {-8, 0, 12}, {-5, 0, 12},  {5, 0, 12},  {8, 0, 12},  {12, 0, -7},  {12, 0, 0},
        {12, 0, 7},  {-12, 0, -7}, {-12, 0, 0}, {-12, 0, 7}, {-5, 0, -12}, {5, 0, -12}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        platform::GameObject& point =
            scene.CreateObject("TargetPoint " + std::to_string(i + 1), &base.transform());
        point.transform().SetPosition(points[i]);
        composition._basePoints.push_back(&point.AddComponent<Scripts::Monster::TargetPoint>());
    }

    platform::GameObject& player = scene.CreateObject("Player");
    player.transform().SetPosition({0.0f, 0.0f, -2.0f});
    composition._player = &player;
}

}  // namespace level
