/*
 * Registers the level's services as the component is created: input, then the player if one is
 * set, then the base points. Each registration replaces the entry an earlier level left under the
 * same type.
 */
#include "core/CompositionRoot.h"

#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/InputService.h"
#include "core/MobileInput.h"
#include "core/PlayerProvider.h"
#include "core/StandaloneInput.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

namespace Scripts::Infrastructure {

void CompositionRoot::OnCreate() {
    AllServices& services = AllServices::Instance();
    // InputService() here is this class's factory method, which hides the type of that name; hence
    // the qualified template argument.
    services.RegisterSingle<Scripts::Infrastructure::InputService>(InputService());
    // With no player nothing is stored, so an earlier PlayerProvider entry, if any, stays.
    if (_player) {
        services.RegisterSingle<PlayerProvider>(PlayerProvider::From(*_player));
    }
    services.RegisterSingle<BasePoints>(std::make_shared<BasePoints>(_basePoints));
}

std::shared_ptr<Scripts::Infrastructure::InputService> CompositionRoot::InputService() {
    platform::Engine& engine = platform::Engine::Running();
    // Built in both cases, because the keyboard input takes it as well.
    MobileInput mobileInput(engine.input());
    if (engine.input().HasKeyboard()) {
        return std::make_shared<StandaloneInput>(mobileInput, engine.input());
    }
    return std::make_shared<MobileInput>(mobileInput);
}

}  // namespace Scripts::Infrastructure
