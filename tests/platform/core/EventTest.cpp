#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Event.h"
#include "support/EngineFixture.h"

using platform::Event;
using platform::Subscription;

TEST(Event, RaisingWithNoListenersDoesNothing) {
    Event<int> changed;
    changed.Raise(3);
    EXPECT_EQ(changed.ListenerCount(), 0u);
}

TEST(Event, SubscriptionEndsWithItsOwner) {
    Event<int> changed;
    std::vector<int> seen;
    {
        Subscription subscription = changed.Subscribe([&](int v) { seen.push_back(v); });
        changed.Raise(1);
    }
    changed.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST(Event, ListenerAddedDuringARaiseIsFirstCalledByTheNextRaise) {
    Event<> happened;
    std::vector<std::string> calls;
    Subscription late;
    Subscription first = happened.Subscribe([&] {
        calls.push_back("first");
        if (!late.IsConnected()) {
            late = happened.Subscribe([&] { calls.push_back("late"); });
        }
    });
    happened.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    happened.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Event, ListenerRemovedDuringARaiseIsNotCalledLaterInIt) {
    Event<> happened;
    std::vector<std::string> calls;
    std::optional<Subscription> second;
    Subscription first = happened.Subscribe([&] {
        calls.push_back("first");
        second.reset();
    });
    second = happened.Subscribe([&] { calls.push_back("second"); });
    happened.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(Event, ListenerMayDropItsOwnSubscriptionWhileCalled) {
    Event<int> changed;
    int calls = 0;
    auto own = std::make_unique<Subscription>();
    *own = changed.Subscribe([&](int) {
        ++calls;
        own.reset();
    });
    changed.Raise(0);
    changed.Raise(0);
    EXPECT_EQ(calls, 1);
}

TEST(Event, NestedRaiseReachesEveryListenerAtEachLevel) {
    Event<int> changed;
    std::vector<int> seen;
    Subscription a = changed.Subscribe([&](int v) {
        seen.push_back(v);
        if (v == 1) {
            changed.Raise(2);
        }
    });
    Subscription b = changed.Subscribe([&](int v) { seen.push_back(10 * v); });
    changed.Raise(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
}

namespace {
// A listener that keeps its subscription as a member, as every component does.
class Listener : public platform::Component {
public:
    Listener(Event<>& source, int& calls)
        : subscription_(source.Subscribe([&calls] { ++calls; })) {}

private:
    Subscription subscription_;
};
}  // namespace

class EventWithScene : public testing_support::EngineTest {};

TEST_F(EventWithScene, DestroyedComponentReceivesNoEvent) {
    // A process-wide event outlives the scene objects that listen to it.
    Event<> processWide;
    int calls = 0;
    platform::GameObject& object = scene().CreateObject("listener");
    Listener& listener = object.AddComponent<Listener>(processWide, calls);
    processWide.Raise();
    EXPECT_EQ(calls, 1);
    scene().Destroy(listener);
    Step();
    processWide.Raise();
    EXPECT_EQ(calls, 1);
    scene().Destroy(object);
    Step();
    processWide.Raise();
    EXPECT_EQ(calls, 1);
}
