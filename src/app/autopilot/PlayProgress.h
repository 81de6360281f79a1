#pragma once

#include <string>

namespace platform {
class Scene;
}

namespace app {

// How a played run stands, for its progress lines and its summary.
struct PlayProgress {
    int coins = 0;  // in the wallet
    int coinsBanked = 0;
    int kills = 0;
    int turrets = 0;  // built
    int health = 0;
    int healthTotal = 0;
};

[[nodiscard]] PlayProgress ReadPlayProgress(const platform::Scene& scene);
// "coins 12 (banked 40), kills 7, turrets 2, health 80/100"
[[nodiscard]] std::string Describe(const PlayProgress& progress);

}  // namespace app
