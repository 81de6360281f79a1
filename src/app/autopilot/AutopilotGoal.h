#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autopilot/AutopilotView.h"

namespace app {

// What a goal asks the autopilot's hands to do until the next decision tick.
struct AutopilotOrder {
    std::optional<platform::Vec3> walkTo;  // on the ground; none stands still
    float arrival = 0.5f;                  // units from walkTo that count as there
    std::string click;                     // a UI element to tap, by name; empty for none
};

// The autopilot's memory between ticks that more than one goal reads.
struct AutopilotMemory {
    // where the figure has been heading, flat and of length 1 (or 0)
    platform::Vec3 heading{0.0f};
    double stillSince = 0.0;  // seconds of the run since the figure last moved while walking
    bool walking = false;     // it was told to walk on the last tick
};

// One thing the autopilot may want to do. Each decision tick it asks every goal for its
// Priority and follows the Order of the highest above 0 (the first on a tie).
class AutopilotGoal {
public:
    virtual ~AutopilotGoal() = default;

    [[nodiscard]] virtual const char* Name() const = 0;
    // 0: not now. The standard goals use 10 (patrol) to 100 (getting unstuck).
    [[nodiscard]] virtual float Priority(const AutopilotView& view,
                                         const AutopilotMemory& memory) = 0;
    [[nodiscard]] virtual AutopilotOrder Order(const AutopilotView& view,
                                               const AutopilotMemory& memory) = 0;
};

// The goals of the game as it stands, from the most urgent (an advertisement on screen, 120,
// before all):
//   get unstuck 100, retreat when hurt 90, bank a full stack 80, deliver ammunition 70,
//   build a field 60, fetch ammunition 50, collect loot 40, fight 30, patrol 10;
//   and the ones that take the game forward (AutopilotProgress.h) and open the chests
//   (AutopilotChest.h) in between.
// `seed` makes the unstuck detours the same for the same run.
[[nodiscard]] std::vector<std::unique_ptr<AutopilotGoal>> StandardGoals(std::uint64_t seed);

}  // namespace app

// Adding a goal for a new feature (a shop window, a mine, a hostage):
//
// 1. Teach LookAround (AutopilotView.cpp) to see what a player sees of the feature: the
//    position of its field, the text of its label, a window's buttons. Read components and
//    object names, never builder internals, and never change anything.
// 2. Derive from AutopilotGoal in a file of its own (AutopilotShop.{h,cpp}, say). Priority
//    returns 0 unless the goal applies now; pick a number between the standard goals' that
//    says what it must win over (a shop beats collecting loot but not retreating: 45).
//    Order names where to walk, or a UI element to tap by its name: the tap goes through the
//    same hit test a finger meets, so a hidden or covered button is not pressed.
// 3. Append it in StandardGoals. Goals keep their own state between ticks (a target they have
//    committed to) so that two goals of near priority do not take turns every tick.
