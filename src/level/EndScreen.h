#pragma once

namespace platform {
class GameObject;
class Scene;
}  // namespace platform
namespace Scripts::UI {
class LevelCompleteScreen;
class OpenGooglePlay;
class RestartLevel;
}  // namespace Scripts::UI

namespace level {

struct EndScreen {
    platform::GameObject* root = nullptr;  // inactive until the boss dies
    Scripts::UI::LevelCompleteScreen* screen = nullptr;
    Scripts::UI::RestartLevel* restart = nullptr;
    Scripts::UI::OpenGooglePlay* store = nullptr;
};

// The end-of-level screen over everything else: "Level complete!" with the buttons "End Screen
// Restart" and "End Screen Rate" (names for scripts). Call it inside a construction scope.
EndScreen BuildEndScreen(platform::Scene& scene);

}  // namespace level
