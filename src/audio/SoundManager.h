#pragma once

#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Required.h"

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
    platform::Required<platform::AudioSource> _backMusic{"_backMusic"};
    platform::Required<platform::AudioSource> _payCoins{"_payCoins"};
    platform::Required<platform::AudioSource> _takeGems{"_takeGems"};
    platform::Required<platform::AudioSource> _takeBanknotes{"_takeBanknotes"};
    platform::Required<platform::AudioSource> _payShop{"_payShop"};
    platform::Required<platform::AudioSource> _bossHit{"_bossHit"};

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
