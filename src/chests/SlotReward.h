#pragma once

// What one slot of the chest wheel gives, as set in the scene. A slot with gems gives only its
// gems; otherwise it gives its money.
struct SlotReward {
    int MoneyAmount = 0;  // coins, >= 0
    int GemsAmount = 0;   // gems, >= 0
};
