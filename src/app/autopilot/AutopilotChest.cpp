#include "app/autopilot/AutopilotChest.h"

#include "platform/core/Random.h"

namespace app {

namespace {

constexpr float OnChest = 0.6f;        // units from the chest's middle that count as on it
constexpr float SpinShare = 1.0f / 3;  // of the openings that spin the wheel
constexpr double AdSettle = 0.5;       // seconds after an advertisement before the claim

class OpenChest : public AutopilotGoal {
public:
    explicit OpenChest(std::uint64_t seed) : random_(seed) {}

    const char* Name() const override { return "open a chest"; }

    float Priority(const AutopilotView& view, const AutopilotMemory&) override {
        const AutopilotView::Chest& chest = view.chest;
        if (chest.windowShown) {
            if (!opened_) {
                opened_ = true;
                wantSpin_ = random_.Value() < SpinShare;
                spinAsked_ = false;
            }
            if (view.adShown) {
                adSeen_ = view.now;
            }
            return 99.0f;
        }
        opened_ = false;
        if (!chest.at) {
            return 0.0f;
        }
        return GroundDistance(view.figure, *chest.at) < OnChest ? 86.0f : 52.0f;
    }

    AutopilotOrder Order(const AutopilotView& view, const AutopilotMemory&) override {
        const AutopilotView::Chest& chest = view.chest;
        if (!chest.windowShown) {
            if (GroundDistance(view.figure, *chest.at) < OnChest) {
                return {};
            }
            return {*chest.at, 0.2f, {}};
        }
        // Still while it opens, while the wheel turns and while it closes.
        if (!chest.windowOpen || chest.spinning || view.adShown) {
            return {};
        }
        if (wantSpin_ && !spinAsked_ && chest.spinOffered) {
            spinAsked_ = true;
            return {std::nullopt, 0.5f, "Chest Spin"};
        }
        // A reward may still be on its way just after the advertisement.
        if (spinAsked_ && view.now - adSeen_ < AdSettle) {
            return {};
        }
        if (chest.claimOffered) {
            return {std::nullopt, 0.5f, "Chest Claim"};
        }
        return {};
    }

private:
    platform::Random random_;
    bool opened_ = false;  // the window of this opening has been seen
    bool wantSpin_ = false;
    bool spinAsked_ = false;
    double adSeen_ = -1.0;  // seconds of the run the last advertisement was on screen
};

}  // namespace

std::unique_ptr<AutopilotGoal> ChestGoal(std::uint64_t seed) {
    return std::make_unique<OpenChest>(seed);
}

}  // namespace app
