#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
class Scene;
}

namespace app {

// What the autopilot sees of the game on one decision tick: only what a player sees on the
// screen. Positions are on the ground (y = 0); a field's price is read from its label's text.
struct AutopilotView {
    struct Area {
        platform::Vec2 min{0.0f};  // x, z
        platform::Vec2 max{0.0f};
        [[nodiscard]] bool Contains(const platform::Vec3& at, float margin = 0.0f) const;
        // Whether the segment a-b on the ground passes through the inside; running along an
        // edge or touching a corner does not count.
        [[nodiscard]] bool Crosses(const platform::Vec3& a, const platform::Vec3& b) const;
        [[nodiscard]] platform::Vec3 Center() const;
    };
    struct Field {
        std::string name;
        platform::Vec3 pad{0.0f};
        int price = -1;  // the label's number; -1 when the label shows none
    };
    struct Turret {
        std::string name;
        platform::Vec3 pad{0.0f};  // the field it stands on, where ammunition is unloaded
        int ammunition = 0;        // items piled on its storage
        int capacity = 0;
        bool outOfAmmoSign = false;
    };
    // A field that opens something: the mine, a zone. Its price is read from the label.
    struct Opener {
        platform::Vec3 pad{0.0f};
        int price = -1;
        int zone = 0;  // the zone it opens; 0 for the mine
    };
    // A button of an open shop window, as shown.
    struct ShopButton {
        std::string name;
        int price = -1;        // its price label; -1 when it shows none
        bool enabled = false;  // not greyed out
    };
    // The boss as it shows: its body, its health bar, the ring marked for its landing and the
    // glowing area round its feet.
    struct Boss {
        platform::Vec3 at{0.0f};
        int health = 0;
        int healthTotal = 0;
        bool markerShown = false;
        platform::Vec3 marker{0.0f};
        float markerRadius = 0.0f;
        float damageRadius = 0.0f;
    };
    static constexpr float ShelterMargin = 1.5f;  // units round the safe area: walls and gate

    enum class Carrying { Nothing, Money, Ammo };

    double now = 0.0;  // seconds of the run
    bool hasFigure = false;
    platform::Vec3 figure{0.0f};
    int health = 0;
    int healthTotal = 0;
    int coins = 0;  // the wallet on the HUD
    int gun = 0;    // the gun in its hands: 0 the pistol it starts with
    // A gun is shown in its hands: it is out of the base's shelter, picks up and fires.
    bool armed = false;
    Carrying carrying = Carrying::Nothing;
    int stack = 0;  // items on the figure's back
    int stackCapacity = 0;

    bool hasBase = false;
    Area base;                     // where the figure is safe
    platform::Vec3 gateIn{0.0f};   // just inside the gate
    platform::Vec3 gateOut{0.0f};  // just outside it
    bool hasAmmoPoint = false;
    platform::Vec3 ammoPoint{0.0f};

    std::vector<platform::Vec3> money;  // banknotes lying on the ground outside the base
    std::vector<platform::Vec3> monsters;
    std::vector<Area> monsterBodies;  // the ground each monster's body takes, in the same order
    std::vector<Field> fields;        // turret fields still for sale
    std::vector<Area> pads;           // every field that takes payment: stepping on one pays
    std::vector<Area> solids;         // what stands on the ground and blocks the way
    std::vector<Turret> turrets;      // the built ones

    int gems = 0;                // on the HUD
    std::optional<Opener> mine;  // the open-mine field while it is for sale
    bool mineOpen = false;       // the mine's gate is gone
    bool hasStock = false;
    platform::Vec3 stock{0.0f};            // the stock field by the mine
    Area stockPad;                         // the ground its trigger covers
    int stockGems = 0;                     // gems piled on the stock
    bool mineGlowing = false;              // the mine's glow: it is making gems
    std::vector<Opener> zoneFields;        // zones still closed
    std::vector<Area> barriers;            // standing between the zones
    std::vector<platform::Vec3> hostages;  // still waiting to be freed
    bool hasGunShop = false;
    platform::Vec3 gunShop{0.0f};
    bool hasAbilityShop = false;
    platform::Vec3 abilityShop{0.0f};
    bool windowShown = false;         // a shop window is on screen, opening or open
    std::string openWindow;           // the name of the shop window shown in full; empty for none
    std::vector<ShopButton> buttons;  // the buy buttons it shows
    std::vector<std::string> rewardButtons;  // its advertisement buttons shown, by name
    bool adShown = false;                    // an advertisement covers the screen
    bool adCloseOffered = false;             // and shows its close control

    // The chest out and its reward window.
    struct Chest {
        std::optional<platform::Vec3> at;  // the chest on the ground, until its window opens
        bool windowShown = false;          // the reward window, opening, open or closing
        bool windowOpen = false;           // shown in full and taking taps
        bool claimOffered = false;         // its buttons answer
        bool spinOffered = false;
        bool spinning = false;  // the wheel turns
    };
    Chest chest;
    std::string caption;                         // the tutorial's caption on screen; empty for none
    std::optional<platform::Vec3> tutorialMark;  // where its location mark stands, if shown
    std::optional<Boss> boss;                    // while it lives (AutopilotBoss.cpp)
    bool levelComplete = false;                  // the end-of-level screen is up

    [[nodiscard]] bool InBase(const platform::Vec3& at) const {
        return hasBase && base.Contains(at);
    }
    // In the base or in its gate, where the gun does not fire.
    [[nodiscard]] bool Sheltered(const platform::Vec3& at) const;
    [[nodiscard]] float HealthShare() const {
        return healthTotal > 0 ? static_cast<float>(health) / static_cast<float>(healthTotal)
                               : 1.0f;
    }
};

class Sight;

// Looks at the scene as a player looks at the screen.
[[nodiscard]] AutopilotView LookAround(const platform::Scene& scene, double now);
// The same, sorting what is on screen in a sight kept from one look to the next.
[[nodiscard]] AutopilotView LookAround(const platform::Scene& scene, double now, Sight& sight);

// The point on the ground under `at`.
[[nodiscard]] inline platform::Vec3 Flat(const platform::Vec3& at) {
    return {at.x, 0.0f, at.z};
}

// Flat distance on the ground.
[[nodiscard]] float GroundDistance(const platform::Vec3& a, const platform::Vec3& b);

}  // namespace app
