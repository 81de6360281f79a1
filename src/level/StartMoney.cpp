#include "level/StartMoney.h"

#include "level/LootTemplates.h"
#include "loot/LootDrop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace level {

platform::GameObject& BuildStartMoney(platform::Scene& scene, const platform::Vec3& center) {
    constexpr int Columns = 2;
    constexpr int Rows = 5;
    constexpr float Spacing = 0.7f;  // world units between notes
    constexpr float Lying = 0.15f;   // half a note's thickness: resting on the ground
    platform::Scene::ConstructionScope scope(scene);
    platform::GameObject& money = scene.CreateObject("Start Money");
    money.transform().SetPosition(center);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const platform::Vec3 at =
                center + platform::Vec3{(static_cast<float>(column) - 0.5f) * Spacing, Lying,
                                        (static_cast<float>(row) - 2.0f) * Spacing};
            platform::GameObject& note =
                scene.Clone(BanknoteTemplate(), at, platform::QuatIdentity, &money.transform());
            // Still inside the scope: the note has not been launched yet, and never will be.
            if (auto* drop = note.GetComponent<Scripts::Loot::LootDrop>()) {
                drop->SetEnabled(false);
            }
        }
    }
    return money;
}

}  // namespace level
