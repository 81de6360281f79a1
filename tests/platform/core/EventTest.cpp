/*
 * Pins down who may raise an event and when a listener stops or starts being called. Tests raise
 * events through a small owner type and hold each listener by a subscription object, whose
 * lifetime decides how long the listener stays connected. Several tests change the listeners in
 * the middle of a raise, where the order of calls matters. The last one ties a subscription to a
 * scene component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "support/EngineFixture.h"

using platform::Event;
using platform::Subscription;

namespace {
// The owner of an event: the only one that may raise it.
template <class... Args>
struct Source {
    // The owner passes its own type as the first argument, which is what lets it call Raise and
    // Clear on the event.
    Event<Source, Args...> event;
    void Raise(Args... args) { event.Raise(args...); }
    void Clear() { event.Clear(); }
};

// An inaccessible member makes a requires expression false instead of stopping compilation, so the
// lack of access can be asserted. The call has no arguments and thus suits only events that take
// none.
template <class E>
concept RaisableByAnyone = requires(E& e) {
    e.Raise();
};
template <class E>
concept ClearableByAnyone = requires(E& e) {
    e.Clear();
};
}  // namespace

TEST(Event, OnlyTheOwnerRaisesOrClearsIt) {
    static_assert(!RaisableByAnyone<Event<Source<>>>);
    static_assert(!ClearableByAnyone<Event<Source<>>>);
    Source<> source;
    int calls = 0;
    Subscription subscription = source.event.Subscribe([&] { ++calls; });
    source.Raise();
    source.Clear();
    source.Raise();
    EXPECT_EQ(calls, 1);
    // Clearing cuts the listener off from the event's side while the subscription object is still
    // alive.
    EXPECT_FALSE(subscription.IsConnected());
}

TEST(Event, AssigningANewSubscriptionOverALiveOneCutsTheOldListenerOff) {
    Source<int> changed;
    std::vector<std::string> calls;
    Subscription subscription = changed.event.Subscribe([&](int) { calls.push_back("old"); });
    // The new listener is subscribed before the assignment lets go of the old one, so both are
    // connected for a moment and one must remain.
    subscription = changed.event.Subscribe([&](int) { calls.push_back("new"); });
    changed.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));
    EXPECT_EQ(changed.event.ListenerCount(), 1u);
}

TEST(Event, RaisingWithNoListenersDoesNothing) {
    Source<int> changed;
    changed.Raise(3);
    EXPECT_EQ(changed.event.ListenerCount(), 0u);
}

TEST(Event, SubscriptionEndsWithItsOwner) {
    Source<int> changed;
    std::vector<int> seen;
    {
        Subscription subscription = changed.event.Subscribe([&](int v) { seen.push_back(v); });
        changed.Raise(1);
    }
    changed.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(Event, ListenerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Source<> happened;
    std::vector<std::string> calls;
    // Declared before the listener that captures it by reference, so it exists for as long as that
    // listener may run.
    Subscription late;
    Subscription first = happened.event.Subscribe([&] {
        calls.push_back("first");
        // Without this check the second raise would subscribe again and replace the late listener
        // before its first call.
        if (!late.IsConnected()) {
            late = happened.event.Subscribe([&] { calls.push_back("late"); });
        }
    });
    happened.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    happened.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Event, ListenerRemovedDuringARaiseIsNotCalledLaterInIt) {
    Source<> happened;
    std::vector<std::string> calls;
    // Optional, so that the first listener can end this subscription early by resetting it.
    std::optional<Subscription> second;
    Subscription first = happened.event.Subscribe([&] {
        calls.push_back("first");
        second.reset();
    });
    second = happened.event.Subscribe([&] { calls.push_back("second"); });
    happened.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Event, ListenerMayDropItsOwnSubscriptionWhileCalled) {
    Source<int> changed;
    int calls = 0;
    // Held by pointer so that the listener can destroy the very subscription it is being called
    // through. The second raise then shows that it is gone.
    auto own = std::make_unique<Subscription>();
    *own = changed.event.Subscribe([&](int) {
        ++calls;
        own.reset();
    });
    changed.Raise(0);
    changed.Raise(0);
    EXPECT_EQ(calls, 1);
}

TEST(Event, NestedRaiseReachesEveryListenerAtEachLevel) {
    Source<int> changed;
    std::vector<int> seen;
    Subscription a = changed.event.Subscribe([&](int v) {
        seen.push_back(v);
        // Only the value 1 raises again, which ends the recursion after one level.
        if (v == 1) {
            changed.Raise(2);
        }
    });
    Subscription b = changed.event.Subscribe([&](int v) { seen.push_back(10 * v); });
    changed.Raise(1);
    // The first listener sees 1 and raises 2 at once. That inner raise reaches both listeners,
    // adding 2 and 20, before the outer one goes on to the second listener with 10.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

namespace {
// A listener that keeps its subscription as a member, as every component does.
class Listener : public platform::Component {
public:
    // The lambda holds the counter by reference, not the component, so the counter must outlive
    // the subscription.
    Listener(Source<>& source, int& calls)
        : subscription_(source.event.Subscribe([&calls] { ++calls; })) {}

private:
    // Ends the subscription when the component is destroyed, with no explicit call to unsubscribe.
    Subscription subscription_;
};
}  // namespace

class EventWithScene : public testing_support::EngineTest {};

TEST_F(EventWithScene, DestroyedComponentReceivesNoEvent) {
    // A process-wide event outlives the scene objects that listen to it.
    Source<> processWide;
    int calls = 0;
    platform::GameObject& object = scene().CreateObject("listener");
    Listener& listener = object.AddComponent<Listener>(processWide, calls);
    processWide.Raise();
    EXPECT_EQ(calls, 1);
    // Destroys the component alone and leaves its object in the scene. The step after it carries
    // the destruction out, and only then is the listener sure to be disconnected.
    scene().Destroy(listener);
    Step();
    processWide.Raise();
    EXPECT_EQ(calls, 1);
    scene().Destroy(object);
    Step();
    processWide.Raise();
    EXPECT_EQ(calls, 1);
}
