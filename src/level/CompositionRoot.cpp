/*
 * Fills the shared service registry in one creation step, so that components created later can
 * look their services up there. The analytics and the input service are built by two helpers,
 * while the HUD, player and windows come from handles set in the scene. The analytics collector is
 * kept in the process context, which lets one collector serve several starts of the scene.
 */
#include "level/CompositionRoot.h"

#include "analytics/CollectorAnalytics.h"
#include "analytics/CompositeAnalytics.h"
#include "analytics/EventLogAnalytics.h"
#include "core/AllServices.h"
#include "core/BasePoints.h"
#include "core/InputService.h"
#include "core/MobileInput.h"
#include "core/PlayerProvider.h"
#include "core/ProcessContext.h"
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
    services.RegisterSingle<Scripts::Analytics::IGameAnalytics>(Analytics());
    services.RegisterSingle<Scripts::Loot::LootFactory>(
        std::make_shared<Scripts::Loot::LootFactory>(scene(), LootMaximum));
    services.RegisterSingle<Scripts::Infrastructure::InputService>(InputService(scene().input()));
    services.RegisterSingle<Scripts::UI::PlayerHUD>(_playerHud.get());
    // The provider is made from the dereferenced handle, so a scene with no player set registers
    // none.
    if (_player) {
        services.RegisterSingle<PlayerProvider>(PlayerProvider::From(*_player));
    }
    if (_uiRoot) {
        services.RegisterSingle<Windows>(_uiRoot.get());
    }
    services.RegisterSingle<BasePoints>(std::make_shared<BasePoints>(_basePoints));
}

std::shared_ptr<Scripts::Analytics::IGameAnalytics> CompositionRoot::Analytics() {
    using namespace Scripts::Analytics;
    ProcessContext::Outside& outside = ProcessContext::Current().outside();
    // Made on the first call and kept; a later call finds it and creates just a new event log
    // sink.
    if (!outside.collector) {
        outside.collector =
            std::make_shared<CollectorAnalytics>(outside.collectorUrl, outside.runId);
    }
    std::vector<std::shared_ptr<AnalyticsSink>> sinks;
    sinks.push_back(std::make_shared<EventLogAnalytics>(outside.eventLogFolder, outside.runId));
    sinks.push_back(outside.collector);
    return std::make_shared<CompositeAnalytics>(std::move(sinks));
}

std::shared_ptr<Scripts::Infrastructure::InputService> CompositionRoot::InputService(
    platform::Input& input) {
    // This local dies with the call, so without a keyboard a heap copy of it is returned.
    MobileInput mobileInput(input);
    if (input.HasKeyboard()) {
        return std::make_shared<StandaloneInput>(mobileInput, input);
    }
    return std::make_shared<MobileInput>(mobileInput);
}

}  // namespace Scripts::Infrastructure
