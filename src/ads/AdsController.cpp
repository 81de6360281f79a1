/*
 * Decides when an advertisement may be shown and who gets its reward. Interstitials pass a
 * game-time interval test, while rewarded requests go through Ask, which stores one pending
 * request under a fresh id and hands that id to AdsMediation. The mediation later calls back:
 * OnPause on opening, RewardedCompleted with the same id if earned, and CloseAds at the end or on
 * failure. Matching ids tie a reward to the request that asked for it.
 */
#include "ads/AdsController.h"

#include <sstream>

#include "ads/AdsMediation.h"
#include "audio/SoundManager.h"
#include "core/GameState.h"
#include "core/ProcessContext.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {

using Scripts::Infrastructure::ProcessContext;

// Stream formatting drops trailing zeros: 30.5 gives "30.5", where std::to_string would give
// "30.500000".
std::string Decimal(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

AdsController* AdsController::Instance() {
    return ProcessContext::Current().survivors().ads.get();
}

void AdsController::OnCreate() {
    Scripts::Infrastructure::KeepFirst(ProcessContext::Current().survivors().ads, *this);
}

void AdsController::OnActivate() {
    // An instance other than the kept one must not subscribe, or one state change would ask for
    // two interstitials.
    if (Instance() != this) {
        return;
    }
    _stateChanged = Scripts::Infrastructure::GameState::State().Changed.Subscribe(
        [this] { OnGameStateChanged(); });
}

void AdsController::OnDeactivate() {
    _stateChanged.Unsubscribe();
}

void AdsController::OnUpdate() {
    if (IsReady()) {
        return;
    }
    // With the defaults the count starts at 30 and must exceed 60, so the first interstitial needs
    // just over 30 s of play; after CloseAds it needs just over 60.
    _currentTime += scene().time().DeltaTime();
}

void AdsController::OnGameStateChanged() {
    if (Scripts::Infrastructure::GameState::State().IsSafe()) {
        ShowInterstitial();
        scene().log().Info("Show Ads in base");
    }
}

void AdsController::ShowInterstitial() {
    // Counted before any refusal, so the asked figure can exceed the shown one.
    ++_counts.interstitialsAsked;
    AdsMediation* mediation = AdsMediation::Instance();
    if (mediation == nullptr) {
        return;
    }
    if (mediation->IsBusy()) {
        // Never a second one over the first.
        scene().log().Info("Advertisement already on screen");
        return;
    }
    if (IsReady()) {
        mediation->ShowInterstitial();
    } else {
        scene().log().Info("Isn ready, current time: " + Decimal(_currentTime));
    }
}

AdRequestId AdsController::ShowRewardGun(RewardRequester& panel) {
    return Ask(panel, "GunPanel");
}

AdRequestId AdsController::ShowRewardAbilities(RewardRequester& ability) {
    return Ask(ability, "AbilitiesUpgradesBehavior");
}

AdRequestId AdsController::ShowRewardWheel(RewardRequester& containerRewardWindow) {
    return Ask(containerRewardWindow, "ContainerRewardWindow");
}

AdRequestId AdsController::Ask(RewardRequester& requester, const char* kind) {
    ++_counts.rewardedAsked;
    AdsMediation* mediation = AdsMediation::Instance();
    if (mediation == nullptr) {
        return 0;
    }
    if (mediation->IsBusy()) {
        scene().log().Info("Advertisement already on screen");
        return 0;
    }
    // A requester that is not a Component leaves the owner empty, and RewardedCompleted then drops
    // its reward.
    auto* owner = dynamic_cast<platform::Component*>(&requester);
    Request request;
    // Incrementing first makes the ids start at 1, which leaves 0 to mean no request.
    request.id = ++_lastId;
    request.owner = owner;
    request.target = &requester;
    request.requester = kind;
    if (owner != nullptr) {
        request.requester += " '" + owner->gameObject().name() + "'";
    }
    // Stored before the mediation is asked, so the request is in place for whatever the provider
    // reports; a refusal clears it again.
    _pending = request;
    if (!mediation->ShowRewarded(request.id)) {
        _pending = {};
        return 0;
    }
    return request.id;
}

void AdsController::RewardedCompleted(AdRequestId id) {
    ++_counts.rewarded;
    if (id == 0 || _pending.id != id) {
        scene().log().Info("Reward dropped: its request was replaced");
        return;
    }
    const Request request = _pending;
    // Cleared before delivery, so a second completion with the same id finds no match and pays
    // nothing.
    _pending = {};
    // The handle is tested before the raw target pointer is used, because the target dangles once
    // its owner is destroyed.
    if (!request.owner) {
        scene().log().Info("Reward dropped: " + request.requester + " is gone");
        return;
    }
    if (!request.target->CanTakeReward()) {
        scene().log().Info("Reward dropped: " + request.requester + " cannot take it");
        return;
    }
    ++_counts.delivered;
    request.target->TakeReward();
}

void AdsController::OnPause() {
    _paused = true;
    scene().time().SetTimeScale(0.0f, TimeScaleOwner);
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->OnMute();
    }
}

void AdsController::OffPause() {
    // Only the music the advertisement paused comes back; the player's own mute is the audio
    // system's and stays as it was.
    _paused = false;
    scene().time().SetTimeScale(1.0f, TimeScaleOwner);
    if (auto* sound = Scripts::Audio::SoundManager::Instance()) {
        sound->OffMute();
    }
}

void AdsController::CloseAds() {
    // Also runs after a failed load, where nothing was paused; a failure therefore costs the full
    // interval too. An earned request was already taken by RewardedCompleted, so clearing here
    // discards just an unearned one.
    OffPause();
    _currentTime = 0.0f;
    _pending = {};
}

void AdsController::CountShown(bool rewarded) {
    // The conditional yields the counter itself, not a copy, so the increment lands in _counts.
    ++(rewarded ? _counts.rewardedShown : _counts.interstitialsShown);
}

void AdsController::CountFailed() {
    ++_counts.failed;
}
