#pragma once

// What every area's reader of the level file shares: members read by name, numbers within
// bounds, points, areas and pads, and the checks that span an area's entries (places inside the
// world, tables of matching length, names used once). Each failure is one InputError naming the
// file and the JSON path: "level.json: /turretFields/2/cost: must be 0 or more, not -5".

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "level/Ground.h"
#include "level/LevelLimits.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Math.h"

namespace level {

using platform::JsonReader;

inline constexpr int AnyCount = 2147483647;
inline constexpr std::size_t AnySize = static_cast<std::size_t>(-1);
inline constexpr double Far = 1.0e4;  // no coordinate of a level lies beyond this

// An object whose members are read by name; Done() refuses members nobody asked for, so a typo
// in the file is an error rather than a value silently left at its default.
class Members {
public:
    explicit Members(const JsonReader& reader);

    [[nodiscard]] JsonReader At(const std::string& key);
    [[nodiscard]] bool Has(const std::string& key);
    void Done() const;
    [[nodiscard]] const JsonReader& reader() const { return reader_; }

private:
    JsonReader reader_;
    std::set<std::string> known_;
};

// numbers
[[nodiscard]] float Float(const JsonReader& reader, double minimum, double maximum);
[[nodiscard]] int Int(const JsonReader& reader, int minimum, int maximum);
// An amount of coins, gems, hit points or damage: 0 (or `minimum`) to MaxAmount (or `maximum`).
[[nodiscard]] int Amount(const JsonReader& reader, int minimum = 0, int maximum = MaxAmount);
// A string out of `choices`.
[[nodiscard]] std::string OneOf(const JsonReader& reader, const std::vector<std::string>& choices);

// arrays
void ForEach(const JsonReader& array, std::size_t minimumSize, std::size_t maximumSize,
             const std::function<void(const JsonReader&)>& read);
[[nodiscard]] std::vector<float> Floats(const JsonReader& array, std::size_t minimumSize,
                                        std::size_t maximumSize, double minimum, double maximum);
[[nodiscard]] std::vector<int> Ints(const JsonReader& array, std::size_t minimumSize,
                                    std::size_t maximumSize, int minimum, int maximum);
// A table of prices (or other amounts up to `maximum`), 1 to MaxTableEntries long.
[[nodiscard]] std::vector<int> Amounts(const JsonReader& array, int maximum = MaxAmount);

// points and areas
[[nodiscard]] platform::Vec2 ReadVec2(const JsonReader& reader);
[[nodiscard]] platform::Vec3 ReadVec3(const JsonReader& reader);
[[nodiscard]] platform::Vec2 ReadSize(const JsonReader& reader);
// The one check of an area: it has room inside.
void CheckArea(const JsonReader& at, const GroundRect& area);
// An object {"min": [x, z], "max": [x, z]}.
[[nodiscard]] GroundRect ReadRect(const JsonReader& reader);

// Places inside the world.
class Places {
public:
    explicit Places(const GroundRect& world) : world_(world) {}

    void Check(const JsonReader& at, const platform::Vec2& point) const;
    void Check(const JsonReader& at, const platform::Vec3& point) const;
    // An area with room inside it, or one the base's walls grow by `border`.
    void Check(const JsonReader& at, const GroundRect& area, float border = 0.0f) const;
    [[nodiscard]] const GroundRect& world() const { return world_; }

private:
    GroundRect world_;
};

// A pad's centre (member `centerKey`, inside the world) and its "padSize".
[[nodiscard]] Pad ReadPad(Members& m, const Places& places, const char* centerKey = "pad");
// An object that holds a pad and nothing else.
[[nodiscard]] Pad ReadPadObject(const JsonReader& reader, const Places& places);

// A table as long as another: "must be as long as <other>".
void MatchLength(const JsonReader& table, std::size_t size, std::size_t expected,
                 const std::string& other);

// Names that must differ, across one or more lists of the file.
class Names {
public:
    // Fails when `name` was added before: "'T1' is the name of /turretFields/0 too".
    void Add(const JsonReader& at, const std::string& name);

private:
    std::map<std::string, std::string> seen_;  // name, the path of its entry
};

}  // namespace level
