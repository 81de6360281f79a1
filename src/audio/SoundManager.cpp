/*
 * Each sound request goes to its own audio source, and callers reach the one shared instance
 * through the current ProcessContext, where OnCreate enters it.
 */
#include "audio/SoundManager.h"

#include "core/ProcessContext.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace Scripts::Audio {

namespace {
using Scripts::Infrastructure::ProcessContext;

// A source with no clip set stays silent.
void PlayOneShotOf(const platform::Required<platform::AudioSource>& source) {
    if (source->Clip()) {
        source->PlayOneShot(source->Clip());
    }
}
}  // namespace

SoundManager* SoundManager::Instance() {
    return ProcessContext::Current().survivors().sound.get();
}

void SoundManager::OnCreate() {
    // A copy is switched off at once as well, so that its sources never start a second music.
    Scripts::Infrastructure::KeepFirst(ProcessContext::Current().survivors().sound, *this);
}

void SoundManager::PayCoins() {
    PlayOneShotOf(_payCoins);
}

void SoundManager::PayShop() {
    PlayOneShotOf(_payShop);
}

void SoundManager::TakeGems() {
    PlayOneShotOf(_takeGems);
}

void SoundManager::TakeBanknotes() {
    // The pitch is set on the source, so this has to come before the shot is started.
    _takeBanknotes->SetPitch(scene().random().Range(0.85f, 1.15f));
    PlayOneShotOf(_takeBanknotes);
}

void SoundManager::BossHit() {
    _bossHit->Play();
}

// Only the music source is paused; the effect methods do not look at the mute.
void SoundManager::OnMute() {
    _backMusic->Pause();
}

void SoundManager::OffMute() {
    _backMusic->Resume();
}

}  // namespace Scripts::Audio
