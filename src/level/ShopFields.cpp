/*
 * Reads the shop section of a level and builds the two pads that open the shop windows. ReadShops
 * checks the fields, guns and ability tables and returns plain data; BuildShopFields later turns
 * only the two fields into scene objects, through ShopField. The guns and tables are carried along
 * in the level for whoever builds the windows.
 */
#include "level/ShopFields.h"

#include <set>
#include <string>

#include "fields/ActionFieldWindow.h"
#include "level/FieldPads.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/looks/FieldLooks.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

namespace {

constexpr float LabelHeight = 1.2f;  // above the ground

ActionFieldWindow& ShopField(platform::Scene& scene, const std::string& name, const Pad& pad,
                             const std::string& window) {
    // The loader has checked the name.
    const WindowId id = WindowIdFromName(window).value_or(WindowId::Unknown);
    platform::GameObject& field = BuildFieldPad(scene, name, pad);
    auto& opener = field.AddComponent<ActionFieldWindow>();
    opener._windowId = id;
    (void)BuildFieldLabel(scene, field, name + " Label",
                          id == WindowId::GunShop ? "GUNS" : "ABILITIES",
                          LabelHeight - field.transform().position().y);
    DressShopField(field);
    return opener;
}

// A row's values are at most `largest`; its prices are amounts.
AbilityRowData ReadAbilityRow(const JsonReader& reader, int largest) {
    Members m(reader);
    AbilityRowData row;
    row.values = Amounts(m.At("values"), largest);
    const JsonReader prices = m.At("prices");
    row.prices = Amounts(prices);
    // Values and prices belong together by index, so a list of five values needs five prices.
    MatchLength(prices, row.prices.size(), row.values.size(),
                "values (" + std::to_string(row.values.size()) + ")");
    m.Done();
    return row;
}

}  // namespace

ShopsData ReadShops(const JsonReader& reader, const Places& places) {
    Members m(reader);
    ShopsData shops;
    // A shop field: its pad and the window it opens.
    const auto field = [&](const JsonReader& entry, Pad& pad, std::string& window) {
        Members f(entry);
        pad = ReadPad(f, places);
        window = OneOf(f.At("window"), {"GunShop", "AbilityShop"});
        f.Done();
    };
    field(m.At("gunShopField"), shops.gunShopField, shops.gunShopWindow);
    field(m.At("abilityShopField"), shops.abilityShopField, shops.abilityShopWindow);
    std::set<int> positions;
    Names names;
    // With one to three guns and distinct positions from 0 to 2, the entries may come in any
    // order. BuildWindows sorts them by position.
    ForEach(m.At("guns"), 1, 3, [&](const JsonReader& entry) {
        Members g(entry);
        GunEntryData gun;
        const JsonReader name = g.At("name");
        gun.name = name.String();
        names.Add(name, gun.name);
        const JsonReader position = g.At("position");
        gun.position = Int(position, 0, 2);
        if (!positions.insert(gun.position).second) {
            position.Fail("is the position of another gun too");
        }
        gun.type = OneOf(g.At("type"), {"Rifle", "AutomaticRifle", "Shotgun"});
        gun.starts = OneOf(g.At("starts"), {"Locked", "Sellable", "Bought", "Selected"});
        gun.cost = Amount(g.At("cost"));
        gun.upgradePrices = Amounts(g.At("upgradePrices"));
        g.Done();
        shops.guns.push_back(gun);
    });
    // The shop starts with the gun at position 0 carried, and only that one.
    const JsonReader guns = m.At("guns");
    // This runs after the list is complete, and relies on shops.guns having the same order as the
    // entries so that index i finds the right one to report.
    for (std::size_t i = 0; i < shops.guns.size(); ++i) {
        // The test fails when just one side holds: a gun at position 1 that starts Selected, or
        // one at position 0 that starts Bought.
        if ((shops.guns[i].starts == "Selected") != (shops.guns[i].position == 0)) {
            guns.At(i).At("starts").Fail(
                "the gun at position 0 starts Selected, and no other gun does");
        }
    }
    Members abilities(m.At("abilities"));
    // Capacity: the items the stack holds above its own capacity at that level.
    shops.capacity = ReadAbilityRow(abilities.At("capacity"), MaxStack);
    shops.speed = ReadAbilityRow(abilities.At("speed"), MaxAmount);
    shops.health = ReadAbilityRow(abilities.At("health"), MaxAmount);
    abilities.Done();
    m.Done();
    return shops;
}

ShopFields BuildShopFields(platform::Scene& scene, const LevelData& level) {
    ShopFields fields;
    // Only the two fields are set here; gunManager stays null in the returned struct.
    fields.gunShop =
        &ShopField(scene, "Gun Shop Field", level.shops.gunShopField, level.shops.gunShopWindow);
    fields.abilityShop = &ShopField(scene, "Ability Shop Field", level.shops.abilityShopField,
                                    level.shops.abilityShopWindow);
    return fields;
}

}  // namespace level
