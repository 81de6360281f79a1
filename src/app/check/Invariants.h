#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "level/Ground.h"
#include "platform/core/Object.h"

class PlayerData;

namespace platform {
class Component;
class Engine;
class GameObject;
}  // namespace platform

namespace app {

// One invariant found broken after a frame: its name, what it was broken for (an actor's name,
// a window; empty for the whole game) and the values that break it.
struct InvariantBreak {
    std::string invariant;
    std::string subject;
    std::string values;
};

// Checks, after every frame, what must hold however the game is played, reading the game's state
// as the dump does:
// - "coin ledger": start + banked + rewarded - spent = the wallet's coins;
// - "banknotes": every banknote that leaves the scene was banked, once, for its value;
// - "gem ledger": each mine's gems made = delivered + in the stock + in the air, each gem in one
//   place, and the wallet's gems = start + mined + rewarded - spent;
// - "loot factory": its count is the factory-made loot alive, and within its maximum;
// - "single objects": one of each of the game's single objects;
// - "actors in the world": no figure, monster, boss or lying loot below the ground or outside
//   the world's walls;
// - "health": every fighter's between 0 and its total;
// - "stacks": no stack (the figure's, a turret's) holds more than its capacity, or another kind;
// - "time scale": finite, 0 to 1, and 0 only while a window is open or an advertisement holds it;
// - "windows": no window shown (or on top) once its close has finished.
// A break is written to the game's log as an error naming the invariant, the frame and the values
// when it begins; one that goes on is not written again until it has mended.
class InvariantChecker {
public:
    // `world`: the ground inside the outer walls.
    InvariantChecker(platform::Engine& engine, level::GroundRect world);

    // After a frame: checks every invariant and logs the breaks that began in it; returns every
    // break found, new or not.
    std::vector<InvariantBreak> Check();

    // Breaks written to the log in the run.
    [[nodiscard]] std::size_t Reported() const { return reported_; }
    // Frames checked.
    [[nodiscard]] std::uint64_t Checked() const { return checked_; }

    // Most log lines of one invariant in a run; a game that breaks it that often says no more.
    static constexpr int MaxReportsPerInvariant = 20;

private:
    // The scene's live components by their type, taken once a frame, so that the checks do not
    // each walk the whole scene.
    class Census {
    public:
        void Take(const platform::GameObject* const* objects, std::size_t count);
        // Those of type T (or derived from it), in the order they were made.
        template <class T>
        [[nodiscard]] std::vector<T*> Of(bool includeInactive = false) const;
        // Those not on their way out: a single object's copy that a reloaded level brings is
        // marked for destruction as it is made.
        template <class T>
        [[nodiscard]] std::size_t Staying() const;

    private:
        // by the address of the type's information: one per type in the program, and cheap to
        // hash, where its name is not
        std::unordered_map<const std::type_info*, std::vector<platform::Component*>> byType_;
        std::vector<const std::type_info*> order_;  // the types in the order first met
    };
    struct Tracked {
        platform::Handle<platform::GameObject> object;
        const platform::GameObject* address = nullptr;
        int value = 0;
    };
    void Restart(PlayerData* data);
    void CheckCoins(const PlayerData& data, std::vector<InvariantBreak>& breaks);
    void CheckGems(const PlayerData& data, std::vector<InvariantBreak>& breaks);
    void CheckFactory(std::vector<InvariantBreak>& breaks);
    void CheckSingles(std::vector<InvariantBreak>& breaks);
    void CheckActors(std::vector<InvariantBreak>& breaks);
    void CheckBodies(std::vector<InvariantBreak>& breaks);
    void CheckTimeScale(std::vector<InvariantBreak>& breaks);
    void CheckWindows(std::vector<InvariantBreak>& breaks);
    void Report(const std::vector<InvariantBreak>& breaks);

    platform::Engine& engine_;
    level::GroundRect world_;
    Census census_;
    platform::Handle<PlayerData> data_;  // the level being checked; a new one is a restart
    // banknotes alive, and the value of those that left the scene since the level started
    std::vector<Tracked> banknotes_;
    std::unordered_set<const platform::GameObject*> banknoteSet_;
    long long banknotesGone_ = 0;

    std::map<std::string, bool> broken_;  // invariant and subject: broken after the last frame
    std::map<std::string, int> reports_;  // per invariant
    std::size_t reported_ = 0;
    std::uint64_t checked_ = 0;
};

}  // namespace app
