/*
 * Stepping on asks the mine to gather, which it ignores while a gathering is under way.
 */
#include "fields/ActionFieldStock.h"

#include "fields/MineLogic.h"

void ActionFieldStock::PlayerInTrigger(PlayerData& /*player*/) {
    if (_mineLogic) {
        _mineLogic->GatherGems();
    }
}
