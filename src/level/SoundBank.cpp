/*
 * Builds the game's sound effects and its background music from waveforms and noise, with no
 * sample data. Build fills one SoundBank with clips whose generators are handed over as lambdas
 * and run later; Get keeps that bank for the whole process. Music is the longest generator: it
 * lays bass, arpeggio and pad notes from Note into one buffer at offsets counted in beats. The
 * short effects use the 44100 Hz synth, the music its own at 22050 Hz.
 */
#include "level/SoundBank.h"

#include <string>

#include "platform/audio/Synth.h"

namespace level {

namespace {

using platform::Envelope;
using platform::NoiseColour;
using platform::Synth;
using platform::Waveform;
using Samples = Synth::Samples;

// Makes one note in a fixed order: a raw tone at the pitch of the MIDI number, then the envelope,
// then the gain. Numbers count semitones, so adding 12 raises a note by an octave.
Samples Note(const Synth& synth, Waveform wave, int midi, float seconds, const Envelope& envelope,
             float gain) {
    return Synth::Gain(
        synth.ApplyEnvelope(synth.Tone(wave, Synth::NoteHz(midi), seconds), envelope), gain);
}

constexpr float Beat = 0.5f;                        // seconds: 120 beats a minute
// 8 × 4 × 0.5 s gives 16 s. Music cuts its buffer to this length and Build declares the clip with
// it, so both must keep using the one constant.
constexpr float MusicSeconds = 8.0f * 4.0f * Beat;  // eight bars of four beats

// Sixteen bars of a calm minor loop: a bass line, a plucked arpeggio and a soft pad.
Samples Music(const Synth& synth) {
    constexpr float beat = Beat;
    // One root for each bar, as MIDI numbers; 45 is the A at 110 Hz. The loop below indexes roots
    // and chord by bar, so both need eight entries.
    const int roots[] = {45, 45, 41, 41, 43, 43, 40, 40};  // A, F, G, E
    // Semitones above the bar's root: 0, 3, 7 is a minor triad, 0, 4, 7 a major one.
    const int chord[][3] = {{0, 3, 7}, {0, 3, 7}, {0, 4, 7}, {0, 4, 7},
                            {0, 4, 7}, {0, 4, 7}, {0, 4, 7}, {0, 4, 7}};
    const float length = MusicSeconds;
    // The buffer starts at full length and silent, and each note is added at its own time. Mix
    // returns the result, so the buffer is moved in and assigned back on each call.
    Samples mix = synth.Silence(length);
    const Envelope pluck{0.005f, 0.18f, 0.0f, 0.05f};
    const Envelope bass{0.01f, 0.2f, 0.6f, 0.1f};
    const Envelope pad{0.4f, 0.5f, 0.7f, 0.6f};
    for (int bar = 0; bar < 8; ++bar) {
        const float barStart = static_cast<float>(bar) * 4.0f * beat;
        const int root = roots[bar];
        for (int b = 0; b < 4; ++b) {
            // One bass note on each beat, an octave below the root. At 0.9 of a beat it lasts 0.45
            // s and leaves a short gap before the next.
            mix = synth.Mix(std::move(mix),
                            Note(synth, Waveform::Triangle, root - 12, beat * 0.9f, bass, 0.35f),
                            barStart + static_cast<float>(b) * beat);
        }
        for (int step = 0; step < 8; ++step) {
            // Eight half-beat steps cycle through the three chord tones, and the last two jump up
            // an octave. Bar 0, with root 45, plays 57, 60, 64, 57, 60, 64, 69, 72.
            const int note = root + 12 + chord[bar][step % 3] + (step >= 6 ? 12 : 0);
            mix = synth.Mix(std::move(mix),
                            Note(synth, Waveform::Square, note, beat * 0.45f, pluck, 0.08f),
                            barStart + static_cast<float>(step) * beat * 0.5f);
        }
        for (const int interval : chord[bar]) {
            // The three chord tones sound together from the bar's start, for 1.95 s of its 2 s.
            mix = synth.Mix(
                std::move(mix),
                Note(synth, Waveform::Sine, root + 12 + interval, 4.0f * beat - 0.05f, pad, 0.06f),
                barStart);
        }
    }
    // Cut to exactly the loop's length so the seam falls on the downbeat.
    mix.resize(synth.SampleCount(length));
    // Scaling comes last because the layers overlap and their sum sets the level.
    return Synth::Normalize(std::move(mix), 0.6f);
}

SoundBank Build() {
    const Synth synth(44100);
    // A lower rate for the long loop keeps its memory small.
    const Synth music(22050);
    SoundBank bank;
    // Each sound is made when it first plays, the music only when a sound device plays it.
    bank.coinPaid = synth.LazyClip("coin paid", [synth] {
        // The lambdas capture the synth by value: they can run after Build has returned, when its
        // locals are gone.
        return synth.ApplyEnvelope(synth.Sweep(Waveform::Square, 988.0f, 1319.0f, 0.12f),
                                   {0.002f, 0.03f, 0.5f, 0.06f});
    });
    bank.gem = synth.LazyClip("gem", [synth] {
        // A fixed high tone joins the rising sweep 0.06 s after its start.
        return synth.Mix(synth.ApplyEnvelope(synth.Sweep(Waveform::Sine, 1200.0f, 2400.0f, 0.25f),
                                             {0.003f, 0.08f, 0.4f, 0.12f}),
                         synth.ApplyEnvelope(synth.Tone(Waveform::Sine, 3136.0f, 0.15f),
                                             {0.002f, 0.05f, 0.2f, 0.08f}),
                         0.06f, 0.4f);
    });
    bank.banknote = synth.LazyClip("banknote", [synth] {
        return Synth::Gain(
            synth.ApplyEnvelope(synth.LowPass(synth.Noise(NoiseColour::Pink, 0.09f, 11), 2500.0f),
                                {0.004f, 0.04f, 0.3f, 0.04f}),
            0.8f);
    });
    bank.shop = synth.LazyClip("shop", [synth] {
        // Two notes end to end, 0.1 s and then 0.22 s, the second seven semitones (a fifth)
        // higher.
        return synth.Concat(
            Note(synth, Waveform::Triangle, 84, 0.1f, {0.003f, 0.05f, 0.5f, 0.04f}, 0.8f),
            Note(synth, Waveform::Triangle, 91, 0.22f, {0.003f, 0.08f, 0.5f, 0.12f}, 0.8f));
    });
    bank.bossLeap = synth.LazyClip("boss leap", [synth] {
        // The saw falls two octaves, from 220 to 55 Hz, while muffled noise marks the start.
        return synth.Mix(
            synth.ApplyEnvelope(synth.Sweep(Waveform::Saw, 220.0f, 55.0f, 0.6f),
                                {0.01f, 0.2f, 0.5f, 0.3f}),
            synth.ApplyEnvelope(synth.LowPass(synth.Noise(NoiseColour::White, 0.3f, 5), 400.0f),
                                {0.002f, 0.1f, 0.2f, 0.15f}),
            0.0f, 0.8f);
    });
    bank.music = music.LazyClip("music", MusicSeconds, [music] { return Music(music); });
    for (int i = 0; i < 3; ++i) {
        // Three variants, named from "footstep 1", with 700, 850 and 1000 as their third argument,
        // so the steps don't all sound alike.
        bank.footsteps.push_back(synth.NoiseBurst("footstep " + std::to_string(i + 1), 0.07f,
                                                  700.0f + 150.0f * static_cast<float>(i),
                                                  static_cast<std::uint64_t>(21 + i)));
    }
    bank.pistolShot = synth.NoiseBurst("pistol shot", 0.12f, 4000.0f, 31);
    // A noise blast over a falling thump, cut short by one envelope.
    bank.shotgunShot = synth.LazyClip("shotgun shot", [synth] {
        return synth.ApplyEnvelope(
            synth.Mix(synth.LowPass(synth.Noise(NoiseColour::White, 0.25f, 32), 2500.0f),
                      synth.ApplyEnvelope(synth.Sweep(Waveform::Sine, 120.0f, 45.0f, 0.2f),
                                          {0.001f, 0.08f, 0.3f, 0.1f}),
                      0.0f, 0.9f),
            {0.001f, 0.12f, 0.1f, 0.1f});
    });
    bank.smgShot = synth.NoiseBurst("smg shot", 0.06f, 5000.0f, 33);
    bank.heal = synth.Chirp("heal", 660.0f, 990.0f, 0.15f);
    return bank;
}

}  // namespace

const SoundBank& SoundBank::Get() {
    // A function-local static: the first call builds the bank, even if several threads arrive at
    // once, and later calls return the same one.
    static const SoundBank bank = Build();
    return bank;
}

}  // namespace level
