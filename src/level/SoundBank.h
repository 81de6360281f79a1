#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"

namespace level {

// Every sound of the game, synthesised once per process when it first plays: no audio files are
// needed.
struct SoundBank {
    platform::AudioClipPtr coinPaid;
    platform::AudioClipPtr gem;
    platform::AudioClipPtr banknote;
    platform::AudioClipPtr shop;
    platform::AudioClipPtr bossLeap;
    platform::AudioClipPtr music;  // loops seamlessly
    std::vector<platform::AudioClipPtr> footsteps;
    platform::AudioClipPtr pistolShot;
    platform::AudioClipPtr shotgunShot;
    platform::AudioClipPtr smgShot;
    platform::AudioClipPtr heal;

    [[nodiscard]] static const SoundBank& Get();
};

}  // namespace level
