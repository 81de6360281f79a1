/*
 * Runs particle effects in frames of 1/64 s and counts what they emit, how long it lives and where
 * it goes, with shorter checks of lines and spot lights. Emission comes by two routes: Play starts
 * a cycle whose rate and bursts are worked off as frames pass, while Emit makes particles at once
 * without starting a cycle. Many expectations name the exact frame in which something happens, so
 * they depend on the frame length as well as on the settings. Two tests build engines of their
 * own, to compare runs by seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/effects/Effects.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/SpotLight.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/EngineFixture.h"

using platform::GameObject;
using platform::Handle;
using platform::Particle;
using platform::ParticleBurst;
using platform::ParticleEffect;
using platform::ParticleSettings;
using platform::SimulationSpace;
using platform::Vec3;
using platform::Vec4;
using testing_support::EngineTest;

namespace {

// A power of two, so sums of frames are exact: 32 of them make 0.5 s to the bit. Tests that expect
// a particle to die in one particular frame rely on this.
constexpr float Dt = 1.0f / 64.0f;

class EffectsTest : public EngineTest {
protected:
    ParticleEffect& MakeEffect(const ParticleSettings& settings, const char* name = "effect") {
        return scene().CreateObject(name).AddComponent<ParticleEffect>(settings);
    }
    // Rounds to the nearest whole frame, so 0.1 s would run as 6 frames, or 0.094 s. Arguments
    // such as 0.5f - Dt give exactly one frame fewer, here 31.
    void Seconds(float seconds) { Step(static_cast<int>(seconds / Dt + 0.5f), Dt); }
};

}  // namespace

TEST_F(EffectsTest, AMuzzleFlashPlaysOnceAndTheShellsEmitOne) {
    ParticleEffect& flash = MakeEffect({.duration = 0.1f,
                                        .bursts = {ParticleBurst{0.0f, 3}},
                                        .lifetimeMin = 0.05f,
                                        .lifetimeMax = 0.05f},
                                       "flash");
    ParticleEffect& shells = MakeEffect({.lifetimeMin = 0.5f, .lifetimeMax = 0.5f}, "shells");
    // Neither effect may emit before it is told to; particles made in these two idle frames would
    // show up in the totals below.
    Step(2, Dt);

    // One shot: the flash plays, one shell leaves.
    flash.Play();
    shells.Emit(1);
    EXPECT_EQ(flash.PlayCount(), 1);
    EXPECT_TRUE(flash.IsPlaying());
    // Emit does not count as playing, and its particle is there before any frame has passed.
    EXPECT_EQ(shells.PlayCount(), 0);
    EXPECT_EQ(shells.EmittedTotal(), 1);
    EXPECT_EQ(shells.ParticleCount(), 1);

    Step(1, Dt);
    EXPECT_EQ(flash.EmittedTotal(), 3);
    EXPECT_EQ(shells.EmittedTotal(), 1);
    EXPECT_FALSE(shells.IsPlaying());

    // The flash's cycle ends and its particles die out: it is done until the next shot.
    Seconds(0.125f);
    EXPECT_FALSE(flash.IsPlaying());
    EXPECT_EQ(flash.ParticleCount(), 0);
    flash.Play();
    Step(1, Dt);
    EXPECT_EQ(flash.PlayCount(), 2);
    // The total runs on across plays: three from each burst.
    EXPECT_EQ(flash.EmittedTotal(), 6);
}

TEST_F(EffectsTest, ParticlesDieAfterTheirLifetimeAndThenTheEffectFinishes) {
    ParticleEffect& effect =
        MakeEffect({.lifetimeMin = 0.5f, .lifetimeMax = 0.5f, .destroyOnFinish = true});
    int finished = 0;
    const platform::Subscription subscription = effect.Finished.Subscribe([&] { ++finished; });
    const Handle<ParticleEffect> handle(effect);

    effect.Emit(5);
    // Runs 31 frames, which leaves the particles at an age of 0.484 s. The next frame takes them
    // to exactly 0.5 s, and reaching the lifetime is enough to die.
    Seconds(0.5f - Dt);
    EXPECT_EQ(effect.ParticleCount(), 5);
    EXPECT_EQ(finished, 0);
    // The last particle dies in this frame; the object goes at its end.
    Step(1, Dt);
    EXPECT_EQ(finished, 1);
    // The effect is gone with its object from here on, so the handle is asked and the reference is
    // no longer used.
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene().Find("effect"), nullptr);
}

TEST_F(EffectsTest, LifetimesVaryWithinTheirRange) {
    ParticleEffect& effect = MakeEffect({.lifetimeMin = 0.25f, .lifetimeMax = 0.75f});
    effect.Emit(200);
    Seconds(0.25f - Dt);
    EXPECT_EQ(effect.ParticleCount(), 200);
    // After 31 frames, 0.484 s, a little over half of the 200 should remain if lifetimes are
    // spread evenly from 0.25 s to 0.75 s. The wide limits of 50 and 150 keep the test independent
    // of the exact draws.
    Seconds(0.25f);
    EXPECT_GT(effect.ParticleCount(), 50);
    EXPECT_LT(effect.ParticleCount(), 150);
    // These 17 frames bring the total to 48, exactly 0.75 s, the longest life there can be.
    Seconds(0.25f + Dt);
    EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST_F(EffectsTest, LoopingEmissionFollowsTheRateAndRepeatsTheBursts) {
    // The rate comes to 20 / 64 = 0.3125 particles a frame, so fractions have to be carried from
    // frame to frame to reach 40 in 2 s. Lifetimes of 100 s keep every particle alive, so the
    // living can be compared with the emitted.
    ParticleEffect& effect = MakeEffect({.duration = 0.5f,
                                         .looping = true,
                                         .rateOverTime = 20.0f,
                                         .bursts = {ParticleBurst{0.25f, 4}},
                                         .lifetimeMin = 100.0f,
                                         .lifetimeMax = 100.0f});
    effect.Play();
    Seconds(2.0f);
    // 20 a second for 2 s, and the burst in each of the four cycles.
    EXPECT_NEAR(static_cast<double>(effect.EmittedTotal()), 40.0 + 16.0, 1.0);
    EXPECT_TRUE(effect.IsEmitting());

    effect.Stop();
    Seconds(0.5f);
    EXPECT_NEAR(static_cast<double>(effect.EmittedTotal()), 56.0, 1.0);
    // Stopping ends the playing state at once, though the particles already out live on.
    // Stop(true) removes those as well.
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.ParticleCount(), effect.EmittedTotal());
    effect.Stop(true);
    EXPECT_EQ(effect.ParticleCount(), 0);
}

TEST_F(EffectsTest, ACycleThatDoesNotLoopEmitsForItsDurationOnly) {
    ParticleEffect& effect = MakeEffect({.duration = 0.5f,
                                         .rateOverTime = 16.0f,
                                         .bursts = {ParticleBurst{0.5f, 2}},
                                         .lifetimeMin = 0.25f,
                                         .lifetimeMax = 0.25f});
    effect.Play();
    Seconds(0.5f - Dt);
    // At 16 a second a particle is due every fourth frame: 31 frames give 7.75, of which 7 are
    // out. The 32nd frame brings the eighth, and the burst of two makes 10.
    EXPECT_EQ(effect.EmittedTotal(), 7);
    // The burst at the cycle's very end fires with its last step.
    Step(1, Dt);
    EXPECT_EQ(effect.EmittedTotal(), 10);
    EXPECT_FALSE(effect.IsEmitting());
    // Playing still, while the last particles live.
    EXPECT_TRUE(effect.IsPlaying());
    // The last particles came in the cycle's final frame and live 0.25 s, so 17 frames are enough
    // for them to die and for the effect to stop playing.
    Seconds(0.25f + Dt);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.EmittedTotal(), 10);
}

TEST_F(EffectsTest, ParticlesFlyOutAlongTheConeAndFallWithGravity) {
    ParticleEffect& straight = MakeEffect({.lifetimeMin = 10.0f,
                                           .lifetimeMax = 10.0f,
                                           .speedMin = 4.0f,
                                           .speedMax = 4.0f,
                                           .spreadAngle = 0.0f,
                                           .gravityModifier = 1.0f});
    straight.transform().SetPosition({1.0f, 2.0f, 3.0f});
    // An unrotated effect shoots along +z; the quarter turn about y points it along +x. At speed 4
    // the particle covers 2 units in half a second.
    straight.transform().SetRotation(platform::Euler(0.0f, 90.0f, 0.0f));  // facing east
    straight.Emit(1);
    Seconds(0.5f);
    const Particle& p = straight.Particles().at(0);
    EXPECT_NEAR(p.position.x, 1.0f + 2.0f, 1e-3f);
    EXPECT_NEAR(p.position.z, 3.0f, 1e-3f);
    // Semi-implicit steps fall a little further than ½gt².
    EXPECT_NEAR(p.position.y, 2.0f - 0.5f * 9.81f * 0.25f, 0.05f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);

    ParticleEffect& cone = MakeEffect({.lifetimeMin = 10.0f,
                                       .lifetimeMax = 10.0f,
                                       .speedMin = 1.0f,
                                       .speedMax = 3.0f,
                                       .spreadAngle = 30.0f});
    // No frame follows, so the velocities are read as they were at launch, before anything could
    // bend them.
    cone.Emit(300);
    float widest = 0.0f;
    for (const Particle& q : cone.Particles()) {
        const float speed = glm::length(q.velocity);
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        // Rounding can make the ratio a little larger than 1, for which acos gives NaN, so it is
        // clamped first.
        const float angle =
            std::acos(std::clamp(q.velocity.z / speed, -1.0f, 1.0f)) * platform::Rad2Deg;
        EXPECT_LE(angle, 30.0f + 1e-2f);
        widest = std::max(widest, angle);
    }
    // Shows that the cone is really filled, and that the angle is measured from the axis to the
    // edge: a 30 degree cone measured from edge to edge would reach only 15.
    EXPECT_GT(widest, 25.0f);
}

TEST_F(EffectsTest, LocalParticlesMoveWithTheEffectAndWorldOnesStayBehind) {
    const ParticleSettings still{.lifetimeMin = 10.0f,
                                 .lifetimeMax = 10.0f,
                                 .speedMin = 0.0f,
                                 .speedMax = 0.0f,
                                 .spreadAngle = 0.0f};
    // The two effects differ in nothing but their space, and their particles have no speed, so any
    // movement comes from the effect's own transform.
    ParticleSettings local = still;
    local.space = SimulationSpace::Local;
    ParticleEffect& inWorld = MakeEffect(still, "world");
    ParticleEffect& inLocal = MakeEffect(local, "local");
    inWorld.Emit(1);
    inLocal.Emit(1);
    Step(1, Dt);
    // Both particles were born at the origin before the move. Stored in local space, a particle is
    // carried along to x = 5; stored in world space, it stays at 0.
    inWorld.transform().SetPosition({5.0f, 0.0f, 0.0f});
    inLocal.transform().SetPosition({5.0f, 0.0f, 0.0f});
    Step(1, Dt);
    EXPECT_EQ(inWorld.WorldPosition(inWorld.Particles().at(0)), Vec3(0.0f));
    EXPECT_EQ(inLocal.WorldPosition(inLocal.Particles().at(0)), Vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(EffectsTest, SizeAndColourChangeOverEachParticlesLife) {
    ParticleEffect& effect = MakeEffect({.lifetimeMin = 1.0f,
                                         .lifetimeMax = 1.0f,
                                         .startSize = 2.0f,
                                         .sizeStart = 1.0f,
                                         .sizeEnd = 0.0f,
                                         .colourStart = {1.0f, 0.5f, 0.0f, 1.0f},
                                         .colourEnd = {1.0f, 0.5f, 0.0f, 0.0f}});
    effect.Emit(1);
    EXPECT_FLOAT_EQ(effect.SizeOf(effect.Particles()[0]), 2.0f);
    // Half the life has passed, so the size is 2 × 0.5 = 1 and the alpha is midway between 1 and
    // 0. The frame sums are exact, which is why the colour can be compared without a tolerance.
    Seconds(0.5f);
    const Particle& p = effect.Particles()[0];
    EXPECT_FLOAT_EQ(effect.SizeOf(p), 1.0f);
    EXPECT_EQ(effect.ColourOf(p), Vec4(1.0f, 0.5f, 0.0f, 0.5f));
}

TEST_F(EffectsTest, StoppedGameTimeHoldsEveryParticle) {
    ParticleEffect& effect = MakeEffect(
        {.looping = true, .rateOverTime = 10.0f, .lifetimeMin = 0.5f, .lifetimeMax = 0.5f});
    effect.Play();
    Seconds(0.25f);
    const auto emitted = effect.EmittedTotal();
    // A copy, taken so that the ages can be compared after more frames have run.
    const std::vector<Particle> before = effect.Particles();
    engine().time().SetTimeScale(0.0f, "test");
    // Long enough to tell: with time running, every particle would have outlived its 0.5 s and
    // about 20 more would have been emitted.
    Seconds(2.0f);
    EXPECT_EQ(effect.EmittedTotal(), emitted);
    ASSERT_EQ(effect.Particles().size(), before.size());
    EXPECT_EQ(effect.Particles()[0].age, before[0].age);
}

TEST_F(EffectsTest, TheSameSeedGivesTheSameParticles) {
    const auto run = [](std::uint64_t seed) {
        // Each run has a new engine, so nothing carries over from the fixture's engine or from the
        // run before.
        platform::EngineSettings settings;
        settings.seed = seed;
        platform::Engine engine(settings);
        auto& effect = engine.scene().CreateObject("spray").AddComponent<ParticleEffect>(
            ParticleSettings{.looping = true,
                             .rateOverTime = 50.0f,
                             .lifetimeMin = 0.5f,
                             .lifetimeMax = 1.0f,
                             .speedMin = 1.0f,
                             .speedMax = 5.0f,
                             .spreadAngle = 60.0f,
                             .gravityModifier = 0.5f});
        effect.Play();
        for (int i = 0; i < 40; ++i) {
            engine.Frame(Dt);
        }
        // Positions and lifetimes are compared as exact floats, so even a change in the order in
        // which random numbers are drawn for a particle would show between two runs that should
        // match.
        std::vector<float> out;
        for (const Particle& p : effect.Particles()) {
            out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.lifetime});
        }
        return out;
    };
    const std::vector<float> first = run(9);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, run(9));
    EXPECT_NE(first, run(10));
}

TEST_F(EffectsTest, CapsAndBadSettingsAreKeptToWithWarnings) {
    ParticleEffect& effect = MakeEffect(
        {.maxParticles = 10, .lifetimeMin = 1.0f, .lifetimeMax = 1.0f, .spreadAngle = 270.0f});
    EXPECT_TRUE(engine().log().Contains(
        "ParticleEffect on 'effect': spreadAngle must be 0..180, got 270; using 180"));
    effect.Emit(25);
    EXPECT_EQ(effect.ParticleCount(), 10);
    // Particles refused by the cap are not counted as emitted.
    EXPECT_EQ(effect.EmittedTotal(), 10);
    effect.Emit(-3);
    EXPECT_TRUE(
        engine().log().Contains("ParticleEffect on 'effect': Emit count must be >= 0, got -3"));

    ParticleSettings odd;
    odd.duration = 0.0f;
    odd.lifetimeMin = 2.0f;
    odd.lifetimeMax = 1.0f;
    // Bad values are replaced, not refused: a duration of 0 becomes 0.01, and a longest lifetime
    // below the shortest is raised to it, here from 1 to 2.
    effect.SetSettings(odd);
    EXPECT_FLOAT_EQ(effect.Settings().duration, 0.01f);
    EXPECT_FLOAT_EQ(effect.Settings().lifetimeMax, 2.0f);
}

TEST_F(EffectsTest, AnInactiveEffectIsHeldAndPlayOnCreateStartsItWhenCreated) {
    const platform::Template impact("Impact", [](GameObject& root) {
        root.AddComponent<ParticleEffect>(ParticleSettings{.playOnCreate = true,
                                                           .bursts = {ParticleBurst{0.0f, 6}},
                                                           .lifetimeMin = 0.5f,
                                                           .lifetimeMax = 0.5f});
    });
    GameObject& object = scene().Clone(impact);
    auto& effect = *object.GetComponent<ParticleEffect>();
    // The play is already counted before the first frame, but the burst at time 0 comes out only
    // when a frame is stepped.
    EXPECT_EQ(effect.PlayCount(), 1);
    Step(1, Dt);
    EXPECT_EQ(effect.ParticleCount(), 6);
    object.SetActive(false);
    // Twice the particles' lifetime passes, yet all six remain, so an inactive effect neither ages
    // its particles nor drops them, and the engine's total still includes them.
    Seconds(1.0f);
    EXPECT_EQ(effect.ParticleCount(), 6);
    EXPECT_EQ(engine().effects().ParticleCount(), 6);
    scene().Destroy(object);
    Step(1, Dt);
    EXPECT_TRUE(engine().effects().ParticleEffects().empty());
}

TEST_F(EffectsTest, LineWidthsAndSpotAnglesAreWhatTheStreakSets) {
    GameObject& streak = scene().CreateObject("streak");
    auto& line = streak.AddComponent<platform::LineRenderer>();
    auto& light = streak.AddComponent<platform::SpotLight>();
    line.SetPositions({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f}});
    line.SetStartWidth(2.0f);
    line.SetEndWidth(1.0f);
    light.SetSpotAngle(2.0f * 3.0f);
    // The argument is a fraction of the line, not a distance: 0.5 gives the middle of the four
    // units, (2 + 1) / 2 = 1.5. Values beyond 1 give the width at the end.
    EXPECT_FLOAT_EQ(line.WidthAt(0.5f), 1.5f);
    EXPECT_FLOAT_EQ(line.WidthAt(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(light.SpotAngle(), 6.0f);

    // A point index out of range and a negative width are refused and leave the old values, while
    // a spot angle that is too wide is cut to the limit of 179.
    line.SetPosition(5, {1.0f, 1.0f, 1.0f});
    line.SetStartWidth(-1.0f);
    light.SetSpotAngle(400.0f);
    EXPECT_FLOAT_EQ(line.StartWidth(), 2.0f);
    EXPECT_FLOAT_EQ(light.SpotAngle(), 179.0f);
    EXPECT_TRUE(
        engine().log().Contains("LineRenderer on 'streak': point 5 is outside the 2 points"));
    EXPECT_TRUE(engine().log().Contains(
        "SpotLight on 'streak': spot angle must be 1..179, got 400; using 179"));
}

// An effect with its own random source varies its particles as any other, the same for the same
// seed, and leaves the run's random sequence where it was.
TEST_F(EffectsTest, AnEffectWithItsOwnRandomSourceLeavesTheRunsSequenceAlone) {
    const auto run = [](bool own) {
        platform::EngineSettings settings;
        settings.seed = 5;
        platform::Engine engine(settings);
        auto& effect =
            engine.scene().CreateObject("burst").AddComponent<ParticleEffect>(ParticleSettings{
                .lifetimeMin = 0.5f, .lifetimeMax = 1.0f, .spreadAngle = 180.0f, .ownRandom = own});
        effect.Emit(12);
        std::vector<float> lifetimes;
        for (const Particle& p : effect.Particles()) {
            lifetimes.push_back(p.lifetime);
        }
        // The next number of the scene's random source tells whether emitting drew from it, since
        // any draw would have moved the sequence on.
        return std::pair{lifetimes, engine.scene().random().NextU32()};
    };
    const auto [shared, nextShared] = run(false);
    const auto [own, nextOwn] = run(true);
    EXPECT_EQ(own, run(true).first);
    // Looks for two neighbours that differ; reaching the end would mean that all twelve lifetimes
    // are the same.
    EXPECT_NE(std::adjacent_find(own.begin(), own.end(), std::not_equal_to<>()), own.end())
        << "lifetimes vary";
    platform::EngineSettings settings;
    settings.seed = 5;
    // The reference value is the first number from a new engine with the same seed in which
    // nothing was emitted.
    const std::uint32_t untouched = platform::Engine(settings).scene().random().NextU32();
    EXPECT_EQ(nextOwn, untouched);
    EXPECT_NE(nextShared, untouched);
}
