#pragma once

#include <cstdint>
#include <string>

#include "core/RewardRequester.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

// The advertisement policy, one instance that survives scene reloads. Interstitials are offered
// at breaks (a shop closing, entering the base, the next zone opening) once `_timeAds` seconds
// of game time have passed since the last advertisement ended; the timer runs on scaled time,
// so a frozen world does not count. Rewarded advertisements are asked for on behalf of one
// requester at a time: a new request replaces the pending one, a failure or a close without
// reward clears it, and an earned reward goes once to the requester of the advertisement that
// earned it, if that requester still exists and can take it.
class AdsController : public platform::Component {
public:
    static constexpr const char* TimeScaleOwner = "advertisement";

    [[nodiscard]] static AdsController* Instance();

    // set in the scene
    float _timeAds =
        60.0f;  // seconds of game time between one advertisement's end and the next interstitial
    float _currentTime = 30.0f;  // seconds of game time counted since the last advertisement ended

    void ShowInterstitial();
    // For the gun shop's panels, the abilities shop and the chest window. Each replaces any
    // pending request and answers its id (0 when nothing could be asked).
    AdRequestId ShowRewardGun(RewardRequester& panel);
    AdRequestId ShowRewardAbilities(RewardRequester& ability);
    AdRequestId ShowRewardWheel(RewardRequester& containerRewardWindow);

    // The advertisement of request `id` earned its reward.
    void RewardedCompleted(AdRequestId id);
    // time scale 0, music paused
    void OnPause();
    // time scale 1, music resumed
    void OffPause();
    // An advertisement ended or failed: resume, restart the interval, drop the pending request.
    void CloseAds();

    [[nodiscard]] bool IsReady() const { return _currentTime > _timeAds; }
    // An advertisement holds the world still (OnPause until OffPause).
    [[nodiscard]] bool IsPaused() const { return _paused; }
    [[nodiscard]] AdRequestId Pending() const { return _pending.id; }
    [[nodiscard]] const std::string& PendingRequester() const { return _pending.requester; }

    // what the run has seen, for the dump
    struct Counts {
        int interstitialsAsked = 0;
        int interstitialsShown = 0;
        int rewardedAsked = 0;
        int rewardedShown = 0;
        int failed = 0;
        int rewarded = 0;   // rewards earned
        int delivered = 0;  // rewards a requester took
    };
    [[nodiscard]] const Counts& counts() const { return _counts; }
    // the provider reports an advertisement on screen / one that failed to load
    void CountShown(bool rewarded);
    void CountFailed();

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpdate() override;

private:
    struct Request {
        AdRequestId id = 0;
        platform::Handle<platform::Object> owner;  // empty once the requester is gone
        RewardRequester* target = nullptr;
        std::string requester;  // its type and object, for the log and the dump
    };
    AdRequestId Ask(RewardRequester& requester, const char* kind);
    void OnGameStateChanged();

    Request _pending;
    AdRequestId _lastId = 0;
    Counts _counts;
    bool _paused = false;
    platform::Subscription _stateChanged;
};
