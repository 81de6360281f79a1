#pragma once

#include <cstdint>

// Names one request for a rewarded advertisement; 0 is none. Ids only grow during a run.
using AdRequestId = std::uint64_t;

// A window or panel that asks for rewarded advertisements and takes their rewards. The class
// that implements it is also a scene component, so the policy can tell when it is gone.
class RewardRequester {
public:
    virtual ~RewardRequester() = default;

    // Whether a reward would still do something now: a gun below its top level, an ability row
    // not at its end, the same opening of a window. Asked when the reward arrives.
    [[nodiscard]] virtual bool CanTakeReward() const = 0;
    // The player earned the reward of this requester's advertisement; called once per reward.
    virtual void TakeReward() = 0;
};
