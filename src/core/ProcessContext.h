#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/AllServices.h"
#include "core/EnemysHolder.h"
#include "core/GameState.h"
#include "platform/core/Object.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

class AdsController;
class AdsMediation;
enum class AdFill : std::uint8_t;

namespace Scripts::Analytics {
class CollectorAnalytics;
}

namespace Scripts::Audio {
class SoundManager;
}
namespace Scripts::Tutorial {
class TutorialAnalytics;
}

namespace Scripts::Infrastructure {

class Coroutines;

// Everything of the game that lives longer than one scene: the zone state, the enemy registry,
// the service registry and the single objects that outlive a reload. The runner (the headless
// runner, the desktop app, a test) makes one before its engine and drops it after the engine,
// so a run starts from nothing and leaves nothing behind. GameState::State(),
// EnemysHolder::Enemys(), AllServices::Instance(), Coroutines and SoundManager::Instance() reach
// the current context: the newest one still alive.
class ProcessContext {
public:
    // What outlives a scene reload besides the registries above, one line each. A single object
    // here keeps its first instance for the whole run (KeepFirst); the copy a reloaded level
    // brings removes itself.
    struct Survivors {
        platform::Handle<Coroutines> routines;                 // "[COROUTINE MANAGER]"
        platform::Handle<Scripts::Audio::SoundManager> sound;  // the music plays on
        platform::Handle<AdsController> ads;       // the interstitial timer, the pending reward
        platform::Handle<AdsMediation> mediation;  // the provider and what it shows
        // whether the tutorial is still reported: only the run's first tutorial is
        platform::Handle<Scripts::Tutorial::TutorialAnalytics> tutorialAnalytics;
    };

    // Where the run's analytics go and how advertisements answer, set by the runner from its
    // options before the level loads.
    struct Outside {
        std::string eventLogFolder;  // the event log's folder; empty: no event log
        std::string collectorUrl;    // where events are posted; empty: not posted
        std::string runId;           // stamped on every event; the runner's seed and clock
        AdFill adFill{};             // fill
        // The run's one connection to the collector, made by the first scene that reports and
        // kept through restarts, so a restart never waits on a flush; closed with the run.
        std::shared_ptr<Scripts::Analytics::CollectorAnalytics> collector;
    };

    ProcessContext();
    ~ProcessContext();
    ProcessContext(const ProcessContext&) = delete;
    ProcessContext& operator=(const ProcessContext&) = delete;

    // The current context; raises std::logic_error when no runner made one.
    [[nodiscard]] static ProcessContext& Current();

    [[nodiscard]] GameState& state() { return _state; }
    [[nodiscard]] EnemysHolder& enemies() { return _enemies; }
    [[nodiscard]] AllServices& services() { return _services; }
    [[nodiscard]] Survivors& survivors() { return _survivors; }
    [[nodiscard]] Outside& outside() { return _outside; }

private:
    GameState _state;
    EnemysHolder _enemies;
    AllServices _services;
    Survivors _survivors;
    Outside _outside;
};

// Makes `component` the single object its slot holds and keeps its object (as a root) through
// reloads. When another live one holds the slot already, the copy's object is switched off at
// once and destroyed, and the answer is false.
template <class T>
bool KeepFirst(platform::Handle<T>& slot, T& component) {
    if (T* existing = slot.get(); existing != nullptr && existing != &component) {
        platform::GameObject& copy = component.gameObject();
        copy.SetActive(false);
        copy.scene().Destroy(copy);
        return false;
    }
    slot = &component;
    component.transform().SetParent(nullptr);
    component.scene().MarkSurvivesReload(component.gameObject());
    return true;
}

}  // namespace Scripts::Infrastructure
