/*
 * Turns level JSON, from a string or a file, into a filled LevelData, and reports bad content
 * through the reader's Fail, which the code relies on not to return. ReadLevel walks the root
 * object and gives the larger sections to their own Read functions. JSON objects are wrapped in
 * Members, which records the names asked for so that Done can refuse the rest. Order matters: the
 * world's bounds are needed for the place checks, and zones and monster kinds must be read before
 * the entries that refer to them.
 */
#include "level/LevelLoader.h"

#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace level {

// Generated from data/levels/level1.json at configure time.
extern const char* const BuiltinLevelJson;

namespace {

using platform::JsonReader;
using platform::Vec2;
using platform::Vec3;

// An object whose members are read by name; Done() refuses members nobody asked for, so a typo
// in the file is an error rather than a value silently left at its default.
class Members {
public:
    // The reader is kept by value, so a temporary such as the result of m.At("wall") can be passed
    // in.
    explicit Members(const JsonReader& reader) : reader_(reader) {
        if (!reader_.IsObject()) {
            reader_.Fail("must be an object");
        }
    }

    // Asking for a name is what makes it known, so reading a new member needs no second list to be
    // kept in step.
    [[nodiscard]] JsonReader At(const std::string& key) {
        known_.insert(key);
        return reader_.At(key);
    }
    // Has marks the name as known even when the member is absent. A caller that finds it present
    // must therefore read it or refuse it, as Done will no longer complain about it.
    [[nodiscard]] bool Has(const std::string& key) {
        known_.insert(key);
        return reader_.Has(key);
    }
    // Must come after the last At or Has on this object, or members still to be read would be
    // refused. Take a turret field with "tutorialEntri": Has("tutorialEntry") is false and the
    // value stays -1, but the misspelled name is not in known_, so the failure is raised at that
    // very member.
    void Done() const {
        for (const auto& item : reader_.value().items()) {
            if (known_.count(item.key()) == 0) {
                reader_.At(item.key()).Fail("is not a known member");
            }
        }
    }
    [[nodiscard]] const JsonReader& reader() const { return reader_; }

private:
    JsonReader reader_;
    // Names asked for so far, whether or not the file has them.
    std::set<std::string> known_;
};

// The limits are compared as doubles, before the value is narrowed to float.
float Float(const JsonReader& reader, double minimum, double maximum) {
    return static_cast<float>(reader.Number(minimum, maximum));
}

// Both limits are allowed values. The result is an int within them, so callers can use it as a
// count or index without testing again.
int Int(const JsonReader& reader, int minimum, int maximum) {
    const int value = reader.Integer();
    if (value < minimum || value > maximum) {
        // The same number as AnyCount, which is declared further down; the two must stay equal. No
        // int lies above it, so the message names just the lower limit: a health of 0 gives "must
        // be 1 or more, not 0".
        if (maximum == 2147483647) {
            reader.Fail("must be " + std::to_string(minimum) + " or more, not " +
                        std::to_string(value));
        }
        reader.Fail("must be between " + std::to_string(minimum) + " and " +
                    std::to_string(maximum) + ", not " + std::to_string(value));
    }
    return value;
}

// Passed as the maximum where a value has no upper limit of its own.
constexpr int AnyCount = 2147483647;
constexpr double Far = 1.0e4;  // no coordinate of a level lies beyond this

// Type and length are checked before the first entry is read, so a list that is too short fails as
// a whole. Entries reach `read` in file order, which lets callers treat the index as a level or a
// zone number. A minimum of 0 accepts an empty array.
void ForEach(const JsonReader& array, std::size_t minimumSize,
             const std::function<void(const JsonReader&)>& read) {
    if (!array.IsArray()) {
        array.Fail("must be an array");
    }
    if (array.Size() < minimumSize) {
        array.Fail("must hold at least " + std::to_string(minimumSize) +
                   (minimumSize == 1 ? " entry" : " entries"));
    }
    for (std::size_t i = 0; i < array.Size(); ++i) {
        read(array.At(i));
    }
}

// The limits apply to each entry, and the failure is raised at the entry that breaks them.
std::vector<float> Floats(const JsonReader& array, std::size_t minimumSize, double minimum,
                          double maximum) {
    std::vector<float> values;
    ForEach(array, minimumSize,
            [&](const JsonReader& v) { values.push_back(Float(v, minimum, maximum)); });
    return values;
}

// Has no maximum parameter: entries are bounded from below alone.
std::vector<int> Ints(const JsonReader& array, std::size_t minimumSize, int minimum) {
    std::vector<int> values;
    ForEach(array, minimumSize,
            [&](const JsonReader& v) { values.push_back(Int(v, minimum, AnyCount)); });
    return values;
}

// The second number is a z coordinate although it lands in y: [3, -7] is the ground point x = 3, z
// = -7.
Vec2 ReadVec2(const JsonReader& reader) {
    if (!reader.IsArray() || reader.Size() != 2) {
        reader.Fail("must be a point [x, z]");
    }
    return {Float(reader.At(0), -Far, Far), Float(reader.At(1), -Far, Far)};
}

Vec3 ReadVec3(const JsonReader& reader) {
    if (!reader.IsArray() || reader.Size() != 3) {
        reader.Fail("must be a point [x, y, z]");
    }
    return {Float(reader.At(0), -Far, Far), Float(reader.At(1), -Far, Far),
            Float(reader.At(2), -Far, Far)};
}

// Sizes are full extents, so a zero or negative one would describe a pad without ground.
Vec2 ReadSize(const JsonReader& reader) {
    const Vec2 size = ReadVec2(reader);
    if (size.x <= 0.0f || size.y <= 0.0f) {
        reader.Fail("must be a size above 0 both ways");
    }
    return size;
}

// Done accepts nothing besides min and max here, so objects that carry more members, such as the
// world, a zone or a barrier, read their corners themselves. Equal corners are refused too: a
// rectangle from this function has a real area.
GroundRect ReadRect(const JsonReader& reader) {
    Members m(reader);
    GroundRect rect{ReadVec2(m.At("min")), ReadVec2(m.At("max"))};
    m.Done();
    if (rect.min.x >= rect.max.x || rect.min.y >= rect.max.y) {
        reader.Fail("min must lie below max on both axes");
    }
    return rect;
}

// The checks that need the whole level: every place inside the world, and names that refer to
// something that exists.
class Places {
public:
    explicit Places(const GroundRect& world) : world_(world) {}

    // Points on the edge count as inside. The caller passes the reader of the point so that the
    // failure is raised there and not at the enclosing object.
    void Check(const JsonReader& at, const Vec2& point) const {
        if (point.x < world_.min.x || point.x > world_.max.x || point.y < world_.min.y ||
            point.y > world_.max.y) {
            at.Fail("(" + platform::FormatNumber(point.x) + ", " + platform::FormatNumber(point.y) +
                    ") lies outside the world");
        }
    }
    // Height plays no part: (5, 100, 3) is checked as the ground point (5, 3).
    void Check(const JsonReader& at, const Vec3& point) const { Check(at, Vec2{point.x, point.z}); }

private:
    GroundRect world_;
};

// Works on the caller's Members because the pad's two keys sit beside others such as cost or
// window. The caller still has to call Done. The world check covers the centre, not the corners of
// the pad.
Pad ReadPad(Members& m, const Places& places, const char* centerKey = "pad") {
    Pad pad;
    const JsonReader at = m.At(centerKey);
    pad.center = ReadVec2(at);
    places.Check(at, pad.center);
    pad.size = ReadSize(m.At("padSize"));
    return pad;
}

// For an object that holds a pad and nothing else, as the mine's stock field does.
Pad ReadPadObject(const JsonReader& reader, const Places& places) {
    Members m(reader);
    Pad pad = ReadPad(m, places);
    m.Done();
    return pad;
}

WorldData ReadWorld(const JsonReader& reader) {
    Members m(reader);
    WorldData world;
    world.bounds.min = ReadVec2(m.At("min"));
    world.bounds.max = ReadVec2(m.At("max"));
    if (world.bounds.min.x >= world.bounds.max.x || world.bounds.min.y >= world.bounds.max.y) {
        reader.Fail("min must lie below max on both axes");
    }
    // The lower limits here keep the outer walls from having no height or no thickness.
    world.wallHeight = Float(m.At("wallHeight"), 0.5, 100.0);
    world.wallThickness = Float(m.At("wallThickness"), 0.1, 100.0);
    world.rock = ReadRect(m.At("rock"));
    m.Done();
    return world;
}

BaseData ReadBase(const JsonReader& reader, const Places& places) {
    Members m(reader);
    BaseData base;
    base.interior = ReadRect(m.At("interior"));
    {
        // A nested object needs a Members and a Done of its own: the outer Done sees the name
        // "wall" but not what is inside it.
        Members wall(m.At("wall"));
        base.wallThickness = Float(wall.At("thickness"), 0.1, 10.0);
        base.wallHeight = Float(wall.At("height"), 0.1, 20.0);
        base.wallSegmentLength = Float(wall.At("segmentLength"), 0.1, 100.0);
        wall.Done();
    }
    {
        Members gate(m.At("gate"));
        base.gate.openingMin = Float(gate.At("openingMin"), -Far, Far);
        // Kept in a variable so that a wrong pair is reported at openingMax. An opening from -2 to
        // 2 passes; from 2 to 2 it has no width and fails.
        const JsonReader maxAt = gate.At("openingMax");
        base.gate.openingMax = Float(maxAt, -Far, Far);
        if (base.gate.openingMax <= base.gate.openingMin) {
            maxAt.Fail("must be above openingMin");
        }
        base.gate.trigger = ReadRect(gate.At("trigger"));
        gate.Done();
    }
    base.safeArea = ReadRect(m.At("safeArea"));
    base.unsafeArea = ReadRect(m.At("unsafeArea"));
    // At least one point is required, so later code may take the first without testing for an
    // empty list.
    ForEach(m.At("basePoints"), 1, [&](const JsonReader& point) {
        base.basePoints.push_back(ReadVec2(point));
        places.Check(point, base.basePoints.back());
    });
    m.Done();
    return base;
}

FigureData ReadFigure(const JsonReader& reader, const Places& places) {
    Members m(reader);
    FigureData figure;
    const JsonReader start = m.At("start");
    figure.start = ReadVec3(start);
    places.Check(start, figure.start);
    figure.controllerRadius = Float(m.At("controllerRadius"), 0.05, 5.0);
    figure.controllerHeight = Float(m.At("controllerHeight"), 0.1, 10.0);
    figure.speed = Float(m.At("speed"), 0.0, 100.0);
    figure.rotationSpeed = Float(m.At("rotationSpeed"), 0.0, 1000.0);
    figure.attackRange = Float(m.At("attackRange"), 0.0, 1000.0);
    figure.health = Int(m.At("health"), 1, AnyCount);
    {
        Members regeneration(m.At("regeneration"));
        // The interval has to stay above zero, while the amount may be 0.
        figure.regenerationInterval = Float(regeneration.At("interval"), 0.01, 3600.0);
        figure.regenerationAmount = Int(regeneration.At("amount"), 0, AnyCount);
        regeneration.Done();
    }
    {
        Members stack(m.At("stack"));
        figure.stackCapacity = Int(stack.At("capacity"), 0, 1000);
        // This point and the camera offset skip the world check that the start position gets; they
        // are bounded by Far on each axis.
        figure.stackContainer = ReadVec3(stack.At("container"));
        figure.pickUpRadius = Float(stack.At("pickUpRadius"), 0.05, 50.0);
        stack.Done();
    }
    figure.absorbDuration = Float(m.At("absorbDuration"), 0.0, 60.0);
    {
        Members wallet(m.At("wallet"));
        figure.coins = Int(wallet.At("coins"), 0, AnyCount);
        figure.gems = Int(wallet.At("gems"), 0, AnyCount);
        wallet.Done();
    }
    {
        Members camera(m.At("camera"));
        figure.cameraOffset = ReadVec3(camera.At("offset"));
        figure.openingFlight = camera.At("openingFlight").Boolean();
        camera.Done();
    }
    m.Done();
    return figure;
}

GunsData ReadGuns(const JsonReader& reader) {
    Members m(reader);
    GunsData guns;
    {
        Members pistol(m.At("pistol"));
        guns.pistolDamage = Int(pistol.At("damage"), 0, AnyCount);
        guns.pistolReload = Float(pistol.At("reload"), 0.01, 60.0);
        // GunsData has a single bullet speed, and the file gives it under the pistol. The bullet
        // life is read from the level above, beside the three guns.
        guns.bulletSpeed = Float(pistol.At("bulletSpeed"), 0.1, 1000.0);
        pistol.Done();
    }
    {
        Members shotgun(m.At("shotgun"));
        guns.shotgunDamage = Int(shotgun.At("damage"), 0, AnyCount);
        guns.shotgunReload = Float(shotgun.At("reload"), 0.01, 60.0);
        // At least one pellet, so a shot is not empty; the upper limit bounds what a single shot
        // can ask for.
        guns.shotgunPellets = Int(shotgun.At("pellets"), 1, 64);
        guns.shotgunSpreadDegrees = Float(shotgun.At("spreadDegrees"), 0.0, 90.0);
        shotgun.Done();
    }
    {
        Members smg(m.At("smg"));
        guns.smgDamage = Int(smg.At("damage"), 0, AnyCount);
        guns.smgReload = Float(smg.At("reload"), 0.01, 60.0);
        smg.Done();
    }
    guns.bulletLife = Float(m.At("bulletLife"), 0.01, 60.0);
    m.Done();
    return guns;
}

TurretData ReadTurret(const JsonReader& reader) {
    Members m(reader);
    TurretData turret;
    // -1 is the one negative value let through, as it stands for fire without limit; -2 fails.
    turret.ammoAmount = Int(m.At("ammoAmount"), -1, AnyCount);
    turret.damage = Int(m.At("damage"), 0, AnyCount);
    turret.reload = Float(m.At("reload"), 0.01, 60.0);
    turret.turnRange = Float(m.At("turnRange"), 0.0, 1000.0);
    turret.fireRange = Float(m.At("fireRange"), 0.0, 1000.0);
    turret.storageCapacity = Int(m.At("storageCapacity"), 0, 1000);
    m.Done();
    return turret;
}

TurretFieldData ReadTurretField(const JsonReader& reader, const Places& places) {
    Members m(reader);
    TurretFieldData field;
    field.name = m.At("name").String();
    field.pad = ReadPad(m, places);
    field.cost = Int(m.At("cost"), 0, AnyCount);
    const JsonReader turret = m.At("turret");
    field.turret = ReadVec3(turret);
    places.Check(turret, field.turret);
    // Both signs are accepted, so west can be written as 270 or as -90.
    field.facingDegrees = Float(m.At("facing"), -360.0, 360.0);
    // The one optional member of a turret field. Left out, it keeps the default of -1; writing -1
    // in the file is refused, because a given entry must be 0 or more.
    if (m.Has("tutorialEntry")) {
        field.tutorialEntry = Int(m.At("tutorialEntry"), 0, 100);
    }
    m.Done();
    return field;
}

// The match is exact, including upper and lower case, so the returned string can be compared with
// the same literals later on.
std::string OneOf(const JsonReader& reader, const std::vector<std::string>& choices) {
    const std::string value = reader.String();
    if (std::find(choices.begin(), choices.end(), value) == choices.end()) {
        std::string all;
        for (const std::string& choice : choices) {
            // The separator goes before each choice but the first, giving 'GunShop',
            // 'AbilityShop'. The inner parentheses are needed: they make a std::string first,
            // where otherwise two character pointers would be added.
            all += (all.empty() ? "" : ", ") + ("'" + choice + "'");
        }
        reader.Fail("must be one of " + all + ", not " + platform::Quoted(value));
    }
    return value;
}

// Entry i of prices belongs to entry i of values, hence the equal lengths. Three values with two
// prices fail with "must be as long as values (3)".
AbilityRowData ReadAbilityRow(const JsonReader& reader) {
    Members m(reader);
    AbilityRowData row;
    row.values = Ints(m.At("values"), 1, 0);
    const JsonReader prices = m.At("prices");
    row.prices = Ints(prices, 1, 0);
    if (row.prices.size() != row.values.size()) {
        prices.Fail("must be as long as values (" + std::to_string(row.values.size()) + ")");
    }
    m.Done();
    return row;
}

ShopsData ReadShops(const JsonReader& reader, const Places& places) {
    Members m(reader);
    ShopsData shops;
    // A shop field: its pad and the window it opens.
    const auto field = [&](const JsonReader& entry, Pad& pad, std::string& window) {
        Members f(entry);
        pad = ReadPad(f, places);
        // Either field may name either window, so the file can swap the two shops.
        window = OneOf(f.At("window"), {"GunShop", "AbilityShop"});
        f.Done();
    };
    field(m.At("gunShopField"), shops.gunShopField, shops.gunShopWindow);
    field(m.At("abilityShopField"), shops.abilityShopField, shops.abilityShopWindow);
    // Positions taken so far. Together with the range of 0 to 2 this limits the shop to three
    // guns, because a fourth has to repeat a position.
    std::set<int> positions;
    ForEach(m.At("guns"), 1, [&](const JsonReader& entry) {
        Members g(entry);
        GunEntryData gun;
        gun.name = g.At("name").String();
        const JsonReader position = g.At("position");
        gun.position = Int(position, 0, 2);
        // The second part of the result is false when the position was already in the set.
        if (!positions.insert(gun.position).second) {
            position.Fail("is the position of another gun too");
        }
        gun.type = OneOf(g.At("type"), {"Rifle", "AutomaticRifle", "Shotgun"});
        gun.starts = OneOf(g.At("starts"), {"Locked", "Sellable", "Bought", "Selected"});
        gun.cost = Int(g.At("cost"), 0, AnyCount);
        gun.upgradePrices = Ints(g.At("upgradePrices"), 1, 0);
        g.Done();
        shops.guns.push_back(gun);
    });
    // The shop starts with the gun at position 0 carried, and only that one.
    const JsonReader guns = m.At("guns");
    // ForEach stored the guns in file order, so index i in the vector and in the JSON array mean
    // the same gun, and the failure is raised at the right entry.
    for (std::size_t i = 0; i < shops.guns.size(); ++i) {
        // One comparison catches both mistakes: position 0 with "Bought" gives false != true, and
        // position 1 with "Selected" gives true != false. Position 1 with "Locked" gives false on
        // both sides and passes.
        if ((shops.guns[i].starts == "Selected") != (shops.guns[i].position == 0)) {
            guns.At(i).At("starts").Fail(
                "the gun at position 0 starts Selected, and no other gun does");
        }
    }
    Members abilities(m.At("abilities"));
    shops.capacity = ReadAbilityRow(abilities.At("capacity"));
    shops.speed = ReadAbilityRow(abilities.At("speed"));
    shops.health = ReadAbilityRow(abilities.At("health"));
    abilities.Done();
    m.Done();
    return shops;
}

MineData ReadMine(const JsonReader& reader, const Places& places) {
    Members m(reader);
    MineData mine;
    mine.fence = ReadRect(m.At("fence"));
    {
        Members open(m.At("openField"));
        mine.openField = ReadPad(open, places);
        mine.openCost = Int(open.At("cost"), 0, AnyCount);
        open.Done();
    }
    const JsonReader position = m.At("position");
    mine.position = ReadVec3(position);
    places.Check(position, mine.position);
    // One entry per mine level. The first list sets the number of levels that the delays and the
    // upgrade prices are measured against.
    mine.maxCapacity = Ints(m.At("maxCapacity"), 1, 1);
    const JsonReader delays = m.At("miningDelay");
    // A delay of 0 would produce without end in one frame.
    mine.miningDelay = Floats(delays, 1, 0.01, 3600.0);
    // Both lists are indexed by level, so a shorter one would be read past its end at the highest
    // level.
    if (mine.miningDelay.size() != mine.maxCapacity.size()) {
        delays.Fail("must be as long as maxCapacity (" + std::to_string(mine.maxCapacity.size()) +
                    " levels)");
    }
    mine.absorbDuration = Float(m.At("absorbDuration"), 0.0, 60.0);
    {
        const JsonReader placesAt = m.At("stockPlaces");
        Members stock(placesAt);
        mine.stockPlaces.area.min = ReadVec2(stock.At("min"));
        const JsonReader maxAt = stock.At("max");
        mine.stockPlaces.area.max = ReadVec2(maxAt);
        // Looser than ReadRect on purpose of the comparison: equal corners pass, so an area from
        // (1, 1) to (1, 3), a single line of places, is valid.
        if (mine.stockPlaces.area.min.x > mine.stockPlaces.area.max.x ||
            mine.stockPlaces.area.min.y > mine.stockPlaces.area.max.y) {
            maxAt.Fail("must not lie below min");
        }
        mine.stockPlaces.columns = Int(stock.At("columns"), 1, 100);
        mine.stockPlaces.rows = Int(stock.At("rows"), 1, 100);
        mine.stockPlaces.height = Float(stock.At("height"), -Far, Far);
        stock.Done();
        // Both factors are at most 100, so the product stays within 10000 and cannot overflow.
        const int count = mine.stockPlaces.columns * mine.stockPlaces.rows;
        // Capacities need not rise from level to level, so the largest is searched for rather than
        // taken from the end. Dereferencing is valid because Ints required at least one entry.
        const int largest = *std::max_element(mine.maxCapacity.begin(), mine.maxCapacity.end());
        // Each stored gem needs a place. With 3 columns and 5 rows there are 15 places: capacities
        // 5, 10 and 15 pass, while 5, 10 and 20 fail.
        if (count < largest) {
            placesAt.Fail("holds " + std::to_string(count) + " places, fewer than the mine's " +
                          "largest capacity " + std::to_string(largest));
        }
    }
    mine.stockField = ReadPadObject(m.At("stockField"), places);
    {
        Members upgrade(m.At("upgradeField"));
        mine.upgradeField = ReadPad(upgrade, places);
        const JsonReader prices = upgrade.At("prices");
        mine.upgradePrices = Ints(prices, 1, 0);
        // Surplus prices are accepted, unlike surplus delays: three levels need three prices, and
        // four are fine too.
        if (mine.upgradePrices.size() < mine.maxCapacity.size()) {
            prices.Fail("must hold a price for each of the mine's " +
                        std::to_string(mine.maxCapacity.size()) + " levels");
        }
        upgrade.Done();
    }
    m.Done();
    return mine;
}

// The table is an object keyed by kind name, so the names come from the keys and no two kinds
// share one. LevelData::Monster relies on that when it returns the first match.
std::vector<MonsterKindData> ReadMonsters(const JsonReader& reader) {
    Members m(reader);
    std::vector<MonsterKindData> kinds;
    for (const auto& item : reader.value().items()) {
        // Going through At marks the key as known. Here the keys are data and not fixed names, and
        // without this the Done below would refuse each kind.
        Members k(m.At(item.key()));
        MonsterKindData kind;
        kind.name = item.key();
        kind.health = Int(k.At("health"), 1, AnyCount);
        kind.damage = Int(k.At("damage"), 0, AnyCount);
        kind.marchSpeed = Float(k.At("marchSpeed"), 0.0, 100.0);
        kind.chaseSpeed = Float(k.At("chaseSpeed"), 0.0, 100.0);
        // Like the other repeat times, the cooldown must stay above zero.
        kind.cooldown = Float(k.At("cooldown"), 0.01, 3600.0);
        kind.banknotes = Int(k.At("banknotes"), 0, 100);
        kind.size = Float(k.At("size"), 0.1, 10.0);
        k.Done();
        kinds.push_back(kind);
    }
    if (kinds.empty()) {
        reader.Fail("must name at least one monster kind");
    }
    m.Done();
    return kinds;
}

// The level has one such set, not one per kind; differences in size between kinds come from
// MonsterKindData::size.
MonsterPartsData ReadMonsterParts(const JsonReader& reader) {
    Members m(reader);
    MonsterPartsData parts;
    parts.aggroRadius = Float(m.At("aggroRadius"), 0.0, 1000.0);
    parts.attackRadius = Float(m.At("attackRadius"), 0.01, 100.0);
    parts.attackForward = Float(m.At("attackForward"), 0.0, 100.0);
    parts.attackHeight = Float(m.At("attackHeight"), 0.0, 100.0);
    parts.agentRadius = Float(m.At("agentRadius"), 0.05, 10.0);
    m.Done();
    return parts;
}

// Accepts two forms, told apart by the presence of "curve": a curve with from, to and duration, or
// a whole-number start with optional steps. isCurve records which one was read, and the fields of
// the other form keep their defaults.
SpawnLimitData ReadLimit(const JsonReader& reader) {
    Members m(reader);
    SpawnLimitData limit;
    if (m.Has("curve")) {
        // Has makes these names known, so Done would let them pass unread beside a curve. The mix
        // has to be refused here.
        if (m.Has("start") || m.Has("steps")) {
            reader.Fail("is either a curve or a start with steps, not both");
        }
        Members curve(m.At("curve"));
        limit.isCurve = true;
        limit.curveFrom = Float(curve.At("from"), 0.0, 10000.0);
        limit.curveTo = Float(curve.At("to"), 0.0, 10000.0);
        limit.curveDuration = Float(curve.At("duration"), 0.0, 1.0e6);
        curve.Done();
    } else {
        limit.start = Int(m.At("start"), 0, 10000);
        // Steps may be left out, which keeps the start value as the limit, but a list that is
        // given must not be empty.
        if (m.Has("steps")) {
            // Starts below the smallest allowed time, so a first step at 0 seconds passes the
            // comparison.
            float last = -1.0f;
            ForEach(m.At("steps"), 1, [&](const JsonReader& entry) {
                Members s(entry);
                LimitStepData step;
                const JsonReader after = s.At("after");
                step.after = Float(after, 0.0, 1.0e6);
                // Times must rise strictly: 0, 30, 60 is accepted, while 0, 30, 30 fails at the
                // third step. Whoever applies the steps can go through them in order without
                // sorting.
                if (step.after <= last) {
                    after.Fail("must come after the step before it");
                }
                last = step.after;
                step.limit = Int(s.At("limit"), 0, 10000);
                s.Done();
                limit.steps.push_back(step);
            });
        }
    }
    m.Done();
    return limit;
}

// Fills `level` in place, section by section. A new section needs its read here as well as its
// field in LevelData, since the closing Done refuses names that were not asked for.
void ReadLevel(const JsonReader& root, LevelData& level) {
    Members m(root);
    level.name = m.At("name").String();
    level.world = ReadWorld(m.At("world"));
    // Copies the bounds just read, so the world must come before the sections that hold places.
    const Places places(level.world.bounds);
    ForEach(m.At("zones"), 1, [&](const JsonReader& entry) {
        Members z(entry);
        ZoneData zone;
        zone.name = z.At("name").String();
        zone.area = {ReadVec2(z.At("min")), ReadVec2(z.At("max"))};
        // The corners stand beside the name in the same object, so the test of ReadRect is
        // repeated here.
        if (zone.area.min.x >= zone.area.max.x || zone.area.min.y >= zone.area.max.y) {
            entry.Fail("min must lie below max on both axes");
        }
        z.Done();
        level.zones.push_back(zone);
    });
    level.base = ReadBase(m.At("base"), places);
    level.figure = ReadFigure(m.At("figure"), places);
    level.guns = ReadGuns(m.At("guns"));
    level.turret = ReadTurret(m.At("turret"));
    // The list may be empty: a level without turret fields is valid.
    ForEach(m.At("turretFields"), 0, [&](const JsonReader& entry) {
        level.turretFields.push_back(ReadTurretField(entry, places));
    });
    {
        Members ammo(m.At("ammoPoint"));
        level.ammoPoint.pad = ReadPad(ammo, places);
        level.ammoPoint.takingPoint = ReadVec3(ammo.At("takingPoint"));
        level.ammoPoint.spawnRadius = Float(ammo.At("spawnRadius"), 0.0, 100.0);
        ammo.Done();
    }
    level.shops = ReadShops(m.At("shops"), places);
    level.mine = ReadMine(m.At("mine"), places);
    {
        Members money(m.At("startMoney"));
        const JsonReader center = money.At("center");
        level.startMoney.center = ReadVec3(center);
        places.Check(center, level.startMoney.center);
        level.startMoney.columns = Int(money.At("columns"), 0, 100);
        level.startMoney.rows = Int(money.At("rows"), 0, 100);
        level.startMoney.spacing = Float(money.At("spacing"), 0.0, 10.0);
        money.Done();
    }
    // Must precede the spawner groups, whose kinds are looked up in level.monsters.
    level.monsters = ReadMonsters(m.At("monsters"));
    level.monsterParts = ReadMonsterParts(m.At("monsterParts"));
    // Zones are referred to by number, counted from 1 in file order. With three zones 1, 2 and 3
    // are valid, and 0 or 4 fails, so subtracting 1 gives an index into level.zones.
    const int zoneCount = static_cast<int>(level.zones.size());
    ForEach(m.At("spawnerGroups"), 0, [&](const JsonReader& entry) {
        Members g(entry);
        SpawnerGroupData group;
        group.zone = Int(g.At("zone"), 1, zoneCount);
        const JsonReader kind = g.At("kind");
        group.kind = kind.String();
        // A name without a kind is refused here, so a later lookup of a group's kind in the same
        // LevelData does not return null.
        if (level.Monster(group.kind) == nullptr) {
            kind.Fail("names no monster kind of /monsters: " + platform::Quoted(group.kind));
        }
        group.cooldown = Float(g.At("cooldown"), 0.01, 3600.0);
        ForEach(g.At("spawners"), 1, [&](const JsonReader& s) {
            Members spawner(s);
            SpawnerData data;
            data.name = spawner.At("name").String();
            const JsonReader at = spawner.At("at");
            data.at = ReadVec2(at);
            places.Check(at, data.at);
            spawner.Done();
            // Collected in the local group, which is copied into the level once its limit has been
            // read too.
            group.spawners.push_back(data);
        });
        group.limit = ReadLimit(g.At("limit"));
        g.Done();
        level.spawnerGroups.push_back(group);
    });
    ForEach(m.At("hostages"), 0, [&](const JsonReader& entry) {
        Members h(entry);
        HostageData hostage;
        hostage.name = h.At("name").String();
        const JsonReader at = h.At("at");
        hostage.at = ReadVec2(at);
        places.Check(at, hostage.at);
        hostage.time = Float(h.At("time"), 0.0, 3600.0);
        hostage.banknotes = Int(h.At("banknotes"), 0, 100);
        h.Done();
        level.hostages.push_back(hostage);
    });
    {
        Members chests(m.At("chests"));
        // The entries are bare points and not objects, so there are no member names to check.
        ForEach(chests.At("places"), 0, [&](const JsonReader& at) {
            level.chests.places.push_back(ReadVec2(at));
            places.Check(at, level.chests.places.back());
        });
        level.chests.spawnTime = Float(chests.At("spawnTime"), 0.01, 1.0e6);
        chests.Done();
    }
    ForEach(m.At("zoneFields"), 0, [&](const JsonReader& entry) {
        Members z(entry);
        ZoneFieldData field;
        field.name = z.At("name").String();
        const JsonReader at = z.At("at");
        field.at = ReadVec2(at);
        places.Check(at, field.at);
        field.gems = Int(z.At("gems"), 0, AnyCount);
        field.delay = Float(z.At("delay"), 0.0, 3600.0);
        // Both numbers must name a zone of this level, with the same count from 1 as the spawner
        // groups use.
        field.currentZone = Int(z.At("currentZone"), 1, zoneCount);
        field.opens = Int(z.At("opens"), 1, zoneCount);
        z.Done();
        level.zoneFields.push_back(field);
    });
    ForEach(m.At("barriers"), 0, [&](const JsonReader& entry) {
        Members b(entry);
        BarrierData barrier;
        barrier.name = b.At("name").String();
        barrier.zone = Int(b.At("zone"), 1, zoneCount);
        barrier.line.min = ReadVec2(b.At("min"));
        const JsonReader maxAt = b.At("max");
        barrier.line.max = ReadVec2(maxAt);
        // Equal z at both ends means a line along x. Comparing floats for equality is sound here,
        // because the same number in the file converts to the same float.
        const bool alongX = barrier.line.min.y == barrier.line.max.y;
        const bool alongZ = barrier.line.min.x == barrier.line.max.x;
        // Exactly one direction must hold. From (2, 5) to (8, 5) just alongX is true, which
        // passes; to (8, 9) neither is, a diagonal; to (2, 5) both are, a single point. The other
        // two tests refuse a line written from max to min.
        if (alongX == alongZ || barrier.line.min.x > barrier.line.max.x ||
            barrier.line.min.y > barrier.line.max.y) {
            maxAt.Fail("a barrier runs along x or along z, from min to max");
        }
        b.Done();
        level.barriers.push_back(barrier);
    });
    {
        Members b(m.At("boss"));
        // A reference, so the values go straight into the level with no copy at the end.
        BossData& boss = level.boss;
        boss.health = Int(b.At("health"), 1, AnyCount);
        const JsonReader idle = b.At("idlePoint");
        boss.idlePoint = ReadVec2(idle);
        places.Check(idle, boss.idlePoint);
        const JsonReader escape = b.At("escapePoint");
        boss.escapePoint = ReadVec2(escape);
        places.Check(escape, boss.escapePoint);
        boss.feelingDistance = Float(b.At("feelingDistance"), 0.0, 1000.0);
        boss.aimingTime = Float(b.At("aimingTime"), 0.0, 60.0);
        boss.preparingTime = Float(b.At("preparingTime"), 0.0, 60.0);
        boss.landingDamage = Int(b.At("landingDamage"), 0, AnyCount);
        boss.landingRadius = Float(b.At("landingRadius"), 0.0, 100.0);
        boss.damageAreaRadius = Float(b.At("damageAreaRadius"), 0.0, 100.0);
        boss.damageAreaDamage = Int(b.At("damageAreaDamage"), 0, AnyCount);
        // Kept above zero because it is the time between repeats, while the damage itself may be
        // 0.
        boss.damageAreaInterval = Float(b.At("damageAreaInterval"), 0.01, 60.0);
        boss.walkSpeed = Float(b.At("walkSpeed"), 0.0, 100.0);
        boss.turnSpeed = Float(b.At("turnSpeed"), 0.0, 1000.0);
        b.Done();
    }
    {
        Members chest(m.At("chestWindow"));
        level.chestWindow.baseMoney = Int(chest.At("baseMoney"), 0, AnyCount);
        ForEach(chest.At("slots"), 1, [&](const JsonReader& entry) {
            Members s(entry);
            ChestSlotData slot;
            // Equal answers mean that both members are present or neither is, and each case is
            // refused.
            if (s.Has("coins") == s.Has("gems")) {
                entry.Fail("a slot gives either coins or gems");
            }
            // Has is asked again so that At touches just the member that is there; the other
            // amount is 0.
            slot.coins = s.Has("coins") ? Int(s.At("coins"), 0, AnyCount) : 0;
            slot.gems = s.Has("gems") ? Int(s.At("gems"), 0, AnyCount) : 0;
            s.Done();
            level.chestWindow.slots.push_back(slot);
        });
        chest.Done();
    }
    {
        Members ads(m.At("ads"));
        level.ads.interstitialInterval = Float(ads.At("interstitialInterval"), 0.0, 1.0e6);
        level.ads.firstInterstitialAfter = Float(ads.At("firstInterstitialAfter"), 0.0, 1.0e6);
        level.ads.interstitialDuration = Float(ads.At("interstitialDuration"), 0.0, 3600.0);
        level.ads.rewardedDuration = Float(ads.At("rewardedDuration"), 0.0, 3600.0);
        ads.Done();
    }
    // Catches a misspelled or surplus section at the top level.
    m.Done();
}

}  // namespace

// A linear search by exact name. The pointer refers to an element of `monsters`, so it is valid as
// long as this LevelData lives and the vector is not changed. ReadLevel already calls it on the
// half-filled level while reading the spawner groups.
const MonsterKindData* LevelData::Monster(const std::string& kindName) const {
    for (const MonsterKindData& kind : monsters) {
        if (kind.name == kindName) {
            return &kind;
        }
    }
    return nullptr;
}

const std::string& BuiltinLevelText() {
    // Copied from the embedded text on the first call and kept until the program ends, so the
    // returned reference stays valid for callers.
    static const std::string text = BuiltinLevelJson;
    return text;
}

// Parses the text anew on each call, so the caller gets a level of its own to change. The embedded
// data passes through the same checks as a file.
LevelData BuiltinLevel() {
    return ParseLevelText(BuiltinLevelText(), "the built-in level");
}

// `source` goes to the parser and to the reader, so a syntax error and a bad value can name the
// same origin. The level is returned after ReadLevel has finished, which means that a failed read
// hands out no half-filled one.
LevelData ParseLevelText(const std::string& text, const std::string& source) {
    const nlohmann::json document = platform::ParseJson(text, source);
    LevelData level;
    ReadLevel(JsonReader(document, source), level);
    return level;
}

// Differs from ParseLevelText in where the JSON comes from; the path itself serves as the source
// name.
LevelData LoadLevelFile(const std::string& path) {
    const nlohmann::json document = platform::ReadJsonFile(path);
    LevelData level;
    ReadLevel(JsonReader(document, path), level);
    return level;
}

}  // namespace level
