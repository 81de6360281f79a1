#include "level/Hostages.h"

#include "fields/ActionFieldHostage.h"
#include "fields/HostageRoll.h"
#include "level/FieldPads.h"
#include "level/LootTemplates.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace level {

namespace {

constexpr platform::Vec2 HostageFieldSize{2.5f, 2.5f};

}  // namespace

std::vector<Hostage> BuildHostages(platform::Scene& scene, const LevelData& level) {
    platform::Scene::ConstructionScope scope(scene);
    std::vector<Hostage> hostages;
    auto& roll = scene.CreateObject("Hostages").AddComponent<HostageRoll>();
    for (const HostageData& data : level.hostages) {
        Hostage built;
        // The field is the hostage's root: releasing it removes both.
        built.root = &BuildFieldPad(scene, "Hostage " + data.name, {data.at, HostageFieldSize});
        built.field = &built.root->AddComponent<ActionFieldHostage>();
        built.field->_releaseDuration = data.time;
        built.field->_loot = BanknoteTemplate();
        built.field->_lootCount = data.banknotes;
        built.field->_root = built.root;
        built.ring = &BuildFieldRing(scene, *built.root, "Ring", 1.6f);
        built.field->_image = built.ring;
        roll.Hostages.push_back({data.name, built.field});
        hostages.push_back(built);
    }
    return hostages;
}

}  // namespace level
