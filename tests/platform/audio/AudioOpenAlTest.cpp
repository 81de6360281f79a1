/*
 * Runs the engine's audio on an OpenAL device and checks that playback state, voices and buffers
 * behave, and that a failure to open a device costs one warning and nothing more. The fixture
 * builds a windowed engine, since a headless one does not open a device. The two playback tests
 * end early if the engine came up on the silent backend, so they also pass where OpenAL has no
 * device to give.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OpenAlAudioBackend.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

using platform::AudioSource;
using platform::LogLevel;
using platform::Synth;
using platform::Waveform;
using testing_support::EngineTest;

namespace {

// A windowed engine, on OpenAL Soft's null driver unless the environment picks another: the
// tests must pass on machines with no sound card.
platform::EngineSettings Desktop() {
    // The final 0 keeps a value already in the environment. This runs while the argument for the
    // base fixture is being made, so the driver is chosen before the engine starts.
    setenv("ALSOFT_DRIVERS", "null", 0);
    platform::EngineSettings settings;
    settings.headless = false;
    return settings;
}

class AudioOpenAl : public EngineTest {
protected:
    AudioOpenAl() : EngineTest(Desktop()) {}

    std::size_t Warnings() const { return engine_->log().Count(LogLevel::Warning); }
};

}  // namespace

TEST_F(AudioOpenAl, ADeviceThatWillNotOpenLeavesSoundSilentWithOneWarning) {
    const std::string before = engine().audio().backend().Name();
    const std::size_t lines = engine().log().Lines().size();
    // Counts are taken first and compared by difference, because starting the engine may already
    // have written to the log.
    const std::size_t warnings = Warnings();

    EXPECT_FALSE(engine().audio().OpenDevice("no such sound device"));
    EXPECT_EQ(engine().log().Lines().size(), lines + 1);
    EXPECT_EQ(Warnings(), warnings + 1);
    EXPECT_NE(
        engine().log().Lines().back().text.find("no sound device named 'no such sound device'"),
        std::string::npos);
    // A failed open must leave the backend that was in use before the call.
    EXPECT_EQ(std::string(engine().audio().backend().Name()), before);

    // A headless engine never tries a device; switching back to silence works at any time.
    engine().audio().UseSilentBackend();
    EXPECT_NE(engine().audio().Silent(), nullptr);
}

TEST_F(AudioOpenAl, PlaysPausesResumesAndStopsOnTheDevice) {
    if (engine().audio().Silent() != nullptr) {
        // No device at all, not even the null one: the engine came up silent with one warning.
        EXPECT_EQ(Warnings(), 1u);
        return;
    }
    // The cast gives access to the voice and buffer counts, which the tests read from the OpenAL
    // backend itself.
    auto* device = dynamic_cast<platform::OpenAlAudioBackend*>(&engine().audio().backend());
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->DeviceName().empty());

    const Synth synth(8000);
    const auto music = synth.Clip("music", synth.Tone(Waveform::Triangle, 220.0f, 5.0f));
    const auto blip = synth.Blip("blip");
    // Looping keeps the source from ending by itself, so each change in IsPlaying below comes from
    // a call.
    AudioSource& source = scene().CreateObject("music").AddComponent<AudioSource>(
        music, platform::AudioSourceSettings{.loop = true, .spatialBlend = 0.5f});
    engine().audio().SetListener({0.0f, 10.0f, -5.0f}, {0.0f, -1.0f, 1.0f});

    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GE(source.Time(), 0.0f);
    EXPECT_LT(source.Time(), 5.0f);

    // More one-shots than the pool holds: the oldest make way, nothing fails.
    for (int i = 0; i < platform::OpenAlAudioBackend::OneShotVoices + 20; ++i) {
        source.PlayOneShot(blip);
        engine().audio().PlayClipAtPoint(blip, {1.0f, 0.0f, 1.0f}, 0.5f);
    }
    // The extra voice is the music source's own, which does not come out of the one-shot pool.
    EXPECT_LE(device->VoiceCount(), platform::OpenAlAudioBackend::OneShotVoices + 1);
    // Buffers belong to clips and not to voices: music and blip take one each, however often the
    // blip is played.
    EXPECT_EQ(device->BufferCount(), 2);
    engine().audio().SetMuted(true);
    Step(3);
    // Muting silences the output but does not stop the source.
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    scene().Destroy(source.gameObject());
    Step(1);
    EXPECT_EQ(engine().audio().SourceCount(), 0);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(AudioOpenAl, AClipStillBeingMadeCountsAsPlayingAndSoundsOnceReady) {
    if (engine().audio().Silent() != nullptr) {
        return;  // no device at all: the test above checks the warning
    }
    auto* device = dynamic_cast<platform::OpenAlAudioBackend*>(&engine().audio().backend());
    ASSERT_NE(device, nullptr);
    const Synth synth(8000);
    // The length is given up front, so it is known before there are any samples. The maker holds
    // its own copy of synth, because it may run later than this statement.
    const auto music =
        synth.LazyClip("music", 5.0f, [synth] { return synth.Tone(Waveform::Sine, 220.0f, 5.0f); });
    AudioSource& source = scene().CreateObject("music").AddComponent<AudioSource>(
        music, platform::AudioSourceSettings{.loop = true});
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    (void)music->Samples();  // as if the thread were done
    Step(2);
    // The samples are ready by now, so an empty buffer count shows that the pause, and not the
    // making, is holding the clip back.
    EXPECT_EQ(device->BufferCount(), 0) << "paused while waiting: it does not start";
    source.Resume();
    // After the resume, one frame is enough for the finished clip to get its buffer and start.
    Step(1);
    EXPECT_EQ(device->BufferCount(), 1);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}
