#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace detail {
struct SlotBase {
    bool connected = true;
};
}  // namespace detail

// An owned connection to an event: it disconnects when destroyed, so a component that keeps its
// subscriptions as members can never be called after it is gone.
class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    ~Subscription() { Unsubscribe(); }

    void Unsubscribe() {
        if (slot_) {
            slot_->connected = false;
            slot_.reset();
        }
    }
    [[nodiscard]] bool IsConnected() const { return slot_ && slot_->connected; }

private:
    template <class, class...>
    friend class Event;
    explicit Subscription(std::shared_ptr<detail::SlotBase> slot) : slot_(std::move(slot)) {}
    std::shared_ptr<detail::SlotBase> slot_;
};

// A multicast callback held by `Owner`: only the owner raises it (and drops its listeners), while
// anyone may subscribe and keep the returned Subscription. Raising while raising, subscribing and
// unsubscribing inside a raise are all defined: a listener added during a raise is first called by
// the next raise, and one removed during a raise is not called again, not even later in the same
// raise.
template <class Owner, class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        if (raising_ == 0) {
            Compact();
        }
        auto slot = std::make_shared<Slot>();
        slot->listener = std::move(listener);
        slots_.push_back(slot);
        return Subscription(std::move(slot));
    }

    [[nodiscard]] std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& slot : slots_) {
            n += slot->connected ? 1 : 0;
        }
        return n;
    }

private:
    friend Owner;

    void Raise(Args... args) {
        ++raising_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Keep the slot alive for the call: the listener may drop its own subscription.
            const std::shared_ptr<Slot> slot = slots_[i];
            if (slot->connected) {
                slot->listener(args...);
            }
        }
        if (--raising_ == 0) {
            Compact();
        }
    }

    // Drops every listener; their subscriptions read as disconnected.
    void Clear() {
        for (auto& slot : slots_) {
            slot->connected = false;
        }
        if (raising_ == 0) {
            slots_.clear();
        }
    }

    struct Slot : detail::SlotBase {
        Listener listener;
    };

    void Compact() {
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->connected; });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
    int raising_ = 0;
};

}  // namespace platform
