#include "app/GameRun.h"

#include <utility>

#include "app/NamingOption.h"
#include "app/Options.h"
#include "app/RunLevel.h"
#include "app/script/UiLocator.h"
#include "level/BuiltinScene.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Ui.h"
#include "ui/windows/Windows.h"

namespace app {

GameRun::Files GameRun::ReadFiles(const Options& options) {
    Files files;
    if (!options.scriptPath.empty()) {
        files.script = NamingOption("--script", [&] { return Script::Load(options.scriptPath); });
    }
    files.level = RunLevel(options);
    return files;
}

platform::EngineSettings GameRun::Settings(const Options& options, bool headless) {
    platform::EngineSettings settings;
    settings.seed = options.seed;
    settings.headless = headless;
    settings.hasKeyboard = !headless;
    settings.debugKeys = options.debugKeys;
    return settings;
}

GameRun::GameRun(const platform::EngineSettings& settings) : _engine(settings) {}

void GameRun::Start(const Options& options, Files files, glm::ivec2 screen) {
    _engine.ui().SetScreenSize(screen.x, screen.y);
    _engine.scene().Register(level::LevelSceneName,
                             level::LevelSceneBuilder(std::move(files.level)));
    _engine.scene().Load(level::LevelSceneName);
    _script = std::move(files.script);
    if (_script) {
        _player.emplace(*_script, _engine.input(), UiLocator(_engine.ui()));
    }
    if (options.autoplay) {
        _autopilot.emplace(_engine.scene(), _engine.input(), UiLocator(_engine.ui()), options.seed);
    }
}

void GameRun::PlayScript(double clock) {
    if (_player) {
        NamingOption("--script", [&] {
            _player->Apply(clock);
            return 0;
        });
    }
}

void GameRun::Steer(double now) {
    if (_autopilot) {
        _autopilot->Apply(now);
    }
}

bool EscapeAsksToQuit(const platform::Scene& scene) {
    const auto* windows = scene.FindObjectOfType<Windows>();
    return windows == nullptr || windows->Top() == nullptr;
}

}  // namespace app
