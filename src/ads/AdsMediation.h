#pragma once

#include <cstdint>

#include "core/RewardRequester.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

class AdProvider;

// The adapter between the advertisement provider and the policy: it owns the provider, turns the
// provider's seven events into calls on AdsController, and survives scene reloads (one instance;
// the copy a reloaded level brings removes itself). It also ends an advertisement that stays on
// screen past MaxOnScreen unscaled seconds, as a close without reward, so no provider can leave
// the game paused for ever.
class AdsMediation : public platform::Component {
public:
    static constexpr float MaxOnScreen = 30.0f;  // seconds, unscaled

    [[nodiscard]] static AdsMediation* Instance();

    // set in the scene
    platform::Required<AdProvider> _manager{"_manager"};
    // whether advertisements on return to the app are on
    bool isAppReturnEnable = false;

    // Asks the provider for an interstitial; false when it refused (one is already up).
    bool ShowInterstitial();
    // Asks for a rewarded advertisement on behalf of request `id`.
    bool ShowRewarded(AdRequestId id);
    void ChangeAppReturnState();

    // the request of the rewarded advertisement on screen, 0 for none
    [[nodiscard]] AdRequestId Showing() const { return _showing; }
    [[nodiscard]] bool _userRewardEarned() const { return _earned; }
    [[nodiscard]] bool IsBusy() const;
    [[nodiscard]] AdProvider& Provider() const { return *_manager; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Opened();

    platform::Subscription _interstitialOpening, _interstitialFailed, _interstitialClosed;
    platform::Subscription _rewardedOpening, _rewardedFailed, _rewardedCompleted, _rewardedClosed;
    AdRequestId _showing = 0;
    bool _earned = false;
    bool _open = false;
    double _openedAt = 0.0;  // unscaled seconds
};
