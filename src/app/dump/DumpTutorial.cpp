/*
 * Captures the progress of the tutorial and what it shows. TutorialService is the entry point: the
 * stages, the current stage, the caption and the arrow are reached through it, and without it the
 * whole result is null. The events come from the registered analytics service and the reporting
 * flag from the TutorialAnalytics instance, so both are independent of the stage data.
 */
#include "app/dump/DumpTutorial.h"

#include <nlohmann/json.hpp>

#include "analytics/CompositeAnalytics.h"
#include "analytics/GameAnalyticsEvents.h"
#include "app/dump/Dump.h"
#include "core/AllServices.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialAnalytics.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialService.h"
#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialUI.h"

namespace app {

namespace {

using Scripts::Analytics::GameAnalyticsEvents;

// An empty handle gives null, which keeps a mark that does not exist apart from one that exists
// but is hidden.
nlohmann::ordered_json Mark(const platform::Handle<platform::GameObject>& mark) {
    if (!mark) {
        return nullptr;
    }
    return {{"shown", mark->activeInHierarchy()},
            {"position", DumpVector(mark->transform().position())}};
}

// The tutorial's own events among those the analytics service received, oldest first.
nlohmann::ordered_json TutorialEvents() {
    // Returned empty, not null, when the registered service is missing or is not a
    // CompositeAnalytics.
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    const auto* analytics = dynamic_cast<const Scripts::Analytics::CompositeAnalytics*>(
        Scripts::Infrastructure::AllServices::Instance()
            .Find<Scripts::Analytics::IGameAnalytics>());
    if (analytics == nullptr) {
        return events;
    }
    for (const auto& delivery : analytics->History()) {
        const auto value = static_cast<int>(delivery.event);
        // Selects by numeric range with both ends included. It relies on the tutorial's events
        // being declared together from StartTutorial to CreateMine: an event added between them is
        // picked up, one added outside is not.
        if (value >= static_cast<int>(GameAnalyticsEvents::StartTutorial) &&
            value <= static_cast<int>(GameAnalyticsEvents::CreateMine)) {
            events.push_back(Scripts::Analytics::EventName(delivery.event));
        }
    }
    return events;
}

}  // namespace

nlohmann::ordered_json DumpTutorial(platform::Scene& scene) {
    const auto* service = scene.FindObjectOfType<Scripts::Tutorial::TutorialService>(true);
    if (service == nullptr) {
        return nullptr;
    }
    nlohmann::ordered_json stages = nlohmann::ordered_json::array();
    for (const auto& stage : service->_stages) {
        // An empty entry is written as null and not skipped, so the positions in the output match
        // those in _stages.
        stages.push_back(stage ? nlohmann::ordered_json(stage->gameObject().name()) : nullptr);
    }
    const Scripts::Tutorial::TutorialStage* current = service->Current();
    nlohmann::ordered_json tutorial;
    tutorial["index"] = service->Index();
    tutorial["stage"] =
        current != nullptr ? nlohmann::ordered_json(current->gameObject().name()) : nullptr;
    tutorial["stages"] = stages;
    // All three conditions must hold. With no current stage and none to come, index 3 gives true,
    // but a negative index such as -1 gives false, so the absence of a stage alone does not count
    // as finished.
    tutorial["over"] = current == nullptr && !service->HasNextStage() && service->Index() >= 0;
    // Without the UI the "caption" key is absent; with it, a missing canvas reads as not shown and
    // a missing label as null text.
    if (const Scripts::Tutorial::TutorialUI* ui = service->_tutorialUI.get()) {
        tutorial["caption"] = {{"shown", ui->_canvas && ui->_canvas->activeInHierarchy()},
                               {"text", DumpLabel(ui->_label.get())}};
    }
    // The target and both marks depend on the arrow, so all three keys are absent without it.
    if (const Scripts::Tutorial::TutorialArrow* arrow = service->_arrow.get()) {
        tutorial["target"] = DumpVector(arrow->DesiredPosition());
        tutorial["locationMark"] = Mark(arrow->_onGroundArrow);
        tutorial["directionMark"] = Mark(arrow->_onPlayerHeadArray);
    }
    tutorial["events"] = TutorialEvents();
    const Scripts::Tutorial::TutorialAnalytics* filter =
        Scripts::Tutorial::TutorialAnalytics::Instance();
    tutorial["reporting"] = filter != nullptr && filter->IsTutorial();
    return tutorial;
}

}  // namespace app
