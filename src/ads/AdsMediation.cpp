/*
 * Links the provider's events to the policy. OnStart subscribes to them, and each handler updates
 * the local state (_open, _showing, _earned) and then calls AdsController if there is one.
 * Requests travel the other way, from the policy through ShowInterstitial or ShowRewarded to the
 * provider. OnUpdate watches the time on screen and dismisses an advertisement that overstays.
 */
#include "ads/AdsMediation.h"

#include "ads/AdProvider.h"
#include "ads/AdsController.h"
#include "core/ProcessContext.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/scene/Scene.h"

namespace {

using Scripts::Infrastructure::ProcessContext;

// The policy is looked up at each event rather than stored, and the call is skipped when there is
// none.
template <class F>
void WithPolicy(F&& call) {
    if (AdsController* policy = AdsController::Instance()) {
        call(*policy);
    }
}

}  // namespace

AdsMediation* AdsMediation::Instance() {
    return ProcessContext::Current().survivors().mediation.get();
}

void AdsMediation::OnCreate() {
    Scripts::Infrastructure::KeepFirst(ProcessContext::Current().survivors().mediation, *this);
}

void AdsMediation::OnStart() {
    AdProvider& provider = *_manager;
    // The returned subscriptions are kept in members because the handlers capture this.
    _interstitialOpening = provider.InterstitialOpening.Subscribe([this] {
        Opened();
        WithPolicy([](AdsController& policy) {
            policy.CountShown(false);
            policy.OnPause();
        });
    });
    _interstitialFailed =
        provider.InterstitialFailedToLoad.Subscribe([this](const std::string& error) {
            scene().log().Info("Interstitial failed to load: " + error);
            WithPolicy([](AdsController& policy) {
                policy.CountFailed();
                policy.CloseAds();
            });
        });
    _interstitialClosed = provider.InterstitialClosed.Subscribe([this] {
        _open = false;
        WithPolicy([](AdsController& policy) { policy.CloseAds(); });
    });
    _rewardedOpening = provider.RewardedOpening.Subscribe([this] {
        Opened();
        WithPolicy([](AdsController& policy) {
            policy.CountShown(true);
            policy.OnPause();
        });
    });
    _rewardedFailed = provider.RewardedFailedToLoad.Subscribe([this](const std::string& error) {
        // _open needs no reset here: a failed load never raised the opening event.
        _showing = 0;
        scene().log().Info("Rewarded failed to load: " + error);
        WithPolicy([](AdsController& policy) {
            policy.CountFailed();
            policy.CloseAds();
        });
    });
    _rewardedCompleted = provider.RewardedCompleted.Subscribe([this] {
        _earned = true;
        // The id is still set at this point because the provider raises completed before closed,
        // and the closed handler is what zeroes it.
        const AdRequestId id = _showing;
        WithPolicy([id](AdsController& policy) { policy.RewardedCompleted(id); });
        scene().log().Info("User reward earned");
    });
    _rewardedClosed = provider.RewardedClosed.Subscribe([this] {
        _open = false;
        _showing = 0;
        WithPolicy([](AdsController& policy) { policy.CloseAds(); });
        // _earned outlives the close and is reset by the next ShowRewarded, so it still describes
        // the advertisement that just ended.
        if (!_earned) {
            scene().log().Info("User are not rewarded");
        }
    });
}

void AdsMediation::Opened() {
    _open = true;
    _openedAt = scene().time().UnscaledNow();
}

void AdsMediation::OnUpdate() {
    // Unscaled time is needed because OnPause sets the time scale to 0, which would freeze a
    // scaled clock. With NeverClose, this is what ends the advertisement.
    if (_open && scene().time().UnscaledNow() - _openedAt > MaxOnScreen) {
        scene().log().Warning("Advertisement still on screen after 30 s: ended without a reward");
        // Dismiss raises the closed event, whose handler clears _open and resumes the game, so the
        // warning is logged once per advertisement.
        _manager->Dismiss();
    }
}

bool AdsMediation::IsBusy() const {
    return _manager->IsBusy();
}

bool AdsMediation::ShowInterstitial() {
    return _manager->Show(AdKind::Interstitial);
}

bool AdsMediation::ShowRewarded(AdRequestId id) {
    // Tested before the fields below are written; otherwise a refused request would overwrite the
    // id of the advertisement on screen, and its reward would be credited to the wrong request.
    if (_manager->IsBusy()) {
        return false;
    }
    _earned = false;
    _showing = id;
    return _manager->Show(AdKind::Rewarded);
}

void AdsMediation::ChangeAppReturnState() {
    isAppReturnEnable = !isAppReturnEnable;
    // The house provider shows nothing on a return to the app; the switch is kept for the one
    // that will.
    scene().log().Info(std::string("Advertisements on return to the app: ") +
                       (isAppReturnEnable ? "on" : "off"));
}
