#include "level/ChestWindow.h"

#include "level/LevelReading.h"

namespace level {

ChestWindowData ReadChestWindow(const JsonReader& reader) {
    Members m(reader);
    ChestWindowData window;
    window.baseMoney = Amount(m.At("baseMoney"));
    ForEach(m.At("slots"), 1, AnySize, [&](const JsonReader& entry) {
        Members s(entry);
        ChestSlotData slot;
        if (s.Has("coins") == s.Has("gems")) {
            entry.Fail("a slot gives either coins or gems");
        }
        slot.coins = s.Has("coins") ? Amount(s.At("coins")) : 0;
        slot.gems = s.Has("gems") ? Amount(s.At("gems")) : 0;
        s.Done();
        window.slots.push_back(slot);
    });
    m.Done();
    return window;
}

}  // namespace level
