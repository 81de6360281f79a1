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

void PlayOneShotOf(const platform::Handle<platform::AudioSource>& source) {
    if (source && source->Clip()) {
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
    if (!_takeBanknotes) {
        return;
    }
    _takeBanknotes->SetPitch(scene().random().Range(0.85f, 1.15f));
    PlayOneShotOf(_takeBanknotes);
}

void SoundManager::BossHit() {
    if (_bossHit) {
        _bossHit->Play();
    }
}

void SoundManager::OnMute() {
    if (_backMusic) {
        _backMusic->Pause();
    }
}

void SoundManager::OffMute() {
    if (_backMusic) {
        _backMusic->Resume();
    }
}

}  // namespace Scripts::Audio
