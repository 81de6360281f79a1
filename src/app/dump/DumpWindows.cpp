/*
 * Describes the windows of the scene and the two shops reached through them. AddWindowsToDump
 * starts from a skeleton with its basic keys already present, fills it from the Windows component
 * and adds the gun and ability lists when those shops are set. The result is stored under
 * "windows", which itself holds an inner "windows" array.
 */
#include "app/dump/DumpWindows.h"

#include <nlohmann/json.hpp>

#include "core/PlayerData.h"
#include "platform/scene/Scene.h"
#include "ui/windows/AbilitiesUpgradesBehavior.h"
#include "ui/windows/GunPanel.h"
#include "ui/windows/GunsManager.h"
#include "ui/windows/WindowBase.h"
#include "ui/windows/Windows.h"

namespace app {

namespace {

nlohmann::ordered_json Guns(const GunsManager& shop) {
    nlohmann::ordered_json guns = nlohmann::ordered_json::array();
    for (const auto& panel : shop.Guns()) {
        // Empty panels are skipped, so a gun's position in the output may differ from its panel's
        // position in the shop.
        if (!panel) {
            continue;
        }
        const GunData& gun = panel->Data();
        nlohmann::ordered_json entry = {{"name", gun.Name},
                                        {"state", GunStateName(gun.State)},
                                        {"level", gun.IndexUpgrade() + 1},
                                        {"max", gun.IsMaxUpgrade()},
                                        {"cost", gun.Cost}};
        // CostUpgrade is asked only while an upgrade remains; at the maximum the price is null.
        entry["upgradePrice"] = gun.IsMaxUpgrade() ? nlohmann::ordered_json(nullptr)
                                                   : nlohmann::ordered_json(gun.CostUpgrade());
        guns.push_back(entry);
    }
    return guns;
}

nlohmann::ordered_json Abilities(const AbilitiesUpgradesBehavior& shop) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // The leading :: is required because the function Abilities hides the global enum of the same
    // name here. A new ability needs a row in this table and a branch in the price choice below,
    // whose last branch takes whatever is neither Capacity nor Speed.
    const std::pair<::Abilities, const char*> all[] = {{::Abilities::Capacity, "Capacity"},
                                                       {::Abilities::Speed, "Speed"},
                                                       {::Abilities::Health, "Health"}};
    for (const auto& [ability, name] : all) {
        nlohmann::ordered_json row = {{"ability", name},
                                      {"level", shop.Level(ability)},
                                      {"lastLevel", shop.LastLevel(ability)},
                                      {"atEnd", shop.IsAtEnd(ability)}};
        const int price = ability == ::Abilities::Capacity ? shop._costCapacity()
                          : ability == ::Abilities::Speed  ? shop._costSpeed()
                                                           : shop._costHealth();
        // The price was already read above even for an ability at its end; it is replaced by null
        // here so that a reader does not take it for an offer.
        row["price"] =
            shop.IsAtEnd(ability) ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(price);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

void AddWindowsToDump(nlohmann::ordered_json& dump, platform::Scene& scene) {
    const Windows* windows = scene.FindObjectOfType<Windows>();
    // Set up before the search result is tested, so a scene without Windows still gives two empty
    // arrays and a null top.
    nlohmann::ordered_json out = {{"windows", nlohmann::ordered_json::array()},
                                  {"top", nullptr},
                                  {"open", nlohmann::ordered_json::array()}};
    if (windows == nullptr) {
        dump["windows"] = out;
        return;
    }
    for (const auto& [id, window] : windows->All()) {
        if (!window) {
            continue;
        }
        // Each existing window is listed with its phase, and those shown are repeated by id in
        // "open", in the order of All().
        out["windows"].push_back({{"id", WindowIdName(id)}, {"phase", PhaseName(window->phase())}});
        if (window->IsShown()) {
            out["open"].push_back(WindowIdName(id));
        }
        // Compares addresses. As the window is not null at this point, a null Top() matches
        // nothing and "top" stays null.
        if (window.get() == windows->Top()) {
            out["top"] = WindowIdName(id);
        }
    }
    if (const GunsManager* guns = windows->_gunShop.get()) {
        out["guns"] = Guns(*guns);
    }
    if (const AbilitiesUpgradesBehavior* abilities = windows->_abilitiesShop.get()) {
        out["abilities"] = Abilities(*abilities);
    }
    dump["windows"] = out;
}

}  // namespace app
