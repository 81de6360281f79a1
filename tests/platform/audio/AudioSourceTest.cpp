/*
 * Plays clips through a silent backend that logs its calls, then checks both what a source reports
 * and what reached that log. The fixture makes a one-second main clip and a quarter-second
 * one-shot, the tests start, pause or move sources, and whole frames of 1/64 s carry the sound
 * forward. Nothing here clears the log, so a count of calls covers the whole test up to that
 * point. Refused requests are checked through the engine's log instead, by the text of the
 * warning.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "support/EngineFixture.h"

using platform::AudioCall;
using platform::AudioCallKind;
using platform::AudioClipPtr;
using platform::AudioSource;
using platform::AudioSourceSettings;
using platform::GameObject;
using platform::SilentAudioBackend;
using platform::Synth;
using platform::Vec3;
using platform::Waveform;
using testing_support::EngineTest;

namespace {

// Frame times tests count in: 1/64 s adds up exactly in binary.
constexpr float Dt = 1.0f / 64.0f;

// The member order matters: both clips are made by the synth in the constructor's initializer
// list, and members are initialized in the order they are declared, so the synth has to stay above
// the clips.
class AudioSourceTest : public EngineTest {
protected:
    AudioSourceTest()
        : second(synth.Clip("second", synth.Tone(Waveform::Sine, 440.0f, 1.0f))),
          chirp(synth.Chirp("chirp", 600.0f, 900.0f, 0.25f)) {}

    // The pointer is used without a check, so the engine of the fixture has to be running on the
    // silent backend for any of these tests to work.
    SilentAudioBackend& silent() { return *engine().audio().Silent(); }

    // Each call makes a new object, even under a name already in use, and always gives its source
    // the one-second clip. The scene owns the result, so the reference is good only while the
    // object lives.
    AudioSource& MakeSource(const AudioSourceSettings& settings = {},
                            const char* name = "speaker") {
        GameObject& object = scene().CreateObject(name);
        return object.AddComponent<AudioSource>(second, settings);
    }

    // Rounds to the nearest whole frame, so the time that passes can differ from the time asked
    // for: 0.35 s is 22.4 frames and runs as 22, or 0.344 s. Multiples of 1/64 s come out exact.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / Dt + 0.5f), Dt); }

    // Returns copies in the order the calls were made, so a result stays valid while later calls
    // are added to the log.
    std::vector<AudioCall> CallsOf(AudioCallKind kind) {
        std::vector<AudioCall> found;
        for (const AudioCall& call : silent().Calls()) {
            if (call.kind == kind) {
                found.push_back(call);
            }
        }
        return found;
    }

    Synth synth{8000};
    AudioClipPtr second;
    AudioClipPtr chirp;
};

}  // namespace

TEST_F(AudioSourceTest, FiftyQuickOneShotsOverlapEachWithThePitchOfItsCall) {
    AudioSource& source = MakeSource({.loop = true});
    source.Play();
    platform::Random& random = engine().random();
    std::vector<float> pitches;
    for (int i = 0; i < 50; ++i) {
        source.SetPitch(random.Range(0.85f, 1.15f));
        // The pitch is read back from the source rather than kept from the random draw, so the
        // comparison below is with the value the source really held at the call.
        pitches.push_back(source.Pitch());
        source.PlayOneShot(chirp);
        // One frame after every ten shots makes five frames in all, about 0.078 s. The shortest
        // shot lasts 0.25 s / 1.15, about 0.217 s, so even the first is still sounding when they
        // are counted.
        if (i % 10 == 9) {
            Step(1, Dt);
        }
    }

    const std::vector<AudioCall> shots = CallsOf(AudioCallKind::OneShot);
    ASSERT_EQ(shots.size(), 50u);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].clip, "chirp");
        EXPECT_EQ(shots[i].source, source.Id());
        EXPECT_FLOAT_EQ(shots[i].pitch, pitches[i]) << "one-shot " << i;
    }
    // Guards the loop above: with one constant pitch it would pass without showing that each shot
    // keeps its own.
    EXPECT_NE(pitches.front(), pitches.back());
    // All fifty sound together, over the main clip, which none of them interrupted.
    EXPECT_EQ(silent().OneShotCount(), 50);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(CallsOf(AudioCallKind::Play).size(), 1u);

    // A later pitch change leaves them alone: they all end within 0.25 s / 0.85.
    source.SetPitch(0.1f);
    // Runs 22 frames, 0.344 s, which is past the 0.294 s of the slowest shot. At the new pitch of
    // 0.1 the shots would still be sounding.
    Seconds(0.35f);
    EXPECT_EQ(silent().OneShotCount(), 0);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PlayStartsOverFromTheBeginning) {
    AudioSource& source = MakeSource();
    source.Play();
    Seconds(0.5f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    // It ends a full length after the restart, not after the first start.
    Seconds(0.75f);
    // By now 1.25 s have passed since the first start but only 0.75 s since the second, so a clip
    // still timed from the first start would have ended. The next half second takes it past its
    // end.
    EXPECT_TRUE(source.IsPlaying());
    Seconds(0.5f);
    EXPECT_FALSE(source.IsPlaying());

    // Playing a paused source starts over too.
    source.Play();
    Seconds(0.25f);
    source.Pause();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FALSE(source.IsPaused());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndResumeContinuesFromIt) {
    AudioSource& source = MakeSource();
    source.Play();
    source.PlayOneShot(chirp);
    // Stops halfway through the quarter-second one-shot, so that both it and the main clip have
    // something left to play after the pause.
    Seconds(0.125f);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());

    // Far longer than the clip: a paused clip does not run out, and neither do its one-shots.
    Seconds(3.0f);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.Time(), 0.125f, 1e-4f);
    EXPECT_EQ(silent().OneShotCount(), 1);

    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.125f, 1e-4f);
    // The one-shot had 0.125 s left and ends within this half second, while the main clip goes on
    // from 0.125 s to 0.625 s.
    Seconds(0.5f);
    EXPECT_NEAR(source.Time(), 0.625f, 1e-4f);
    EXPECT_EQ(silent().OneShotCount(), 0);
    // Brings the played time to 0.125 + 0.5 + 0.4375 = 1.0625 s, four frames past the end of the
    // clip. The three paused seconds count for nothing.
    Seconds(0.4375f);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(CallsOf(AudioCallKind::Pause).size(), 1u);
    EXPECT_EQ(CallsOf(AudioCallKind::Resume).size(), 1u);
}

TEST_F(AudioSourceTest, ResumeWithoutPauseChangesNothing) {
    AudioSource& playing = MakeSource({}, "playing");
    playing.Play();
    Seconds(0.25f);
    playing.Resume();
    EXPECT_TRUE(playing.IsPlaying());
    EXPECT_NEAR(playing.Time(), 0.25f, 1e-4f);
    Seconds(0.25f);
    EXPECT_NEAR(playing.Time(), 0.5f, 1e-4f);

    // Nor does it start a source that never played, or one that has been stopped.
    AudioSource& idle = MakeSource({}, "idle");
    idle.Resume();
    playing.Stop();
    playing.Resume();
    EXPECT_FALSE(idle.IsPlaying());
    EXPECT_FALSE(playing.IsPlaying());
    EXPECT_FALSE(playing.IsPaused());
    // The log must hold no resume at all: the three calls above are dropped before they reach the
    // backend, not passed on and ignored there.
    EXPECT_TRUE(CallsOf(AudioCallKind::Resume).empty());
    // Pausing what does not play is as harmless.
    idle.Pause();
    EXPECT_FALSE(idle.IsPaused());
}

// The end is bracketed by two frames on either side instead of being pinned to one frame. At pitch
// 2 the clip should end after 32 frames, so it is checked as playing after 30 and as ended after
// 34.
TEST_F(AudioSourceTest, IsPlayingLastsTheClipLengthOverThePitch) {
    struct Case {
        float pitch;
        float lasts;  // seconds
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
        AudioSource& source = MakeSource({.pitch = c.pitch});
        source.Play();
        Seconds(c.lasts - 2.0f * Dt);
        EXPECT_TRUE(source.IsPlaying()) << "pitch " << c.pitch;
        Seconds(4.0f * Dt);
        EXPECT_FALSE(source.IsPlaying()) << "pitch " << c.pitch;
        // A clip that has run out reports the beginning as its place, not its full length.
        EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    }

    // A pitch change midway shortens what is left: 0.5 s played, the other 0.5 s at double speed.
    AudioSource& source = MakeSource();
    source.Play();
    Seconds(0.5f);
    source.SetPitch(2.0f);
    Seconds(0.25f - 2.0f * Dt);
    EXPECT_TRUE(source.IsPlaying());
    Seconds(4.0f * Dt);
    EXPECT_FALSE(source.IsPlaying());

    AudioSource& looping = MakeSource({.pitch = 2.0f, .loop = true});
    looping.Play();
    Seconds(3.25f);
    EXPECT_TRUE(looping.IsPlaying());
    // The place is measured in seconds of the clip, not of real time: 3.25 s at double speed is
    // 6.5 s of clip, which is six whole rounds and 0.5 s into the seventh.
    EXPECT_NEAR(looping.Time(), 0.5f, 1e-3f);
}

TEST_F(AudioSourceTest, SoundRunsOnWhileGameTimeIsStopped) {
    AudioSource& source = MakeSource();
    source.Play();
    // With a time scale of 0 game time stands still while frames go on, so the clip can move only
    // if the source is timed by unscaled time.
    engine().time().SetTimeScale(0.0f, "test");
    Seconds(0.5f);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-4f);
    Seconds(0.75f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ADestroyedSourceStopsWithItsOneShots) {
    AudioSource& source = MakeSource({.loop = true});
    // The id is copied while the source lives, since the reference must not be used once the
    // object is destroyed. The backend is asked about the id afterwards.
    const auto id = source.Id();
    source.Play();
    source.PlayOneShot(chirp);
    // The handle can be tested after the source is gone, which is how the test sees that the
    // component itself was destroyed.
    platform::Handle<AudioSource> handle(source);
    Step(1, Dt);

    scene().Destroy(source.gameObject());
    Step(1, Dt);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(silent().IsPlaying(id));
    EXPECT_EQ(silent().VoiceCount(), 0);
    EXPECT_EQ(engine().audio().SourceCount(), 0);
    // Its deactivation at the end of the frame silenced it; the release found nothing left.
    const AudioCall& last = silent().Calls().back();
    EXPECT_EQ(last.kind, AudioCallKind::Stop);
    EXPECT_EQ(last.source, id);
    EXPECT_EQ(last.clip, "second");
    EXPECT_TRUE(CallsOf(AudioCallKind::Release).empty());
}

TEST_F(AudioSourceTest, DeactivationStopsAndPlayOnCreatePlaysOnEachActivation) {
    const platform::Template ambience("Ambience", [this](GameObject& root) {
        root.AddComponent<AudioSource>(second,
                                       AudioSourceSettings{.loop = true, .playOnCreate = true});
    });
    GameObject& object = scene().Clone(ambience);
    auto& source = *object.GetComponent<AudioSource>();
    // No frame has been stepped yet, so the clone starts its clip as part of being created.
    EXPECT_TRUE(source.IsPlaying());

    Seconds(0.5f);
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    // An inactive source refuses to play, with a warning.
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(
        engine().log().Contains("AudioSource on 'Ambience': Play on a source that is not active"));

    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    // One play comes from the cloning and one from the second activation. The refused call in
    // between never reached the backend, and activation starts from 0 instead of going on from 0.5
    // s.
    EXPECT_EQ(CallsOf(AudioCallKind::Play).size(), 2u);
}

TEST_F(AudioSourceTest, MusicOnAnObjectThatSurvivesReloadsPlaysOnThroughAReload) {
    scene().Register("level", [this](platform::Scene& s) {
        s.CreateObject("crate").AddComponent<AudioSource>(chirp);
    });
    scene().Load("level");
    AudioSource& music = MakeSource({.loop = true}, "music");
    scene().MarkSurvivesReload(music.gameObject());
    music.Play();
    Seconds(0.5f);

    scene().Reload();
    Step(1, Dt);
    Seconds(0.25f);
    EXPECT_TRUE(music.IsPlaying());
    // The frame stepped right after the reload counts as playing time too, which gives 0.5 + 1/64
    // + 0.25 = 0.765625 s with no gap for the reload.
    EXPECT_NEAR(music.Time(), 0.5f + 0.25f + Dt, 1e-4f);
    // A second play here would mean that the music had been restarted, or that the crate's source
    // had started by itself.
    EXPECT_EQ(CallsOf(AudioCallKind::Play).size(), 1u);
    EXPECT_EQ(scene().LoadCount(), 2);
}

TEST_F(AudioSourceTest, ClipsAtAPointSoundWhereAndHowLoudTheyWereAsked) {
    // Three frames go by first so that the logged frame and time, 3 and 3/64 s, differ from their
    // starting values.
    Step(3, Dt);
    engine().audio().PlayClipAtPoint(chirp, {1.0f, 2.0f, 3.0f}, 0.4f);
    // The volume of 7 is out of range and is clamped to 1 in the logged call, not refused.
    engine().audio().PlayClipAtPoint(chirp, {0.0f, 0.0f, 0.0f}, 7.0f);
    const std::vector<AudioCall> shots = CallsOf(AudioCallKind::ClipAtPoint);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].clip, "chirp");
    EXPECT_EQ(shots[0].source, platform::NoAudioSource);
    EXPECT_EQ(shots[0].position, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(shots[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(shots[0].spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(shots[0].pitch, 1.0f);
    EXPECT_EQ(shots[0].frame, 3u);
    EXPECT_DOUBLE_EQ(shots[0].time, 3.0 * Dt);
    EXPECT_FLOAT_EQ(shots[1].volume, 1.0f);
    EXPECT_EQ(silent().OneShotCount(), 2);
    Seconds(0.25f);
    EXPECT_EQ(silent().OneShotCount(), 0);

    engine().audio().PlayClipAtPoint(nullptr, {0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(engine().log().Contains("Audio: PlayClipAtPoint without a clip"));
}

TEST_F(AudioSourceTest, SpatialSourcesFollowTheirObject) {
    AudioSource& source = MakeSource({.spatialBlend = 1.0f});
    source.Play();
    // No frame is stepped after the move, so both the one-shot and the playing voice have to take
    // the object's position at once.
    source.transform().SetPosition({4.0f, 0.0f, -2.0f});
    source.PlayOneShot(chirp, 0.5f);
    // Has to be a copy: the vector that CallsOf returns is a temporary and is gone at the end of
    // this statement.
    const AudioCall shot = CallsOf(AudioCallKind::OneShot).at(0);
    EXPECT_EQ(shot.position, Vec3(4.0f, 0.0f, -2.0f));
    EXPECT_FLOAT_EQ(shot.volume, 0.5f);
    EXPECT_EQ(source.Voice().position, Vec3(4.0f, 0.0f, -2.0f));
}

TEST_F(AudioSourceTest, MuteSilencesTheMixAndUnmuteBringsBackTheMasterVolume) {
    platform::Audio& audio = engine().audio();
    audio.SetMasterVolume(0.6f);
    audio.SetMuted(true);
    EXPECT_FLOAT_EQ(silent().MasterVolume(), 0.0f);
    // The volume may change while muted; it takes effect on unmuting.
    audio.SetMasterVolume(0.8f);
    EXPECT_FLOAT_EQ(silent().MasterVolume(), 0.0f);
    audio.SetMuted(false);
    EXPECT_FLOAT_EQ(silent().MasterVolume(), 0.8f);
    audio.SetMasterVolume(3.0f);
    EXPECT_FLOAT_EQ(audio.MasterVolume(), 1.0f);
}

// Bad values are met in two ways. A pitch of 0 or less and a minimum distance above the maximum
// are refused and the old value stays, while a volume of 2 is clamped to 1.
TEST_F(AudioSourceTest, BadSettingsAreRefusedWithAWarningNamingThem) {
    AudioSource& source = MakeSource({.pitch = 1.5f});
    source.SetPitch(0.0f);
    source.SetPitch(-2.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), 1.5f);
    EXPECT_TRUE(
        engine().log().Contains("AudioSource on 'speaker': pitch must be > 0, got 0; kept 1.5"));
    source.SetVolume(2.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetDistances(5.0f, 2.0f);
    EXPECT_FLOAT_EQ(source.MinDistance(), 1.0f);

    GameObject& bare = scene().CreateObject("bare");
    // Added without arguments, the component has no clip, so playing it must end in a warning and
    // leave it idle.
    AudioSource& empty = bare.AddComponent<AudioSource>();
    empty.Play();
    empty.PlayOneShot(nullptr);
    EXPECT_FALSE(empty.IsPlaying());
    EXPECT_TRUE(engine().log().Contains("AudioSource on 'bare': Play without a clip"));
    EXPECT_TRUE(engine().log().Contains("AudioSource on 'bare': PlayOneShot without a clip"));
}
