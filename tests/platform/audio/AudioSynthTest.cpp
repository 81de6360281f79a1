/*
 * Checks the samples that a synth makes and the clips that carry them. Signals are plain vectors
 * of floats, so they are tested directly for length, frequency, level and envelope, while bad
 * arguments are tested through the text of the exception. The later tests count how often a clip's
 * recipe runs, because clips may put off making their samples until something needs them. The low
 * sample rate of 8000 keeps the expected indices easy to work out: 0.1 s is 800 samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

using platform::Envelope;
using platform::NoiseColour;
using platform::SweepCurve;
using platform::Synth;
using platform::Waveform;
using Samples = Synth::Samples;

namespace {

// Rising zero crossings: one per cycle of a periodic wave.
int Cycles(const Samples& s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        n += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    }
    return n;
}

// Sums in double so that tens of thousands of small squares do not lose precision. An empty signal
// gives 0 instead of dividing by zero.
float Rms(const Samples& s) {
    double sum = 0.0;
    for (const float v : s) {
        sum += static_cast<double>(v) * v;
    }
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Catches std::invalid_argument alone, so any other exception escapes and fails the test. The
// fallback text lets a call that wrongly succeeds show up as a readable mismatch.
std::string MessageOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "(no error)";
}

}  // namespace

// Lengths are seconds times the rate: 0.5 s at 8000 is 4000 samples. In the mix the layer starts
// at 0.375 s and lasts 0.25 s, so the result ends at 0.625 s, or 5000 samples, although the base
// has only 4000.
TEST(AudioSynth, SignalsAndClipsHaveTheLengthAskedFor) {
    const Synth synth(8000);
    EXPECT_EQ(synth.Tone(Waveform::Square, 440.0f, 0.5f).size(), 4000u);
    EXPECT_EQ(synth.Sweep(Waveform::Saw, 100.0f, 1000.0f, 0.25f).size(), 2000u);
    EXPECT_EQ(synth.Noise(NoiseColour::Pink, 1.0f).size(), 8000u);
    EXPECT_EQ(synth.Silence(0.0f).size(), 0u);
    EXPECT_EQ(Synth::Concat(synth.Silence(0.25f), synth.Silence(0.5f)).size(), 6000u);
    // A layer that runs past the base lengthens it.
    EXPECT_EQ(synth.Mix(synth.Silence(0.5f), synth.Silence(0.25f), 0.375f).size(), 5000u);

    const platform::AudioClipPtr blip = synth.Blip("blip", 880.0f, 0.08f);
    EXPECT_EQ(blip->Name(), "blip");
    EXPECT_EQ(blip->SampleRate(), 8000);
    EXPECT_FLOAT_EQ(blip->Length(), 0.08f);
    EXPECT_NEAR(blip->Peak(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(synth.NoiseBurst("burst", 0.2f)->Length(), 0.2f);
    EXPECT_FLOAT_EQ(synth.Chirp("chirp", 500.0f, 1000.0f, 0.3f)->Length(), 0.3f);
}

// Two separate synths are compared, so the noise cannot depend on a generator whose state runs on
// from call to call. The last argument of Noise selects the sequence: equal values repeat it, 3
// and 4 differ.
TEST(AudioSynth, TheSameCallsGiveTheSameSamples) {
    const Synth a(22050);
    const Synth b(22050);
    EXPECT_EQ(a.NoiseBurst("x", 0.3f, 2500.0f, 7)->Samples(),
              b.NoiseBurst("x", 0.3f, 2500.0f, 7)->Samples());
    EXPECT_EQ(a.Noise(NoiseColour::Pink, 0.2f, 3), b.Noise(NoiseColour::Pink, 0.2f, 3));
    EXPECT_NE(a.Noise(NoiseColour::White, 0.2f, 3), b.Noise(NoiseColour::White, 0.2f, 4));
    EXPECT_EQ(a.Blip("x")->Samples(), b.Blip("x")->Samples());
}

TEST(AudioSynth, OscillatorsAndSweepsRunAtTheirFrequency) {
    const Synth synth(44100);
    for (const Waveform wave :
         {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
        const Samples tone = synth.Tone(wave, 441.0f, 1.0f);
        // At 441 Hz and 44100 samples a second a cycle is exactly 100 samples long.
        EXPECT_NEAR(Cycles(tone, 0, tone.size()), 441, 1) << static_cast<int>(wave);
        // The square wave is left out because it has no need to start at zero; the other three
        // must, so that a tone begins without a jump.
        if (wave != Waveform::Square) {
            EXPECT_NEAR(tone[0], 0.0f, 1e-6f) << static_cast<int>(wave);
        }
    }
    // 100 Hz to 400 Hz in one second: a linear glide spends as long on each hertz, an exponential
    // one on each octave, so its first half holds far fewer cycles.
    const Samples linear = synth.Sweep(Waveform::Sine, 100.0f, 400.0f, 1.0f, SweepCurve::Linear);
    const Samples expo = synth.Sweep(Waveform::Sine, 100.0f, 400.0f, 1.0f, SweepCurve::Exponential);
    const std::size_t half = linear.size() / 2;
    EXPECT_NEAR(Cycles(linear, 0, half), 87, 2);  // 100→250 Hz over 0.5 s
    EXPECT_NEAR(Cycles(linear, half, linear.size()), 162, 2);
    EXPECT_NEAR(Cycles(expo, 0, half), 72, 2);  // ∫100·4^t over [0, 0.5]
    EXPECT_NEAR(Cycles(expo, half, expo.size()), 144, 2);
}

TEST(AudioSynth, EnvelopesShapeTheStartTheSustainAndTheEnd) {
    const Synth synth(8000);
    const Samples flat(8000, 1.0f);
    // At 8000 samples a second the attack covers samples 0 to 800, the decay 800 to 1600 and the
    // release the last 2000, from 6000 on. The sustain fills what is left between them.
    const Samples shaped = synth.ApplyEnvelope(flat, {0.1f, 0.1f, 0.5f, 0.25f});
    EXPECT_FLOAT_EQ(shaped[0], 0.0f);
    EXPECT_NEAR(shaped[400], 0.5f, 1e-3f);    // halfway up the attack
    EXPECT_NEAR(shaped[800], 1.0f, 1e-3f);    // the peak
    EXPECT_NEAR(shaped[1200], 0.75f, 1e-3f);  // halfway down the decay
    EXPECT_NEAR(shaped[4000], 0.5f, 1e-3f);   // sustain
    EXPECT_NEAR(shaped[7000], 0.25f, 1e-3f);  // halfway through the release
    // The last sample lies one step before silence: 0.5 / 2000 is 0.00025.
    EXPECT_LT(shaped.back(), 0.001f);

    // Gain, normalising and mixing.
    const Samples half = Synth::Gain(flat, 0.5f);
    EXPECT_FLOAT_EQ(Synth::Normalize(half, 0.8f)[10], 0.8f);
    // The layer starts at 0.5 s, sample 4000, and is halved before it is added. Sample 100
    // therefore holds the base alone, and sample 4100 holds 0.5 + 0.5 × 0.5 = 0.75.
    const Samples mixed = synth.Mix(half, half, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(mixed[100], 0.5f);
    EXPECT_FLOAT_EQ(mixed[4100], 0.75f);
    // Silence has no peak to scale by, so it must come back unchanged instead of as a division by
    // zero.
    EXPECT_EQ(Synth::Normalize(synth.Silence(0.1f)), synth.Silence(0.1f));
}

TEST(AudioSynth, LowPassKeepsLowTonesAndDampsHighOnes) {
    const Synth synth(44100);
    const Samples low = synth.Tone(Waveform::Sine, 100.0f, 0.5f);
    const Samples high = synth.Tone(Waveform::Sine, 8000.0f, 0.5f);
    EXPECT_GT(Rms(synth.LowPass(low, 500.0f)), 0.9f * Rms(low));
    EXPECT_LT(Rms(synth.LowPass(high, 500.0f)), 0.1f * Rms(high));
    // Pink noise carries less of its energy in the highs than white noise does.
    const Samples white = synth.Noise(NoiseColour::White, 1.0f, 5);
    const Samples pink = synth.Noise(NoiseColour::Pink, 1.0f, 5);
    // Each noise is measured against its own level before filtering, so a difference in loudness
    // between the two cannot decide the result.
    const float whiteShare = Rms(synth.LowPass(white, 1000.0f)) / Rms(white);
    const float pinkShare = Rms(synth.LowPass(pink, 1000.0f)) / Rms(pink);
    EXPECT_GT(pinkShare, whiteShare + 0.2f);
}

TEST(AudioSynth, BadArgumentsAreNamedInTheError) {
    const Synth synth(8000);
    // A tone has just one frequency, yet the error calls it the start frequency, the same name a
    // sweep uses for its first one.
    EXPECT_EQ(MessageOf([&] { (void)synth.Tone(Waveform::Sine, 0.0f, 1.0f); }),
              "Synth: start frequency must be > 0 Hz, got 0");
    EXPECT_EQ(MessageOf([&] { (void)synth.Sweep(Waveform::Sine, 100.0f, -5.0f, 1.0f); }),
              "Synth: end frequency must be > 0 Hz, got -5");
    EXPECT_NE(MessageOf([&] { (void)synth.Silence(-1.0f); }).find("length must be"),
              std::string::npos);
    // The signal is empty here and in the low-pass case below, so the settings must be checked
    // even when there is nothing to process.
    EXPECT_NE(MessageOf([&] {
                  (void)synth.ApplyEnvelope({}, Envelope{.sustain = 2.0f});
              }).find("envelope sustain must be 0..1"),
              std::string::npos);
    EXPECT_NE(MessageOf([&] { (void)synth.LowPass({}, 0.0f); }).find("cutoff"), std::string::npos);
    EXPECT_NE(MessageOf([] { Synth tooSlow(100); }).find("sample rate"), std::string::npos);
    EXPECT_NE(MessageOf([] { platform::AudioClip clip("c", 0, {}); }).find("audio clip 'c'"),
              std::string::npos);
    // Clips keep samples in range.
    const platform::AudioClip loud("loud", 8000, {2.0f, -3.0f, NAN, 0.5f});
    EXPECT_EQ(loud.Samples(), (std::vector<float>{1.0f, -1.0f, 0.0f, 0.5f}));
}

TEST(AudioSynth, ALazyClipMakesItsSamplesOnceWhenFirstNeeded) {
    const Synth synth(8000);
    for (const bool prepared : {false, true}) {
        SCOPED_TRACE(prepared ? "made on another thread" : "made on first use");
        // Declared before the clip, and so destroyed after it: the recipe holds a reference to
        // this counter for as long as the clip lives.
        int made = 0;
        // Too short: padded with silence to the length asked for; out of range: clamped.
        const auto clip = synth.LazyClip("loop", 0.5f, [&] {
            ++made;
            return Samples{0.25f, 3.0f, -0.5f};
        });
        EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
        EXPECT_EQ(clip->SampleCount(), 4000u);
        EXPECT_EQ(made, 0) << "its length costs nothing";
        EXPECT_FALSE(clip->Ready());
        // Nothing is checked between this and the call to Samples, because how far another thread
        // has got by then is a matter of timing. Samples has to return the finished result either
        // way.
        if (prepared) {
            clip->Prepare();
        }
        const Samples& samples = clip->Samples();
        EXPECT_TRUE(clip->Ready());
        ASSERT_EQ(samples.size(), 4000u);
        EXPECT_FLOAT_EQ(samples[0], 0.25f);
        EXPECT_FLOAT_EQ(samples[1], 1.0f);
        EXPECT_FLOAT_EQ(samples[2], -0.5f);
        EXPECT_FLOAT_EQ(samples[3999], 0.0f);
        EXPECT_FLOAT_EQ(clip->Peak(), 1.0f);
        clip->Prepare();
        // The same address shows that the samples were neither made again nor moved, so a
        // reference taken earlier stays good after another Prepare.
        EXPECT_EQ(&clip->Samples(), &samples);
        EXPECT_EQ(made, 1);
    }
}

TEST(AudioSynth, AClipOfTheLengthItsRecipeMakesIsMadeWhenItsLengthIsAskedFor) {
    const Synth synth(8000);
    int made = 0;
    const auto clip = synth.LazyClip("shot", [&] {
        ++made;
        return Samples(1200, 2.0f);
    });
    EXPECT_EQ(made, 0);
    // No length was given, so the clip has to run its recipe to know it: 1200 samples / 8000 =
    // 0.15 s. Later questions use the same result.
    EXPECT_FLOAT_EQ(clip->Length(), 0.15f);  // as a player starting it needs to know
    EXPECT_EQ(made, 1);
    EXPECT_EQ(clip->SampleCount(), 1200u);
    EXPECT_FLOAT_EQ(clip->Samples().back(), 1.0f);  // kept in range
    EXPECT_EQ(made, 1);
    // The ready-made ones are made so too, and still refuse what they cannot make at once.
    const auto burst = synth.NoiseBurst("burst", 0.2f);
    EXPECT_FALSE(burst->Ready());
    EXPECT_EQ(burst->SampleCount(), 1600u);
    // Only the call that creates the clip is made here, so the bad argument has to be found at
    // once and not when the samples are first needed.
    EXPECT_NE(MessageOf([&] { (void)synth.Chirp("c", 500.0f, -1.0f, 0.3f); }).find("end frequency"),
              std::string::npos);
    EXPECT_NE(MessageOf([&] { (void)synth.NoiseBurst("n", -0.1f); }).find("length must be"),
              std::string::npos);
}

TEST(AudioSynth, ALazyClipWhoseRecipeFailsThrowsWhereItsSamplesAreAskedFor) {
    const Synth synth(8000);
    int tries = 0;
    const auto clip = synth.LazyClip("broken", 1.0f, [&]() -> Samples {
        ++tries;
        throw std::invalid_argument("no such note");
    });
    // Stands outside MessageOf, so an exception thrown here would fail the test: a failing recipe
    // may report itself only where the samples are asked for.
    clip->Prepare();
    EXPECT_EQ(MessageOf([&] { (void)clip->Samples(); }), "no such note");
    EXPECT_EQ(MessageOf([&] { (void)clip->Samples(); }), "no such note");
    EXPECT_FALSE(clip->Ready());
    // Prepare and two calls to Samples lead to two runs of the recipe, not three, and each call to
    // Samples reports the failure.
    EXPECT_EQ(tries, 2);
    EXPECT_NE(MessageOf([] { (void)platform::AudioClip("empty", 8000, 10, nullptr); }),
              "(no error)");
}
