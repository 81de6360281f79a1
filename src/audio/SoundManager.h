#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"

namespace platform {
class AudioSource;
}

namespace Scripts::Audio {

// The one player of the game's feedback sounds and the background music. It survives level
// restarts (one of the run's ProcessContext survivors), so the music goes on without a gap; a
// copy that a reloaded level brings removes itself.
class SoundManager : public platform::Component {
public:
    [[nodiscard]] static SoundManager* Instance();

    // set in the scene, one source per sound
    platform::Handle<platform::AudioSource> _backMusic;
    platform::Handle<platform::AudioSource> _payCoins;
    platform::Handle<platform::AudioSource> _takeGems;
    platform::Handle<platform::AudioSource> _takeBanknotes;
    platform::Handle<platform::AudioSource> _payShop;
    platform::Handle<platform::AudioSource> _bossHit;

    void PayCoins();
    void PayShop();
    void TakeGems();
    // Each call at a new random pitch in [0.85, 1.15], so a burst sounds varied.
    void TakeBanknotes();
    // From the start; a new call restarts it.
    void BossHit();
    void OnMute();
    void OffMute();

protected:
    void OnCreate() override;
};

}  // namespace Scripts::Audio
