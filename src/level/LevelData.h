#pragma once

// The level as its data file describes it: where everything stands and every value the game
// leaves to the level. Read and checked by LoadLevel (LevelLoader.h); the scene builder turns it
// into objects. Coordinates are world units: x east, z north, y up, ground at y = 0. A ground
// point or size is (x, z); sizes are full extents.

#include <cstdint>
#include <string>
#include <vector>

#include "level/Ground.h"
#include "platform/core/Math.h"

namespace level {

struct WorldData {
    GroundRect bounds;        // closed by solid outer walls
    float wallHeight = 4.0f;  // of the outer walls
    float wallThickness = 1.0f;
    GroundRect rock;  // solid corner inside the bounds
};

struct ZoneData {
    std::string name;
    GroundRect area;
};

struct GateData {
    float openingMin = -2.0f;  // x of the opening in the north wall
    float openingMax = 2.0f;
    GroundRect trigger;
};

struct BaseData {
    GroundRect interior;
    float wallThickness = 1.0f;
    float wallHeight = 2.0f;
    float wallSegmentLength = 2.0f;
    GateData gate;
    GroundRect safeArea;
    GroundRect unsafeArea;
    std::vector<platform::Vec2> basePoints;  // at least one
};

struct FigureData {
    platform::Vec3 start{0.0f};
    float controllerRadius = 0.4f;
    float controllerHeight = 1.8f;
    float speed = 5.0f;           // units per second
    float rotationSpeed = 12.0f;  // turn factor per second
    float attackRange = 7.0f;     // units
    int health = 100;
    float regenerationInterval = 0.5f;  // seconds
    int regenerationAmount = 4;
    int stackCapacity = 10;
    platform::Vec3 stackContainer{0.0f, 1.0f, -0.35f};
    float pickUpRadius = 1.4f;
    float absorbDuration = 0.5f;  // seconds per banknote flight
    int coins = 0;
    int gems = 0;
    platform::Vec3 cameraOffset{0.0f, 14.0f, -9.0f};
    bool openingFlight = true;
};

struct GunsData {
    int pistolDamage = 5;
    float pistolReload = 0.45f;  // seconds
    float bulletSpeed = 22.0f;   // units per second
    int shotgunDamage = 4;
    float shotgunReload = 0.9f;
    int shotgunPellets = 2;
    float shotgunSpreadDegrees = 5.0f;
    int smgDamage = 3;
    float smgReload = 0.16f;
    float bulletLife = 2.0f;  // seconds
};

struct TurretData {
    int ammoAmount = 0;  // shots at the start; -1 fires without limit
    int damage = 6;
    float reload = 0.4f;
    float turnRange = 10.0f;
    float fireRange = 7.0f;
    int storageCapacity = 20;
};

struct TurretFieldData {
    std::string name;
    Pad pad;
    int cost = 0;
    platform::Vec3 turret{0.0f};
    float facingDegrees = 0.0f;  // 0 north, 90 east
    int tutorialEntry = -1;      // -1: no tutorial stage points at it
};

struct AmmoPointData {
    Pad pad;
    platform::Vec3 takingPoint{0.0f};
    float spawnRadius = 0.5f;
};

struct GunEntryData {
    std::string name;
    int position = 0;    // gun index of the player data
    std::string type;    // "Rifle", "AutomaticRifle" or "Shotgun"
    std::string starts;  // "Locked", "Sellable", "Bought" or "Selected"
    int cost = 0;
    std::vector<int> upgradePrices;
};

struct AbilityRowData {
    std::vector<int> values;
    std::vector<int> prices;  // as long as values
};

struct ShopsData {
    Pad gunShopField;
    Pad abilityShopField;
    std::string gunShopWindow = "GunShop";  // the window each field opens
    std::string abilityShopWindow = "AbilityShop";
    std::vector<GunEntryData> guns;
    AbilityRowData capacity;
    AbilityRowData speed;
    AbilityRowData health;
};

struct StockPlacesData {
    GroundRect area;
    int columns = 3;
    int rows = 5;
    float height = 0.3f;
};

struct MineData {
    GroundRect fence;
    Pad openField;
    int openCost = 50;
    platform::Vec3 position{0.0f};
    std::vector<int> maxCapacity;    // per level
    std::vector<float> miningDelay;  // seconds per gem, per level
    float absorbDuration = 0.6f;
    StockPlacesData stockPlaces;
    Pad stockField;
    Pad upgradeField;
    std::vector<int> upgradePrices;  // at least as long as the levels
};

struct StartMoneyData {
    platform::Vec3 center{0.0f};
    int columns = 2;
    int rows = 5;
    float spacing = 0.6f;
};

struct MonsterKindData {
    std::string name;
    int health = 20;
    int damage = 8;
    float marchSpeed = 1.6f;
    float chaseSpeed = 3.2f;
    float cooldown = 1.4f;
    int banknotes = 2;
    float size = 1.0f;
};

struct MonsterPartsData {
    float aggroRadius = 6.0f;
    float attackRadius = 0.8f;
    float attackForward = 0.9f;
    float attackHeight = 1.0f;
    float agentRadius = 0.45f;  // times the kind's size
};

struct LimitStepData {
    float after = 0.0f;  // seconds after the spawners wake
    int limit = 0;
};

// A spawner group's limit: a start value with steps, or a curve from one value to another.
struct SpawnLimitData {
    int start = 0;
    std::vector<LimitStepData> steps;
    bool isCurve = false;
    float curveFrom = 0.0f;
    float curveTo = 0.0f;
    float curveDuration = 0.0f;
};

struct SpawnerData {
    std::string name;
    platform::Vec2 at{0.0f};
};

struct SpawnerGroupData {
    int zone = 1;
    std::string kind;  // a key of the monsters table
    float cooldown = 5.0f;
    std::vector<SpawnerData> spawners;
    SpawnLimitData limit;
};

struct HostageData {
    std::string name;
    platform::Vec2 at{0.0f};
    float time = 2.0f;
    int banknotes = 3;
};

struct ChestsData {
    std::vector<platform::Vec2> places;
    float spawnTime = 45.0f;  // seconds before each chest, > 0
    float openTime = 2.0f;    // seconds the figure stands on a chest to open it, > 0
};

struct ZoneFieldData {
    std::string name;
    platform::Vec2 at{0.0f};
    int gems = 0;
    float delay = 1.5f;
    int currentZone = 1;
    int opens = 2;
};

struct BarrierData {
    std::string name;
    int zone = 2;
    GroundRect line;  // a wall along one axis: min and max share x or z
};

struct BossData {
    int health = 600;
    platform::Vec2 idlePoint{0.0f};
    platform::Vec2 escapePoint{0.0f};
    float feelingDistance = 12.0f;
    float aimingTime = 1.5f;
    float preparingTime = 1.0f;
    int landingDamage = 30;
    float landingRadius = 3.0f;
    float damageAreaRadius = 2.5f;
    int damageAreaDamage = 2;
    float damageAreaInterval = 0.25f;
    float walkSpeed = 3.5f;
    float turnSpeed = 5.0f;
};

struct ChestSlotData {
    int coins = 0;
    int gems = 0;
};

struct ChestWindowData {
    int baseMoney = 10;
    std::vector<ChestSlotData> slots;
};

struct AdsData {
    float interstitialInterval = 60.0f;
    float firstInterstitialAfter = 30.0f;
    float interstitialDuration = 3.0f;
    float rewardedDuration = 5.0f;
};

// `tutorial` (optional).
struct TutorialData {
    // Whether each stage keeps the feature it teaches hidden until it begins (the turret fields,
    // the ammunition point, the shops' and the open-mine fields) and the monsters wait while the
    // start money is taken. Off, the level plays as it would for a player who knows the
    // tutorial: everything there from the start, the stages still leading.
    bool holdsBack = true;
};

struct LevelData {
    std::string name;
    WorldData world;
    std::vector<ZoneData> zones;
    BaseData base;
    FigureData figure;
    GunsData guns;
    TurretData turret;
    std::vector<TurretFieldData> turretFields;
    AmmoPointData ammoPoint;
    ShopsData shops;
    MineData mine;
    StartMoneyData startMoney;
    std::vector<MonsterKindData> monsters;  // in file order
    MonsterPartsData monsterParts;
    std::vector<SpawnerGroupData> spawnerGroups;
    std::vector<HostageData> hostages;
    ChestsData chests;
    std::vector<ZoneFieldData> zoneFields;
    std::vector<BarrierData> barriers;
    BossData boss;
    ChestWindowData chestWindow;
    AdsData ads;
    TutorialData tutorial;
    // A hash of the file's JSON as read (not of its spacing), which a recording names its level by;
    // 0 for a level made in code.
    std::uint64_t hash = 0;

    // The monster kind of this name, or null.
    [[nodiscard]] const MonsterKindData* Monster(const std::string& name) const;
    // The number of the first zone (1-based) whose area holds `point`, or 0.
    [[nodiscard]] int ZoneAt(const platform::Vec2& point) const;
};

}  // namespace level
