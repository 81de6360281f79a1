/*
 * Checks when routines, which are coroutines run by the engine, start, wait, resume and end. Small
 * coroutines write text to the journal or frame numbers to a list, and the tests step the engine
 * by frames or seconds and compare what was written. A routine runs at once to its first wait and
 * then goes on in the routine step of later frames, until it ends, fails, is stopped or loses its
 * host. The last two tests cover the Coroutines helper, which keeps routines on a runner object of
 * its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/Coroutines.h"
#include "platform/engine/Engine.h"
#include "platform/routines/Routine.h"
#include "platform/scene/Component.h"
#include "support/EngineFixture.h"

using platform::Routine;
using platform::RoutineHandle;
using platform::WaitForNextFrame;
using platform::WaitForSeconds;
using platform::WaitForUnscaledSeconds;
using Scripts::Infrastructure::Coroutines;

namespace {

// Does nothing itself: a routine needs a component to belong to. Its class name shows up in the
// error line checked further down.
class Host : public platform::Component {};

// Does not end by itself, so it runs until it is stopped or its host goes. It holds references to
// the list and the clock, which have to outlive it, while the interval is copied into the
// coroutine.
Routine Ticker(std::vector<std::uint64_t>& frames, const platform::Time& time, float every) {
    for (;;) {
        co_await WaitForSeconds{every};
        frames.push_back(time.FrameCount());
    }
}

Routine Steps(std::vector<std::string>& journal) {
    journal.push_back("begin");
    co_await WaitForNextFrame{};
    journal.push_back("next frame");
    co_await WaitForSeconds{0.5f};
    journal.push_back("half a second");
}

Routine Outer(std::vector<std::string>& journal) {
    journal.push_back("outer begins");
    // Waits for the inner routine's real end, including the waits inside it, before going on.
    co_await Steps(journal);
    journal.push_back("outer ends");
}

Routine EndsAtOnce(int& count) {
    ++count;
    co_return;
}

Routine FailsAtOnce() {
    throw std::runtime_error("failed at once");
    // Not reached, but it is what makes this function a coroutine. Without it the throw would
    // leave the plain call instead of coming out at the co_await.
    co_return;
}

// Awaits `links` routines that end without waiting, then one that throws before its first wait.
Routine Chain(int links, int& count, std::vector<std::string>& journal) {
    for (int i = 0; i < links; ++i) {
        co_await EndsAtOnce(count);
    }
    journal.push_back("chain done");
    // What an awaited routine throws comes out at the co_await, so the outer one can catch it and
    // carry on with its own waits.
    try {
        co_await FailsAtOnce();
    } catch (const std::runtime_error& e) {
        journal.push_back(e.what());
    }
    co_await WaitForNextFrame{};
    journal.push_back("next frame");
}

Routine Fails() {
    // Puts the throw into a later frame, inside the engine's routine step and out of reach of the
    // code that called StartRoutine.
    co_await WaitForNextFrame{};
    throw std::runtime_error("broken");
}

Routine OneFrame(std::vector<std::uint64_t>& began, std::vector<std::uint64_t>& resumed,
                 const platform::Time& time) {
    began.push_back(time.FrameCount());
    co_await WaitForNextFrame{};
    resumed.push_back(time.FrameCount());
}

Routine StartsAnother(platform::Component& host, std::vector<std::uint64_t>& began,
                      std::vector<std::uint64_t>& resumed) {
    co_await WaitForNextFrame{};
    // Runs inside the routine step, so the new routine begins its wait while that step is still
    // going on.
    host.StartRoutine(OneFrame(began, resumed, host.scene().time()));
}

// Begins a one-frame wait in its first update, or from a routine it starts there.
class Starter : public platform::Component {
public:
    Starter(std::vector<std::uint64_t>& began, std::vector<std::uint64_t>& resumed,
            bool fromRoutine)
        : began_(began), resumed_(resumed), fromRoutine_(fromRoutine) {}

protected:
    void OnUpdate() override {
        // Sets the flag and tests its old value in one go, so the first update passes and later
        // ones return.
        if (std::exchange(started_, true)) {
            return;
        }
        if (fromRoutine_) {
            StartRoutine(StartsAnother(*this, began_, resumed_));
        } else {
            StartRoutine(OneFrame(began_, resumed_, scene().time()));
        }
    }

private:
    // These lists belong to the test, so the component has to be destroyed before they go out of
    // scope.
    std::vector<std::uint64_t>& began_;
    std::vector<std::uint64_t>& resumed_;
    bool fromRoutine_;
    bool started_ = false;
};

}  // namespace

class Routines : public testing_support::EngineTest {
protected:
    platform::GameObject& MakeHost() { return scene().CreateObject("host"); }
};

TEST_F(Routines, RunsAtOnceToItsFirstWaitThenOnLaterFrames) {
    Host& host = MakeHost().AddComponent<Host>();
    host.StartRoutine(Steps(journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"begin"}));
    Step();
    EXPECT_EQ(journal.back(), "next frame");
    // 0.45 s falls short of the half second; the further 0.1 s below brings it to 0.55 s and ends
    // the wait.
    StepSeconds(0.45f);
    EXPECT_EQ(journal.size(), 2u);
    StepSeconds(0.1f);
    EXPECT_EQ(journal.back(), "half a second");
    EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(Routines, ScaledWaitCarriesNoRemainderAcrossFrames) {
    // 0.75 s frames against a 1 s wait: each wait ends on the first frame at or past its time.
    std::vector<std::uint64_t> frames;
    Host& host = MakeHost().AddComponent<Host>();
    host.StartRoutine(Ticker(frames, engine().time(), 1.0f));
    Step(8, 0.75f);
    // The frames end at 0.75, 1.5, 2.25, 3.0 s and so on. The first wait ends at 1.5 s, and the
    // next counts a full second from there, to 2.5 s, and ends at 3.0 s. Were the remainder
    // carried over, the marks at 1, 2 and 3 s would give frames 2, 3 and 4.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{2, 4, 6, 8}));
}

TEST_F(Routines, TimedWaitEndsOnTheFrameItsSummedTimeFirstReaches) {
    // Game time sums float frame times, so 50 frames of 0.02 s fall a hair short of 1.0 s and
    // three of 0.1 s short of 0.3 s: the wait must still end on that frame, neither later nor
    // earlier. Three waits in a row, begun on frame 0 and far into a run.
    struct Case {
        float wait;
        float frameTime;
        float timeScale;
        std::uint64_t frames;  // the frames each wait lasts
    };
    // The counts hold for scaled waits: 0.1 s at 1/60 s a frame takes 6 frames, and 12 at half
    // speed. For unscaled waits they are multiplied by the time scale, which turns the 12 back
    // into 6. A wait of 0.05 s in 0.02 s frames rounds up to 3, and a wait of zero still takes one
    // frame.
    const Case cases[] = {
        {0.1f, 1.0f / 60.0f, 1.0f, 6},  {1.0f, 0.02f, 1.0f, 50},
        {0.3f, 0.1f, 1.0f, 3},          {0.5f, 1.0f / 60.0f, 1.0f, 30},
        {2.0f, 1.0f / 30.0f, 1.0f, 60}, {0.05f, 0.02f, 1.0f, 3},
        {0.25f, 0.25f, 1.0f, 1},        {0.0f, 1.0f / 60.0f, 1.0f, 1},
        {0.1f, 1.0f / 60.0f, 0.5f, 12}, {1.0f, 0.02f, 0.5f, 100},
        {0.2f, 0.02f, 2.0f, 5},
    };
    for (const bool unscaled : {false, true}) {
        for (const Case& c : cases) {
            for (const int startFrame : {0, 100000}) {
                // A new engine for each run sets the clock back to zero. The 100000 frames of
                // lead-in then move it far from there, where sums round more coarsely.
                engine_ = std::make_unique<platform::Engine>(platform::EngineSettings{});
                Step(startFrame, c.frameTime);
                engine().time().SetTimeScale(c.timeScale, "test");
                std::vector<std::uint64_t> ends;
                const std::uint64_t begin = engine().time().FrameCount();
                // The lambda captures nothing on purpose. The closure dies at the end of this
                // statement, while parameters are copied into the coroutine and last as long as it
                // does. The two references lead to objects that outlive the run.
                MakeHost().AddComponent<Host>().StartRoutine(
                    [](std::vector<std::uint64_t>& ends, const platform::Time& time, float wait,
                       bool unscaled) -> Routine {
                        for (int i = 0; i < 3; ++i) {
                            if (unscaled) {
                                co_await WaitForUnscaledSeconds{wait};
                            } else {
                                co_await WaitForSeconds{wait};
                            }
                            ends.push_back(time.FrameCount());
                        }
                    }(ends, engine().time(), c.wait, unscaled));
                // Unscaled waits ignore the time scale.
                const std::uint64_t frames =
                    unscaled && c.timeScale != 1.0f
                        ? static_cast<std::uint64_t>(static_cast<float>(c.frames) * c.timeScale)
                        : c.frames;
                // Two frames more than needed, so a wait that ends late is recorded with its frame
                // instead of being cut off.
                Step(static_cast<int>(frames * 3 + 2), c.frameTime);
                EXPECT_EQ(ends, (std::vector<std::uint64_t>{begin + frames, begin + 2 * frames,
                                                            begin + 3 * frames}))
                    << (unscaled ? "unscaled " : "scaled ") << c.wait << " s at " << c.frameTime
                    << " s frames, time scale " << c.timeScale << ", from frame " << startFrame;
            }
        }
    }
}

TEST_F(Routines, NestedRoutineRunsToItsEndInsideItsParent) {
    Host& host = MakeHost().AddComponent<Host>();
    host.StartRoutine(Outer(journal));
    StepSeconds(1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer begins", "begin", "next frame",
                                                 "half a second", "outer ends"}));
}

TEST_F(Routines, AwaitedRoutinesThatEndAtOnceHandBackWithinTheFrame) {
    // So many links would overflow the stack if each handed back by a nested resume.
    constexpr int Links = 200000;
    int count = 0;
    Host& host = MakeHost().AddComponent<Host>();
    host.StartRoutine(Chain(Links, count, journal));
    // No Step has run yet: the whole chain has to finish inside StartRoutine.
    EXPECT_EQ(count, Links);
    EXPECT_EQ(journal, (std::vector<std::string>{"chain done", "failed at once"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"chain done", "failed at once", "next frame"}));
    EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(Routines, StopsWithItsHostButNotWhenTheHostIsMerelyDisabled) {
    std::vector<std::uint64_t> frames;
    platform::GameObject& object = MakeHost();
    Host& host = object.AddComponent<Host>();
    host.StartRoutine(Ticker(frames, engine().time(), 0.1f));
    // Switches off the component alone. Deactivating the object further down is what ends the
    // routine.
    host.SetEnabled(false);
    StepSeconds(0.5f);
    EXPECT_FALSE(frames.empty());
    object.SetActive(false);
    // Counted after the deactivation, so any later tick would show. Activating the object again
    // does not bring the routine back.
    const std::size_t before = frames.size();
    object.SetActive(true);
    StepSeconds(0.5f);
    EXPECT_EQ(frames.size(), before);
    EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(Routines, StopsWhenItsHostIsDestroyed) {
    std::vector<std::uint64_t> frames;
    platform::GameObject& object = MakeHost();
    object.AddComponent<Host>().StartRoutine(Ticker(frames, engine().time(), 0.1f));
    scene().Destroy(object);
    // The frame has to run for the destruction to take effect and take the routine with it.
    Step();
    EXPECT_EQ(engine().routines().Count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefused) {
    platform::GameObject& object = MakeHost();
    Host& host = object.AddComponent<Host>();
    object.SetActive(false);
    // Calling Steps merely creates the coroutine. Since "begin" is not in the journal, its body
    // was not entered before the start was refused.
    const RoutineHandle handle = host.StartRoutine(Steps(journal));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Routines, HandleStopsTheRoutineAndStoppingTwiceIsHarmless) {
    std::vector<std::uint64_t> frames;
    Host& host = MakeHost().AddComponent<Host>();
    const RoutineHandle handle = host.StartRoutine(Ticker(frames, engine().time(), 0.1f));
    StepSeconds(0.25f);
    host.StopRoutine(handle);
    host.StopRoutine(handle);
    // An empty handle is accepted as well, so callers need not check whether they ever started
    // anything.
    host.StopRoutine({});
    const std::size_t before = frames.size();
    StepSeconds(0.5f);
    EXPECT_EQ(frames.size(), before);
}

TEST_F(Routines, ZeroTimeScaleFreezesScaledWaitsButNotUnscaledOnes) {
    Host& host = MakeHost().AddComponent<Host>();
    bool scaledDone = false;
    bool unscaledDone = false;
    host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForSeconds{0.5f};
        done = true;
    }(scaledDone));
    host.StartRoutine([](bool& done) -> Routine {
        co_await WaitForUnscaledSeconds{0.5f};
        done = true;
    }(unscaledDone));
    // Set after both routines began: the scale applies to waits already under way.
    engine().time().SetTimeScale(0.0f, "test");
    StepSeconds(1.0f);
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(unscaledDone);
    engine().time().SetTimeScale(1.0f, "test");
    // No scaled time passed during the freeze, so the full half second is still to go and 0.6 s
    // covers it.
    StepSeconds(0.6f);
    EXPECT_TRUE(scaledDone);
}

TEST_F(Routines, FailingRoutineEndsWithAnErrorLineNamingItsHost) {
    ExpectErrors();
    MakeHost().AddComponent<Host>().StartRoutine(Fails());
    // The first frame ends the wait and throws. The second shows that the failed routine is not
    // resumed and not reported again.
    Step(2);
    EXPECT_EQ(engine().routines().Count(), 0u);
    EXPECT_EQ(engine().log().Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(engine().log().Contains("Host.routine on 'host': broken"));
}

TEST_F(Routines, OneFrameWaitBegunInAFrameEndsInTheNext) {
    // Begun from an update (before the routine step) and from a routine (inside it), the wait
    // must not end in the routine step of the frame it began in.
    struct Case {
        const char* from;
        bool fromRoutine;
    };
    for (const Case c : {Case{"an update", false}, Case{"a routine", true}}) {
        std::vector<std::uint64_t> began;
        std::vector<std::uint64_t> resumed;
        platform::GameObject& object = MakeHost();
        auto& starter = object.AddComponent<Starter>(began, resumed, c.fromRoutine);
        // Three frames are just enough for the longer case: the update of the first starts a
        // routine, which starts the one-frame wait in the second, which ends in the third.
        Step(3);
        // Stops the test here if nothing began, because the next line reads began[0].
        ASSERT_EQ(began.size(), 1u) << c.from;
        EXPECT_EQ(resumed, (std::vector<std::uint64_t>{began[0] + 1})) << c.from;
        scene().Destroy(starter.gameObject());
        Step();
    }
}

TEST_F(Routines, RunnerRoutineOutlivesItsCaller) {
    std::vector<std::uint64_t> frames;
    platform::GameObject& caller = MakeHost();
    caller.AddComponent<Host>();
    // Takes no host, so destroying the caller below has nothing to stop.
    Coroutines::StartRoutine(Ticker(frames, engine().time(), 0.1f));
    scene().Destroy(caller);
    StepSeconds(0.5f);
    // Five ticks of 0.1 s would just fit into half a second, but each wait may end a little late,
    // so four are enough.
    EXPECT_GE(frames.size(), 4u);
    ASSERT_NE(Coroutines::Runner(), nullptr);
    EXPECT_EQ(Coroutines::Runner()->gameObject().name(), "[COROUTINE MANAGER]");
}

TEST_F(Routines, StopWithAnEmptyHandleMakesNoRunner) {
    Coroutines::StopRoutine({});
    // The runner object is made when there is something to run, and stopping nothing must not
    // create it.
    EXPECT_EQ(scene().Find(Coroutines::ObjectName), nullptr);
}
