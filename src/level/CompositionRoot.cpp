#include "level/CompositionRoot.h"

#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/InputService.h"
#include "core/MobileInput.h"
#include "core/PlayerProvider.h"
#include "core/StandaloneInput.h"
#include "loot/LootFactory.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "ui/hud/PlayerHUD.h"
#include "ui/windows/Windows.h"

namespace Scripts::Infrastructure {

void CompositionRoot::OnCreate() {
    AllServices& services = AllServices::Instance();
    services.RegisterSingle<Scripts::Loot::LootFactory>(
        std::make_shared<Scripts::Loot::LootFactory>(scene(), LootMaximum));
    services.RegisterSingle<Scripts::Infrastructure::InputService>(InputService(scene().input()));
    services.RegisterSingle<Scripts::UI::PlayerHUD>(_playerHud.get());
    if (_player) {
        services.RegisterSingle<PlayerProvider>(PlayerProvider::From(*_player));
    }
    if (_uiRoot) {
        services.RegisterSingle<Windows>(_uiRoot.get());
    }
    services.RegisterSingle<BasePoints>(std::make_shared<BasePoints>(_basePoints));
}

std::shared_ptr<Scripts::Infrastructure::InputService> CompositionRoot::InputService(
    platform::Input& input) {
    MobileInput mobileInput(input);
    if (input.HasKeyboard()) {
        return std::make_shared<StandaloneInput>(mobileInput, input);
    }
    return std::make_shared<MobileInput>(mobileInput);
}

}  // namespace Scripts::Infrastructure
