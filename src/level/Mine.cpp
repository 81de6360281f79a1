/*
 * Reads the mine's part of the level and builds the mine in the scene. ReadMine checks the values
 * against each other, above all that the stock has a place for each gem of the largest capacity
 * and that the tables cover the same levels. BuildMine then trusts that data: it creates the mine
 * and its logic first, then the stock places, the fence and the three fields for opening, stock
 * and upgrades. The fields share the one MineLogic, and the returned Mine gives the caller access
 * to the main parts.
 */
#include "level/Mine.h"

#include <algorithm>
#include <string>

#include "fields/ActionFieldOpenMine.h"
#include "fields/ActionFieldStock.h"
#include "fields/ActionFieldUpgradeMine.h"
#include "fields/MineLogic.h"
#include "level/FieldPads.h"
#include "level/Layers.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace level {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float FenceHeight = 1.5f;
constexpr float FenceThickness = 0.2f;

// Four sides around `yard`, solid for the figure only.
GameObject& BuildFence(platform::Scene& scene, const GroundRect& yard) {
    // The parent carries no shape itself; it groups the four sides so that the open field can be
    // given the fence as a single object.
    GameObject& fence = scene.CreateObject("Mine Fence");
    const Vec2 center = (yard.min + yard.max) * 0.5f;
    const Vec2 size = yard.max - yard.min;
    struct Side {
        const char* name;
        Vec2 at;
        Vec2 extent;
    };
    // Each side is centred on an edge of the yard, so half its thickness lies outside: with an
    // edge at x = 0 the west side covers -0.1 to 0.1.
    const Side sides[] = {
        {"Fence S", {center.x, yard.min.y}, {size.x, FenceThickness}},
        {"Fence N", {center.x, yard.max.y}, {size.x, FenceThickness}},
        {"Fence W", {yard.min.x, center.y}, {FenceThickness, size.y}},
        {"Fence E", {yard.max.x, center.y}, {FenceThickness, size.y}},
    };
    for (const Side& side : sides) {
        GameObject& part = scene.CreateObject(side.name, &fence.transform());
        part.SetLayer(Layers::Barrier);
        // Raised by half its height so that its foot rests at height 0.
        part.transform().SetPosition({side.at.x, FenceHeight * 0.5f, side.at.y});
        const Vec3 extent{side.extent.x, FenceHeight, side.extent.y};
        part.AddComponent<platform::BoxCollider>(extent);
        part.AddComponent<platform::MeshRenderer>(platform::Shape::Box,
                                                  platform::Vec4{0.55f, 0.4f, 0.25f, 1.0f}, extent);
    }
    return fence;
}

void AddStockPlaces(platform::Scene& scene, MineLogic& mine, const StockPlacesData& places) {
    GameObject& parent = scene.CreateObject("Gem Stock", &mine.transform());
    const Vec2 size = places.area.max - places.area.min;
    // Spreads the places from edge to edge: an extent of 4 with 5 columns has 4 gaps of 1. A
    // single column or row gets a step of 0 and sits at the area's min, which also avoids dividing
    // by zero.
    const auto step = [](float extent, int count) {
        return count > 1 ? extent / static_cast<float>(count - 1) : 0.0f;
    };
    const float dx = step(size.x, places.columns);
    const float dz = step(size.y, places.rows);
    for (int row = 0; row < places.rows; ++row) {
        for (int column = 0; column < places.columns; ++column) {
            // The number is taken before the place is added, so names start at "Place 1". They run
            // along x first: with 5 columns, "Place 6" begins the second row.
            GameObject& place = scene.CreateObject(
                "Place " + std::to_string(mine._gemsPosition.size() + 1), &parent.transform());
            place.transform().SetPosition({places.area.min.x + dx * static_cast<float>(column),
                                           places.height,
                                           places.area.min.y + dz * static_cast<float>(row)});
            // The order of this list follows the rows, and places are appended, so calling this
            // twice for one mine would double its stock.
            mine._gemsPosition.emplace_back(&place);
        }
    }
}

StockPlacesData ReadStockPlaces(const JsonReader& reader) {
    Members stock(reader);
    StockPlacesData places;
    places.area.min = ReadVec2(stock.At("min"));
    const JsonReader maxAt = stock.At("max");
    places.area.max = ReadVec2(maxAt);
    // Unlike ReadRect, this accepts equal edges, since a single row or column needs no depth.
    if (places.area.min.x > places.area.max.x || places.area.min.y > places.area.max.y) {
        maxAt.Fail("must not lie below min");
    }
    // Capping each count at 400 keeps their product at 160000 or less, so the multiplication below
    // can't overflow an int.
    places.columns = Int(stock.At("columns"), 1, MaxStockPlaces);
    places.rows = Int(stock.At("rows"), 1, MaxStockPlaces);
    places.height = Float(stock.At("height"), -Far, Far);
    stock.Done();
    // The counts may each be in range and still ask for too much together: 20 by 20 is just
    // allowed, 21 by 20 is not.
    if (places.columns * places.rows > MaxStockPlaces) {
        reader.Fail("holds " + std::to_string(places.columns * places.rows) +
                    " places, more than " + std::to_string(MaxStockPlaces));
    }
    return places;
}

}  // namespace

MineData ReadMine(const JsonReader& reader, const Places& places) {
    Members m(reader);
    MineData mine;
    mine.fence = ReadRect(m.At("fence"));
    {
        // The nested object gets its own Members and its own Done, so an unknown name inside it is
        // refused with its own path.
        Members open(m.At("openField"));
        mine.openField = ReadPad(open, places);
        mine.openCost = Amount(open.At("cost"));
        open.Done();
    }
    const JsonReader position = m.At("position");
    mine.position = ReadVec3(position);
    places.Check(position, mine.position);
    // One entry per mine level. A capacity is at least 1 and no higher than the most stock places
    // a level may have.
    mine.maxCapacity = Ints(m.At("maxCapacity"), 1, MaxTableEntries, 1, MaxStockPlaces);
    // Kept in a variable because a wrong length is reported on this table after its values are
    // read.
    const JsonReader delays = m.At("miningDelay");
    // A delay of 0 would produce without end in one frame.
    mine.miningDelay = Floats(delays, 1, MaxTableEntries, 0.01, 3600.0);
    MatchLength(delays, mine.miningDelay.size(), mine.maxCapacity.size(),
                "maxCapacity (" + std::to_string(mine.maxCapacity.size()) + " levels)");
    // A gem's flight to the counter, as a banknote's.
    mine.absorbDuration = Float(m.At("absorbDuration"), 0.01, 60.0);
    const JsonReader placesAt = m.At("stockPlaces");
    mine.stockPlaces = ReadStockPlaces(placesAt);
    const int count = mine.stockPlaces.columns * mine.stockPlaces.rows;
    // The table need not rise, so the largest entry is searched for instead of taking the last:
    // capacities 10, 30, 20 need 30 places, which 6 columns by 5 rows provide. Ints demands at
    // least one entry, so the iterator can be dereferenced.
    const int largest = *std::max_element(mine.maxCapacity.begin(), mine.maxCapacity.end());
    if (count < largest) {
        placesAt.Fail("holds " + std::to_string(count) + " places, fewer than the mine's " +
                      "largest capacity " + std::to_string(largest));
    }
    mine.stockField = ReadPadObject(m.At("stockField"), places);
    {
        Members upgrade(m.At("upgradeField"));
        mine.upgradeField = ReadPad(upgrade, places);
        const JsonReader prices = upgrade.At("prices");
        mine.upgradePrices = Amounts(prices);
        // Extra prices are accepted, missing ones are not: a mine with 5 levels needs 5 prices or
        // more.
        if (mine.upgradePrices.size() < mine.maxCapacity.size()) {
            prices.Fail("must hold a price for each of the mine's " +
                        std::to_string(mine.maxCapacity.size()) + " levels");
        }
        upgrade.Done();
    }
    m.Done();
    return mine;
}

platform::Template GemTemplate() {
    // The gem's builder sets nothing but the scale. The template is made once and copied to
    // callers.
    static const platform::Template gem(
        "Gem", [](GameObject& root) { root.transform().SetLocalScale(Vec3{0.3f}); });
    return gem;
}

Mine BuildMine(platform::Scene& scene, const LevelData& level) {
    // Lives until the function returns, so it spans the creation and wiring of all the objects
    // below.
    platform::Scene::ConstructionScope scope(scene);
    const MineData& data = level.mine;
    Mine built;

    GameObject& mine = scene.CreateObject("Mine");
    mine.transform().SetPosition(data.position);
    // The cone is 2.5 high and lifted by 1.25, so its base sits at the mine's position.
    mine.AddComponent<platform::MeshRenderer>(platform::Shape::Cone,
                                              platform::Vec4{0.45f, 0.45f, 0.5f, 1.0f},
                                              Vec3{2.0f, 2.5f, 2.0f}, Vec3{0.0f, 1.25f, 0.0f});
    // Added before the fields because each of them is given a pointer to it. The capacity and
    // delay tables go in as read, with one entry per level in both.
    built.logic = &mine.AddComponent<MineLogic>();
    built.logic->_maxCapacity = data.maxCapacity;
    built.logic->_miningDelay = data.miningDelay;
    built.logic->_absorbDuration = data.absorbDuration;
    built.logic->_gem = GemTemplate();
    GameObject& glow = scene.CreateObject("Glow", &mine.transform());
    glow.transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
    glow.AddComponent<platform::MeshRenderer>(platform::Shape::Sphere,
                                              platform::Vec4{0.4f, 0.9f, 1.0f, 0.5f}, Vec3{0.8f})
        .emission = Vec3{0.3f, 0.7f, 0.8f};
    // The glow starts switched off; the logic receives it just below.
    glow.SetActive(false);
    built.logic->_glowMine = &glow;
    AddStockPlaces(scene, *built.logic, data.stockPlaces);

    built.fence = &BuildFence(scene, data.fence);

    GameObject& open = BuildFieldPad(scene, "Open Mine Field", data.openField);
    built.open = &open.AddComponent<ActionFieldOpenMine>();
    // The cost goes to the field as a number and to its label as text, so both start from the same
    // value.
    built.open->_cost = data.openCost;
    built.open->_mineLogic = built.logic;
    // Needs the fence built above; the field for opening is the one that gets hold of it.
    built.open->_gate = built.fence;
    built.openLabel = &BuildFieldLabel(scene, open, "Cost", std::to_string(data.openCost), 0.7f);
    built.open->_costValue = built.openLabel;

    GameObject& stock = BuildFieldPad(scene, "Stock Field", data.stockField);
    built.stock = &stock.AddComponent<ActionFieldStock>();
    built.stock->_mineLogic = built.logic;

    GameObject& upgrade = BuildFieldPad(scene, "Upgrade Mine Field", data.upgradeField);
    built.upgrade = &upgrade.AddComponent<ActionFieldUpgradeMine>();
    // ReadMine has made sure there is a price for each level of the capacity table.
    built.upgrade->_minePrices = data.upgradePrices;
    built.upgrade->_mineLogic = built.logic;
    // The mining speed on top, the level, the price at the bottom nearest the pad.
    const std::vector<platform::Text*> labels =
        BuildFieldLabelStack(scene, upgrade, "Labels", {"", "Level 1", ""}, 1.6f);
    // The indices follow the order of the texts passed above, top to bottom. Reordering those
    // texts without these lines would write the price or the speed into the wrong label.
    built.upgradeSpeed = labels[0];
    built.upgradeLevel = labels[1];
    built.upgradeCost = labels[2];
    built.upgrade->_costValue = built.upgradeCost;
    built.upgrade->_levelTxt = built.upgradeLevel;
    built.upgrade->_miningSpeedTxt = built.upgradeSpeed;
    return built;
}

}  // namespace level
