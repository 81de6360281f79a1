#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/autopilot/AutopilotView.h"

namespace app {

// Something on the ground the autopilot walks round: a solid thing (a wall, a fence, a turret)
// or the pad of a field it does not mean to pay.
struct RouteBlock {
    AutopilotView::Area area;
    bool solid = true;  // a pad is left alone when the figure already stands on it
};

// The shortest way on the ground round the blocks, each grown by the figure's reach, from corner
// to corner of the grown rectangles (a visibility graph searched with A*). What it knows of the
// corners is kept while the blocks stay the same, so a decision costs little.
class AutopilotRoute {
public:
    static constexpr float Reach = 0.55f;  // units: the figure's radius and a little room

    // The next point to walk to from `from` on the way to `to`. Within a block's reach the
    // first stretch only keeps from coming nearer to it; a goal within a solid block's reach is
    // taken to its edge; a pad the figure touches or the goal is by is no block. `movers`
    // (monsters as they stand) are walked round too, but nothing of them is kept. When no way
    // is found it is a free step towards `to`, or `to` itself.
    [[nodiscard]] platform::Vec3 Next(const std::vector<RouteBlock>& blocks,
                                      const platform::Vec3& from, const platform::Vec3& to,
                                      const std::vector<AutopilotView::Area>& movers = {});

    // The whole way the last Next found, `to` at the end (for tests and tracing).
    [[nodiscard]] const std::vector<platform::Vec3>& Way() const { return way_; }

private:
    // One call's ends and what stands near them.
    struct Leg {
        platform::Vec3 start{0.0f};
        platform::Vec3 goal{0.0f};
        std::vector<std::uint8_t> skip;           // per block: no block for this leg
        std::vector<std::uint8_t> startSkip;      // the same for the start's own edges
        std::vector<AutopilotView::Area> hugged;  // what the start must come no nearer to
        std::vector<AutopilotView::Area> moving;  // what moves, grown by Reach
        std::vector<platform::Vec3> extra;        // corners round what moves
        std::vector<std::uint8_t> covered;        // per block corner: something moving on it
    };

    void Prepare(const std::vector<RouteBlock>& blocks);
    [[nodiscard]] Leg Situate(const platform::Vec3& from, const platform::Vec3& to,
                              const std::vector<AutopilotView::Area>& movers) const;
    [[nodiscard]] static bool ClearOfMovers(const Leg& leg, const platform::Vec3& a,
                                            const platform::Vec3& b);
    [[nodiscard]] bool ClearFromStart(const Leg& leg, const platform::Vec3& end) const;
    [[nodiscard]] platform::Vec3 At(const Leg& leg, std::size_t node) const;
    [[nodiscard]] bool Edge(const Leg& leg, std::size_t a, std::size_t b);
    // The shortest way into way_; false when there is none.
    bool Search(const Leg& leg);
    [[nodiscard]] std::optional<platform::Vec3> StepAside(const Leg& leg) const;
    [[nodiscard]] bool Clear(const platform::Vec3& a, const platform::Vec3& b,
                             const std::vector<std::uint8_t>& skip) const;
    [[nodiscard]] bool CornerClear(std::size_t a, std::size_t b);

    std::vector<RouteBlock> blocks_;          // as last given
    std::vector<AutopilotView::Area> grown_;  // each grown by Reach
    std::vector<platform::Vec3> corners_;     // of the grown blocks, outside every one
    std::vector<std::uint8_t> seen_;          // corner to corner: 0 not tested, 1 clear, 2 blocked
    std::vector<platform::Vec3> way_;
};

}  // namespace app
