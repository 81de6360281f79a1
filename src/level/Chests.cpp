#include "level/Chests.h"

#include "level/LevelReading.h"

namespace level {

ChestsData ReadChests(const JsonReader& reader, const Places& places) {
    Members m(reader);
    ChestsData chests;
    ForEach(m.At("places"), 0, AnySize, [&](const JsonReader& at) {
        chests.places.push_back(ReadVec2(at));
        places.Check(at, chests.places.back());
    });
    chests.spawnTime = Float(m.At("spawnTime"), 0.01, 1.0e6);
    m.Done();
    return chests;
}

}  // namespace level
