/*
 * Guards a gun's upgrade index and prices the step to the next level.
 */
#include "ui/windows/GunData.h"

const char* GunStateName(GunState state) {
    switch (state) {
        case GunState::Opened:
            return "Opened";
        case GunState::Selected:
            return "Selected";
        case GunState::Sellable:
            return "Sellable";
        case GunState::Locked:
            return "Locked";
    }
    return "Locked";
}

void GunData::SetIndexUpgrade(int index) {
    if (index >= 0 && index < static_cast<int>(CostLevelUpgrade.size())) {
        _indexUpgrade = index;
    }
}

// With costs {0, 100, 250}, index 1 gives 250 and index 2, the last, gives NoPrice without reading
// past the table.
int GunData::CostUpgrade() const {
    return IsMaxUpgrade() ? NoPrice : CostLevelUpgrade[static_cast<std::size_t>(_indexUpgrade) + 1];
}
