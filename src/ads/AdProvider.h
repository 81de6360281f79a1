#pragma once

#include <cstdint>
#include <string>

#include "ads/AdFill.h"
#include "ads/AdKind.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

// The game's own advertisement provider: a full-screen house advertisement drawn over
// everything ("Advertisement", a countdown, and a close control once the countdown ends), on
// unscaled time so that it runs while the world stands still. It answers by its AdFill and
// raises the seven events in the order a provider must: opening before closed, a rewarded
// advertisement's completed (if earned) before its closed, and a closed after every opening.
// One advertisement at a time: a request while one is loading or shown is refused.
class AdProvider : public platform::Component {
public:
    enum class Phase : std::uint8_t { Idle, Loading, Showing };

    // Defines the operation "Close", for the overlay's close control.
    AdProvider();

    // set in the scene
    AdFill fill = AdFill::Fill;
    float _interstitialDuration = 3.0f;  // seconds, unscaled, before the close control appears
    float _rewardedDuration = 5.0f;      // seconds, unscaled; watched to the end earns the reward
    platform::Handle<platform::GameObject> _overlay;      // shown while an advertisement is
    platform::Handle<platform::Text> _countdown;          // whole seconds left
    platform::Handle<platform::GameObject> _closeButton;  // the close control

    // False (and nothing happens) while another advertisement is loading or shown.
    bool Show(AdKind kind);
    // The close control: closes a shown advertisement once its countdown has ended.
    void Close();
    // Takes a shown advertisement off the screen without a reward, as a close would.
    void Dismiss();

    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] AdKind kind() const { return _kind; }
    [[nodiscard]] bool IsBusy() const { return _phase != Phase::Idle; }
    [[nodiscard]] bool CloseOffered() const { return _closeOffered; }
    // unscaled seconds the shown advertisement has been on screen
    [[nodiscard]] float Elapsed() const { return _elapsed; }
    [[nodiscard]] float Duration() const;

    // the provider's events, as an outside one would raise them
    platform::Event<AdProvider> InterstitialOpening;
    platform::Event<AdProvider, const std::string&> InterstitialFailedToLoad;  // the error
    platform::Event<AdProvider> InterstitialClosed;
    platform::Event<AdProvider> RewardedOpening;
    platform::Event<AdProvider, const std::string&> RewardedFailedToLoad;
    platform::Event<AdProvider> RewardedCompleted;  // the user earned the reward
    platform::Event<AdProvider> RewardedClosed;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Open();
    void EndShown();
    void Redraw();

    Phase _phase = Phase::Idle;
    AdKind _kind = AdKind::Interstitial;
    float _elapsed = 0.0f;
    bool _closeOffered = false;
    bool _earned = false;
};
