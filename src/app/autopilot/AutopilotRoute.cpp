#include "app/autopilot/AutopilotRoute.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <queue>

namespace app {

namespace {

using platform::Vec3;
using Area = AutopilotView::Area;

constexpr float Outside = 0.05f;  // units a corner or an edge point stands off its block
constexpr float Reached = 0.35f;  // units: a way point this near is passed for the next one
constexpr float Touch = 0.45f;    // units from a pad: the figure's edge is on it
constexpr int AsideDirections = 16;
constexpr float AsideStep = 1.0f;  // units of a step aside

Area Grown(const Area& area, float by) {
    return {area.min - platform::Vec2{by}, area.max + platform::Vec2{by}};
}

// How far the point lies outside the rectangle along x and along z; 0 and 0 inside it.
platform::Vec2 Gaps(const Area& area, const Vec3& at) {
    return {std::max({area.min.x - at.x, 0.0f, at.x - area.max.x}),
            std::max({area.min.y - at.z, 0.0f, at.z - area.max.y})};
}

// How far the point is from the rectangle; 0 inside it.
float Distance(const Area& area, const Vec3& at) {
    const platform::Vec2 gaps = Gaps(area, at);
    return std::hypot(gaps.x, gaps.y);
}

// The same along the larger of the two axes: the point lies on the edge of the rectangle grown
// by this much.
float GrowthTo(const Area& area, const Vec3& at) {
    const platform::Vec2 gaps = Gaps(area, at);
    return std::max(gaps.x, gaps.y);
}

bool Inside(const Area& area, const Vec3& at) {
    return at.x > area.min.x && at.x < area.max.x && at.z > area.min.y && at.z < area.max.y;
}

// The nearest point just outside the rectangle, from a point inside it.
Vec3 WayOut(const Area& area, const Vec3& at) {
    const std::array<float, 4> gaps{at.x - area.min.x, area.max.x - at.x, at.z - area.min.y,
                                    area.max.y - at.z};
    const auto side = std::min_element(gaps.begin(), gaps.end()) - gaps.begin();
    Vec3 out = at;
    switch (side) {
        case 0:
            out.x = area.min.x - Outside;
            break;
        case 1:
            out.x = area.max.x + Outside;
            break;
        case 2:
            out.z = area.min.y - Outside;
            break;
        default:
            out.z = area.max.y + Outside;
            break;
    }
    return out;
}

bool SameBlocks(const std::vector<RouteBlock>& a, const std::vector<RouteBlock>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.solid == y.solid && x.area.min == y.area.min && x.area.max == y.area.max;
    });
}

}  // namespace

void AutopilotRoute::Prepare(const std::vector<RouteBlock>& blocks) {
    if (!corners_.empty() && SameBlocks(blocks, blocks_)) {
        return;
    }
    blocks_ = blocks;
    grown_.clear();
    for (const RouteBlock& block : blocks_) {
        grown_.push_back(Grown(block.area, Reach));
    }
    corners_.clear();
    for (const Area& area : grown_) {
        const Area out = Grown(area, Outside);
        for (const Vec3& corner :
             {Vec3{out.min.x, 0.0f, out.min.y}, Vec3{out.max.x, 0.0f, out.min.y},
              Vec3{out.max.x, 0.0f, out.max.y}, Vec3{out.min.x, 0.0f, out.max.y}}) {
            if (std::none_of(grown_.begin(), grown_.end(),
                             [&](const Area& other) { return Inside(other, corner); })) {
                corners_.push_back(corner);
            }
        }
    }
    seen_.assign(corners_.size() * corners_.size(), 0);
}

bool AutopilotRoute::Clear(const Vec3& a, const Vec3& b,
                           const std::vector<std::uint8_t>& skip) const {
    for (std::size_t i = 0; i < grown_.size(); ++i) {
        if (skip[i] == 0 && grown_[i].Crosses(a, b)) {
            return false;
        }
    }
    return true;
}

bool AutopilotRoute::CornerClear(std::size_t a, std::size_t b) {
    // Corners lie outside every block, so no block is skipped between two of them.
    std::uint8_t& known = seen_[a * corners_.size() + b];
    if (known == 0) {
        const std::vector<std::uint8_t> none(grown_.size(), 0);
        known = Clear(corners_[a], corners_[b], none) ? 1 : 2;
        seen_[b * corners_.size() + a] = known;
    }
    return known == 1;
}

AutopilotRoute::Leg AutopilotRoute::Situate(const Vec3& from, const Vec3& to,
                                            const std::vector<Area>& movers) const {
    Leg leg;
    leg.start = {from.x, 0.0f, from.z};
    leg.goal = {to.x, 0.0f, to.z};
    // A pad the figure already touches, or the goal is by, is no block; a goal by a wall is
    // taken to the wall's reach.
    leg.skip.assign(grown_.size(), 0);
    for (std::size_t i = 0; i < grown_.size(); ++i) {
        if (!blocks_[i].solid &&
            (Inside(grown_[i], leg.goal) || Distance(blocks_[i].area, leg.start) <= Touch)) {
            leg.skip[i] = 1;
        }
    }
    for (std::size_t i = 0; i < grown_.size(); ++i) {
        if (blocks_[i].solid && Inside(grown_[i], leg.goal)) {
            leg.goal = WayOut(grown_[i], leg.goal);
        }
    }
    // What moves is walked round as it stands now, unless the goal is by it.
    for (const Area& mover : movers) {
        const Area around = Grown(mover, Reach);
        if (!Inside(around, leg.goal)) {
            leg.moving.push_back(around);
        }
    }
    // Nearer a block than its reach, the first stretch only keeps from coming any nearer, so
    // the figure can walk off along it.
    leg.startSkip = leg.skip;
    for (std::size_t i = 0; i < grown_.size(); ++i) {
        if (leg.skip[i] == 0 && Inside(grown_[i], leg.start)) {
            leg.startSkip[i] = 1;
            leg.hugged.push_back(
                Grown(blocks_[i].area, GrowthTo(blocks_[i].area, leg.start) - 0.02f));
        }
    }
    for (const Area& around : leg.moving) {
        if (Inside(around, leg.start)) {
            const Area body = Grown(around, -Reach);
            leg.hugged.push_back(Grown(body, GrowthTo(body, leg.start) - 0.02f));
        }
    }
    // The corners round what moves, where nothing else stands, and the blocks' corners that
    // something moving stands on.
    for (const Area& around : leg.moving) {
        const Area out = Grown(around, Outside);
        for (const Vec3& corner :
             {Vec3{out.min.x, 0.0f, out.min.y}, Vec3{out.max.x, 0.0f, out.min.y},
              Vec3{out.max.x, 0.0f, out.max.y}, Vec3{out.min.x, 0.0f, out.max.y}}) {
            const auto holds = [&](const Area& block) { return Inside(block, corner); };
            if (std::none_of(grown_.begin(), grown_.end(), holds) &&
                std::none_of(leg.moving.begin(), leg.moving.end(), holds)) {
                leg.extra.push_back(corner);
            }
        }
    }
    leg.covered.assign(corners_.size(), 0);
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        const auto holds = [&](const Area& around) { return Inside(around, corners_[i]); };
        leg.covered[i] = std::any_of(leg.moving.begin(), leg.moving.end(), holds) ? 1 : 0;
    }
    return leg;
}

bool AutopilotRoute::ClearOfMovers(const Leg& leg, const Vec3& a, const Vec3& b) {
    return std::none_of(leg.moving.begin(), leg.moving.end(), [&](const Area& around) {
        return !Inside(around, a) && around.Crosses(a, b);
    });
}

bool AutopilotRoute::ClearFromStart(const Leg& leg, const Vec3& end) const {
    return Clear(leg.start, end, leg.startSkip) && ClearOfMovers(leg, leg.start, end) &&
           std::none_of(leg.hugged.begin(), leg.hugged.end(),
                        [&](const Area& block) { return block.Crosses(leg.start, end); });
}

Vec3 AutopilotRoute::At(const Leg& leg, std::size_t node) const {
    const std::size_t n = corners_.size();
    if (node < n) {
        return corners_[node];
    }
    if (node == n) {
        return leg.start;
    }
    return node == n + 1 ? leg.goal : leg.extra[node - n - 2];
}

bool AutopilotRoute::Edge(const Leg& leg, std::size_t a, std::size_t b) {
    const std::size_t n = corners_.size();
    if ((a < n && leg.covered[a] != 0) || (b < n && leg.covered[b] != 0)) {
        return false;
    }
    if (a == n) {
        return ClearFromStart(leg, At(leg, b));
    }
    if (!ClearOfMovers(leg, At(leg, a), At(leg, b))) {
        return false;
    }
    if (a < n && b < n) {
        return CornerClear(a, b);
    }
    // A skipped pad lies under the goal, so only the goal's own edges may cross it.
    return Clear(At(leg, a), At(leg, b), leg.skip);
}

bool AutopilotRoute::Search(const Leg& leg) {
    // Nodes: the blocks' corners, the start (n), the goal (n + 1), the corners round what moves.
    const std::size_t n = corners_.size();
    const std::size_t startNode = n;
    const std::size_t goalNode = n + 1;
    const std::size_t nodes = n + 2 + leg.extra.size();
    constexpr float Unreached = std::numeric_limits<float>::max();
    std::vector<float> cost(nodes, Unreached);
    std::vector<std::size_t> before(nodes, nodes);
    std::vector<std::uint8_t> done(nodes, 0);
    using Entry = std::pair<float, std::size_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[startNode] = 0.0f;
    open.push({GroundDistance(leg.start, leg.goal), startNode});
    while (!open.empty()) {
        const std::size_t node = open.top().second;
        open.pop();
        if (done[node] != 0) {
            continue;
        }
        done[node] = 1;
        if (node == goalNode) {
            break;
        }
        for (std::size_t next = 0; next < nodes; ++next) {
            if (done[next] != 0 || next == startNode) {
                continue;
            }
            const float through = cost[node] + GroundDistance(At(leg, node), At(leg, next));
            if (through >= cost[next] || !Edge(leg, node, next)) {
                continue;
            }
            cost[next] = through;
            before[next] = node;
            open.push({through + GroundDistance(At(leg, next), leg.goal), next});
        }
    }
    if (done[goalNode] == 0) {
        return false;
    }
    for (std::size_t node = goalNode; node != startNode; node = before[node]) {
        way_.push_back(At(leg, node));
    }
    std::reverse(way_.begin(), way_.end());
    // A corner it stands at is passed.
    while (way_.size() > 1 && GroundDistance(leg.start, way_.front()) < Reached) {
        way_.erase(way_.begin());
    }
    return true;
}

std::optional<Vec3> AutopilotRoute::StepAside(const Leg& leg) const {
    std::optional<Vec3> aside;
    for (int i = 0; i < AsideDirections; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / AsideDirections;
        const Vec3 end = leg.start + Vec3{std::cos(angle), 0.0f, std::sin(angle)} * AsideStep;
        if (ClearFromStart(leg, end) &&
            (!aside || GroundDistance(end, leg.goal) < GroundDistance(*aside, leg.goal))) {
            aside = end;
        }
    }
    return aside;
}

Vec3 AutopilotRoute::Next(const std::vector<RouteBlock>& blocks, const Vec3& from, const Vec3& to,
                          const std::vector<Area>& movers) {
    Prepare(blocks);
    way_.clear();
    const Leg leg = Situate(from, to, movers);
    if (ClearFromStart(leg, leg.goal)) {
        way_ = {leg.goal};
    } else if (!Search(leg)) {
        // Hemmed in where no corner is in sight (between a wall and a monster, say): a step
        // to the side that leads nearest the goal, or straight at it when there is none.
        const std::optional<Vec3> aside = StepAside(leg);
        way_ = aside ? std::vector<Vec3>{*aside, leg.goal} : std::vector<Vec3>{leg.goal};
    }
    return way_.front();
}

}  // namespace app
