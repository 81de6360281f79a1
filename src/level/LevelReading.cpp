/*
 * Reads single values, arrays, points, areas and pads out of the level's JSON and refuses what is
 * out of range. The small readers build on each other: Amount on Int, the table readers on
 * ForEach, sizes and rectangles on ReadVec2. Members tracks which names a caller asked for, while
 * Places and Names hold what must be compared across entries, the world's bounds and the names
 * already used. A failed check ends in the reader's Fail, which throws, so the code after a check
 * can rely on it.
 */
#include "level/LevelReading.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "level/LevelLimits.h"
#include "platform/core/Log.h"

namespace level {

using platform::Vec2;
using platform::Vec3;

Members::Members(const JsonReader& reader) : reader_(reader) {
    // Checked up front because At, Has and Done all treat the value as an object.
    if (!reader_.IsObject()) {
        reader_.Fail("must be an object");
    }
}

JsonReader Members::At(const std::string& key) {
    known_.insert(key);
    return reader_.At(key);
}

// Marks the name as known even when it is absent, so an optional member that is present passes
// Done.
bool Members::Has(const std::string& key) {
    known_.insert(key);
    return reader_.Has(key);
}

// Call it after the last At or Has, or members still to be read are refused. It stops at the first
// unknown name.
void Members::Done() const {
    for (const auto& item : reader_.value().items()) {
        if (known_.count(item.key()) == 0) {
            reader_.At(item.key()).Fail("is not a known member");
        }
    }
}

float Float(const JsonReader& reader, double minimum, double maximum) {
    // The bounds are tested on the double; narrowing to float comes afterwards and may round the
    // value slightly.
    return static_cast<float>(reader.Number(minimum, maximum));
}

int Int(const JsonReader& reader, int minimum, int maximum) {
    const int value = reader.Integer();
    if (value < minimum || value > maximum) {
        // AnyCount is the largest int, so a value can't exceed it and only the minimum can have
        // failed. The message then leaves out the meaningless upper bound.
        if (maximum == AnyCount) {
            reader.Fail("must be " + std::to_string(minimum) + " or more, not " +
                        std::to_string(value));
        }
        reader.Fail("must be between " + std::to_string(minimum) + " and " +
                    std::to_string(maximum) + ", not " + std::to_string(value));
    }
    return value;
}

int Amount(const JsonReader& reader, int minimum, int maximum) {
    // Testing the two bounds apart makes the message name just the one that was broken: -5 gives
    // "must be 0 or more", 2000000 gives "must be at most 1000000".
    const int value = Int(reader, minimum, AnyCount);
    if (value > maximum) {
        reader.Fail("must be at most " + std::to_string(maximum) + ", not " +
                    std::to_string(value));
    }
    return value;
}

std::string OneOf(const JsonReader& reader, const std::vector<std::string>& choices) {
    const std::string value = reader.String();
    if (std::find(choices.begin(), choices.end(), value) == choices.end()) {
        std::string all;
        for (const std::string& choice : choices) {
            all += (all.empty() ? "" : ", ") + ("'" + choice + "'");
        }
        reader.Fail("must be one of " + all + ", not " + platform::Quoted(value));
    }
    return value;
}

void ForEach(const JsonReader& array, std::size_t minimumSize, std::size_t maximumSize,
             const std::function<void(const JsonReader&)>& read) {
    // The type is checked before the size, and the size before any entry is read, so an oversized
    // array costs no reading. Both limits are inclusive.
    if (!array.IsArray()) {
        array.Fail("must be an array");
    }
    if (array.Size() < minimumSize) {
        array.Fail("must hold at least " + std::to_string(minimumSize) +
                   (minimumSize == 1 ? " entry" : " entries"));
    }
    if (array.Size() > maximumSize) {
        array.Fail("must hold at most " + std::to_string(maximumSize) + " entries, not " +
                   std::to_string(array.Size()));
    }
    for (std::size_t i = 0; i < array.Size(); ++i) {
        read(array.At(i));
    }
}

std::vector<float> Floats(const JsonReader& array, std::size_t minimumSize, std::size_t maximumSize,
                          double minimum, double maximum) {
    std::vector<float> values;
    ForEach(array, minimumSize, maximumSize,
            [&](const JsonReader& v) { values.push_back(Float(v, minimum, maximum)); });
    return values;
}

std::vector<int> Ints(const JsonReader& array, std::size_t minimumSize, std::size_t maximumSize,
                      int minimum, int maximum) {
    std::vector<int> values;
    ForEach(array, minimumSize, maximumSize,
            [&](const JsonReader& v) { values.push_back(Int(v, minimum, maximum)); });
    return values;
}

std::vector<int> Amounts(const JsonReader& array, int maximum) {
    std::vector<int> values;
    // At least one entry is required, so callers may take the first or the largest without testing
    // for an empty table. An amount of 0 is allowed.
    ForEach(array, 1, MaxTableEntries,
            [&](const JsonReader& v) { values.push_back(Amount(v, 0, maximum)); });
    return values;
}

Vec2 ReadVec2(const JsonReader& reader) {
    if (!reader.IsArray() || reader.Size() != 2) {
        reader.Fail("must be a point [x, z]");
    }
    // The second number is the world's z but is stored as y, as for ground points in general.
    return {Float(reader.At(0), -Far, Far), Float(reader.At(1), -Far, Far)};
}

Vec3 ReadVec3(const JsonReader& reader) {
    if (!reader.IsArray() || reader.Size() != 3) {
        reader.Fail("must be a point [x, y, z]");
    }
    return {Float(reader.At(0), -Far, Far), Float(reader.At(1), -Far, Far),
            Float(reader.At(2), -Far, Far)};
}

// Reads the pair as a point first, so it also keeps the point's limits. A 0 on either axis is
// refused.
Vec2 ReadSize(const JsonReader& reader) {
    const Vec2 size = ReadVec2(reader);
    if (size.x <= 0.0f || size.y <= 0.0f) {
        reader.Fail("must be a size above 0 both ways");
    }
    return size;
}

void CheckArea(const JsonReader& at, const GroundRect& area) {
    // Equal edges fail too: from (0, 0) to (5, 0) there is no room inside.
    if (area.min.x >= area.max.x || area.min.y >= area.max.y) {
        at.Fail("min must lie below max on both axes");
    }
}

GroundRect ReadRect(const JsonReader& reader) {
    Members m(reader);
    GroundRect rect{ReadVec2(m.At("min")), ReadVec2(m.At("max"))};
    m.Done();
    // Errors in the corners themselves surface first, with their own paths; this one is reported
    // on the whole rectangle.
    CheckArea(reader, rect);
    return rect;
}

void Places::Check(const JsonReader& at, const Vec2& point) const {
    if (!world_.Contains(point)) {
        // Put together piece by piece: GCC 12 warns falsely on chained concatenation.
        std::string message = "(";
        message += platform::FormatNumber(point.x);
        message += ", ";
        message += platform::FormatNumber(point.y);
        message += ") lies outside the world";
        at.Fail(message);
    }
}

void Places::Check(const JsonReader& at, const Vec3& point) const {
    // Only the ground position counts; the height is not checked against the world.
    Check(at, Vec2{point.x, point.z});
}

void Places::Check(const JsonReader& at, const GroundRect& area, float border) const {
    // With a border of 2, an area ending at 249 reaches 251 and fails in a world that ends at 250.
    if (!world_.Contains(area.Grown(border))) {
        at.Fail(border > 0.0f ? "reaches beyond the world with its walls"
                              : "reaches beyond the world");
    }
}

// Works on the caller's Members, so the pad can share its object with other members such as a
// cost. The caller must call Done once it has read those.
Pad ReadPad(Members& m, const Places& places, const char* centerKey) {
    Pad pad;
    const JsonReader at = m.At(centerKey);
    pad.center = ReadVec2(at);
    places.Check(at, pad.center);
    pad.size = ReadSize(m.At("padSize"));
    return pad;
}

Pad ReadPadObject(const JsonReader& reader, const Places& places) {
    Members m(reader);
    Pad pad = ReadPad(m, places);
    m.Done();
    return pad;
}

// The table serves only to place the error; its length comes in as `size`, which the caller has
// already counted.
void MatchLength(const JsonReader& table, std::size_t size, std::size_t expected,
                 const std::string& other) {
    if (size != expected) {
        table.Fail("must be as long as " + other);
    }
}

void Names::Add(const JsonReader& at, const std::string& name) {
    const std::string& path = at.path();
    // Cuts the last step off the path, so "/turretFields/2/name" is remembered as
    // "/turretFields/2".
    const std::string entry = path.substr(0, path.rfind('/'));
    // emplace leaves an existing entry alone, so the error for a repeated name points at its first
    // use.
    const auto [it, added] = seen_.emplace(name, entry);
    if (!added) {
        at.Fail(platform::Quoted(name) + " is the name of " + it->second + " too");
    }
}

}  // namespace level
