/*
 * Drives the sound manager of a loaded level against a silent audio backend that records calls, so
 * playback is judged from those records and from the music's clock. The fixture registers a
 * builder that makes the manager and a restarter, then loads it; tests reach the manager through
 * its process-wide instance. Tests that count effects run one frame and clear the record first,
 * which keeps the music's own start out of their totals.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/SoundManager.h"
#include "level/Figure.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "support/EngineFixture.h"

using Scripts::Audio::SoundManager;

class Sounds : public testing_support::EngineTest {
protected:
    void SetUp() override {
        scene().Register("level", [this](platform::Scene& s) {
            level::BuildSoundManager(s);
            restarter = &s.CreateObject("restart").AddComponent<testing_support::Restarter>();
        });
        scene().Load("level");
    }
    platform::SilentAudioBackend& Silent() { return *engine().audio().Silent(); }
    testing_support::Restarter* restarter = nullptr;
};

TEST_F(Sounds, ARestartLeavesOneSoundManagerAndTheMusicPlayingOn) {
    SoundManager* first = SoundManager::Instance();
    ASSERT_NE(first, nullptr);
    Step(30);
    ASSERT_TRUE(first->_backMusic->IsPlaying());
    const double musicTime = first->_backMusic->Time();
    for (int restart = 0; restart < 2; ++restart) {
        // The member is read afresh on each pass because the reload builds a new restarter and
        // repoints it.
        restarter->armed = true;
        Step();
        Step();
    }
    EXPECT_EQ(scene().FindObjectsOfType<SoundManager>(true).size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), first);
    EXPECT_TRUE(first->_backMusic->IsPlaying());
    EXPECT_GT(first->_backMusic->Time(), musicTime) << "no restart of the music";
    // The record is not cleared in this test, so the single Play is the first level's music.
    EXPECT_EQ(Silent().Count(platform::AudioCallKind::Play), 1u)
        << "the copy never started its own";
}

TEST_F(Sounds, QuickBanknotesOverlapAtDifferingPitches) {
    SoundManager& sound = *SoundManager::Instance();
    Step();
    Silent().ClearCalls();
    // No frame passes between the fifty calls, so they all compete for the same moment.
    for (int i = 0; i < 50; ++i) {
        sound.TakeBanknotes();
    }
    std::set<float> pitches;
    int oneShots = 0;
    for (const platform::AudioCall& call : Silent().Calls()) {
        if (call.kind == platform::AudioCallKind::OneShot) {
            ++oneShots;
            pitches.insert(call.pitch);
            EXPECT_GE(call.pitch, 0.85f);
            EXPECT_LE(call.pitch, 1.15f);
        }
    }
    EXPECT_EQ(oneShots, 50);
    // The set drops repeats: more than 40 distinct values out of 50 shows a pitch drawn per call,
    // with room for a few chance matches.
    EXPECT_GT(pitches.size(), 40u);
}

TEST_F(Sounds, MuteAndUnmutePauseAndResumeTheMusic) {
    SoundManager& sound = *SoundManager::Instance();
    Step(60);
    sound.OffMute();
    EXPECT_TRUE(sound._backMusic->IsPlaying()) << "unmute without mute changes nothing";
    sound.OnMute();
    EXPECT_FALSE(sound._backMusic->IsPlaying());
    const double at = sound._backMusic->Time();
    // The music must be well under way here, or the later checks could not tell a resume from a
    // start at zero.
    ASSERT_GT(at, 0.9);
    Step(30);
    EXPECT_NEAR(sound._backMusic->Time(), at, 1e-6) << "held while muted";
    sound.OffMute();
    EXPECT_TRUE(sound._backMusic->IsPlaying());
    // Played on for half a second: from where it paused, not from the start.
    Step(30);
    EXPECT_TRUE(sound._backMusic->IsPlaying());
    EXPECT_NEAR(sound._backMusic->Time(), at + 30 * FrameTime, 1e-3);
}

TEST_F(Sounds, BossHitRestartsWhileCoinsOverlap) {
    SoundManager& sound = *SoundManager::Instance();
    Step();
    Silent().ClearCalls();
    sound.BossHit();
    sound.BossHit();
    sound.PayCoins();
    sound.PayCoins();
    sound.PayShop();
    sound.TakeGems();
    // Two boss hits give two Play calls; two PayCoins, one PayShop and one TakeGems give the four
    // one-shots.
    EXPECT_EQ(Silent().Count(platform::AudioCallKind::Play), 2u);
    EXPECT_EQ(Silent().Count(platform::AudioCallKind::OneShot), 4u);
}
