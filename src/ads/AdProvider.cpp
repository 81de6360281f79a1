/*
 * Runs one advertisement at a time through three phases, driven by OnUpdate. Show moves Idle to
 * Loading, the next update either fails back to Idle or opens the advertisement, and EndShown
 * returns to Idle. The outcome reaches listeners through events, raised after the fields have
 * changed, so a handler sees the new state.
 */
#include "ads/AdProvider.h"

#include <cmath>
#include <string>

#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

AdProvider::AdProvider() {
    DefineOperation("Close", [this](const platform::OperationCall&) { Close(); });
}

void AdProvider::OnCreate() {
    Redraw();
}

float AdProvider::Duration() const {
    return _kind == AdKind::Interstitial ? _interstitialDuration : _rewardedDuration;
}

bool AdProvider::Show(AdKind kind) {
    if (IsBusy()) {
        return false;
    }
    _phase = Phase::Loading;
    _kind = kind;
    return true;
}

void AdProvider::Close() {
    if (_phase == Phase::Showing && _closeOffered) {
        EndShown();
    }
}

void AdProvider::Dismiss() {
    if (_phase == Phase::Showing) {
        EndShown();
    }
}

void AdProvider::OnUpdate() {
    if (_phase == Phase::Loading) {
        // Loading takes one frame; the answer never arrives inside the request.
        if (fill == AdFill::FailToLoad) {
            // Idle comes before the event, so a handler that asks again at once is not refused as
            // busy.
            _phase = Phase::Idle;
            const std::string error = "no advertisement to show";
            if (_kind == AdKind::Interstitial) {
                InterstitialFailedToLoad.Raise(error);
            } else {
                RewardedFailedToLoad.Raise(error);
            }
        } else {
            Open();
        }
        return;
    }
    if (_phase != Phase::Showing) {
        return;
    }
    // The update that opened the advertisement returned above, so its time on screen counts from
    // the following one.
    _elapsed += scene().time().UnscaledDeltaTime();
    const float duration = Duration();
    // A 5 s rewarded advertisement ends here at 2.5 s. Testing this before the countdown's end
    // keeps even one very long frame from earning the reward.
    if (fill == AdFill::CloseEarly && _elapsed >= duration * 0.5f) {
        EndShown();
        return;
    }
    // _closeOffered lets this run once per showing; the advertisement then stays up until Close or
    // Dismiss.
    if (fill != AdFill::NeverClose && !_closeOffered && _elapsed >= duration) {
        _closeOffered = true;
        Redraw();
        if (_kind == AdKind::Rewarded && !_earned) {
            _earned = true;
            RewardedCompleted.Raise();
        }
        return;
    }
    Redraw();
}

void AdProvider::Open() {
    _phase = Phase::Showing;
    _elapsed = 0.0f;
    _earned = false;
    _closeOffered = false;
    Redraw();
    if (_kind == AdKind::Interstitial) {
        InterstitialOpening.Raise();
    } else {
        RewardedOpening.Raise();
    }
}

void AdProvider::EndShown() {
    _phase = Phase::Idle;
    _closeOffered = false;
    Redraw();
    if (_kind == AdKind::Interstitial) {
        InterstitialClosed.Raise();
    } else {
        RewardedClosed.Raise();
    }
}

void AdProvider::Redraw() {
    const bool shown = _phase == Phase::Showing;
    if (_overlay) {
        _overlay->SetActive(shown);
    }
    if (_closeButton) {
        _closeButton->SetActive(shown && _closeOffered);
    }
    if (_countdown && shown) {
        // Rounding up shows 3 with 2.8 s left and 1 until the very end. The clamp holds 0 when
        // NeverClose runs past the duration.
        const int left = static_cast<int>(std::ceil(std::fmax(0.0f, Duration() - _elapsed)));
        _countdown->SetText(_closeOffered ? std::string() : std::to_string(left));
    }
}
