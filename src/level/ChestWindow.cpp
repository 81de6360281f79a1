#include "level/ChestWindow.h"

#include "level/LevelReading.h"

namespace level {

ChestWindowData ReadChestWindow(const JsonReader& reader) {
    Members m(reader);
    ChestWindowData window;
    window.baseMoney = Int(m.At("baseMoney"), 0, AnyCount);
    ForEach(m.At("slots"), 1, AnySize, [&](const JsonReader& entry) {
        Members s(entry);
        ChestSlotData slot;
        if (s.Has("coins") == s.Has("gems")) {
            entry.Fail("a slot gives either coins or gems");
        }
        slot.coins = s.Has("coins") ? Int(s.At("coins"), 0, AnyCount) : 0;
        slot.gems = s.Has("gems") ? Int(s.At("gems"), 0, AnyCount) : 0;
        s.Done();
        window.slots.push_back(slot);
    });
    m.Done();
    return window;
}

}  // namespace level
