/*
 * Reads the settings of the starting banknotes and lays them out as a grid. ReadStartMoney bounds
 * the counts before anything is built; BuildStartMoney then clones the banknote template once per
 * cell under a common parent and switches off each clone's drop behaviour.
 */
#include "level/StartMoney.h"

#include <string>

#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/LootTemplates.h"
#include "loot/LootDrop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

StartMoneyData ReadStartMoney(const JsonReader& reader, const Places& places) {
    Members m(reader);
    StartMoneyData money;
    const JsonReader center = m.At("center");
    money.center = ReadVec3(center);
    places.Check(center, money.center);
    money.columns = Int(m.At("columns"), 0, 100);
    money.rows = Int(m.At("rows"), 0, 100);
    money.spacing = Float(m.At("spacing"), 0.0, 10.0);
    m.Done();
    // The product can't overflow, as each count is at most 100. Zero columns or rows pass and lay
    // no notes.
    if (money.columns * money.rows > MaxStartBanknotes) {
        reader.Fail("lays " + std::to_string(money.columns * money.rows) +
                    " banknotes, more than " + std::to_string(MaxStartBanknotes));
    }
    return money;
}

platform::GameObject& BuildStartMoney(platform::Scene& scene, const StartMoneyData& money) {
    constexpr float Lying = 0.15f;  // half a note's thickness: resting on the ground
    // Held for the whole build, so each note's LootDrop can be disabled before the scope ends.
    platform::Scene::ConstructionScope scope(scene);
    platform::GameObject& parent = scene.CreateObject("Start Money");
    parent.transform().SetPosition(money.center);
    // Centres the grid: four columns start at -1.5, which with a spacing of 1 puts them at -1.5,
    // -0.5, 0.5 and 1.5 from the centre.
    const float firstColumn = -0.5f * static_cast<float>(money.columns - 1);
    const float firstRow = -0.5f * static_cast<float>(money.rows - 1);
    for (int row = 0; row < money.rows; ++row) {
        for (int column = 0; column < money.columns; ++column) {
            const platform::Vec3 at =
                money.center +
                platform::Vec3{(firstColumn + static_cast<float>(column)) * money.spacing, Lying,
                               (firstRow + static_cast<float>(row)) * money.spacing};
            // The position already includes the centre, although the parent stands there too.
            platform::GameObject& note =
                scene.Clone(BanknoteTemplate(), at, platform::QuatIdentity, &parent.transform());
            // Still inside the scope: the note has not been launched yet, and never will be.
            if (auto* drop = note.GetComponent<Scripts::Loot::LootDrop>()) {
                drop->SetEnabled(false);
            }
        }
    }
    return parent;
}

}  // namespace level
