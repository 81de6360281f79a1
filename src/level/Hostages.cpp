/*
 * Turns the level's hostage entries into records, and those records into captives standing on
 * pads. Reading checks values as it takes them; building uses the records as they are, without
 * checking again. Each record becomes one root object that carries the captive, the field and its
 * ring. The field also goes into a roll shared by the whole level, and the caller gets the same
 * pointers back in the order of the records.
 */
#include "level/Hostages.h"

#include "fields/ActionFieldHostage.h"
#include "fields/HostageRoll.h"
#include "level/FieldPads.h"
#include "level/LevelLimits.h"
#include "level/LevelReading.h"
#include "level/LootTemplates.h"
#include "level/looks/Palette.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace level {

namespace {

constexpr platform::Vec2 HostageFieldSize{2.5f, 2.5f};

}  // namespace

std::vector<HostageData> ReadHostages(const JsonReader& reader, const Places& places) {
    std::vector<HostageData> hostages;
    Names names;
    ForEach(reader, 0, MaxHostages, [&](const JsonReader& entry) {
        Members h(entry);
        HostageData hostage;
        const JsonReader name = h.At("name");
        hostage.name = name.String();
        names.Add(name, hostage.name);
        const JsonReader at = h.At("at");
        hostage.at = ReadVec2(at);
        places.Check(at, hostage.at);
        hostage.time = Float(h.At("time"), 0.0, 3600.0);
        hostage.banknotes = Int(h.At("banknotes"), 0, MaxHostageBanknotes);
        h.Done();
        hostages.push_back(hostage);
    });
    return hostages;
}

std::vector<Hostage> BuildHostages(platform::Scene& scene, const LevelData& level) {
    // Stays open until the return: the scene checks required references and runs the creation
    // steps when the scope closes, so a component's members can be filled after AddComponent.
    platform::Scene::ConstructionScope scope(scene);
    std::vector<Hostage> hostages;
    auto& roll = scene.CreateObject("Hostages").AddComponent<HostageRoll>();
    for (const HostageData& data : level.hostages) {
        Hostage built;
        // The field is the hostage's root: releasing it removes both.
        built.root = &BuildFieldPad(scene, "Hostage " + data.name, {data.at, HostageFieldSize});
        // The captive, tied up in the middle of its pad.
        built.root->AddComponent<platform::MeshRenderer>(
            platform::Shape::Capsule, palette::HostageGold, platform::Vec3{0.6f, 1.6f, 0.6f},
            platform::Vec3{0.0f, 0.3f, 0.0f});
        // Covers the pad's full 2.5 by 2.5 units in the captive's colour, at 0.6 opacity.
        built.root->AddComponent<platform::MeshRenderer>(
            platform::Shape::Disc, platform::Vec4(platform::Vec3(palette::HostageGold), 0.6f),
            platform::Vec3{HostageFieldSize.x, 0.02f, HostageFieldSize.y},
            platform::Vec3{0.0f, -0.49f, 0.0f});
        built.field = &built.root->AddComponent<ActionFieldHostage>();
        built.field->_releaseDuration = data.time;
        built.field->_loot = BanknoteTemplate();
        built.field->_lootCount = data.banknotes;
        built.field->_root = built.root;
        built.ring = &BuildFieldRing(scene, *built.root, "Ring", 1.6f);
        built.field->_image = built.ring;
        // The roll pairs the name with the field, since the field itself is given no name here.
        roll.Hostages.push_back({data.name, built.field});
        hostages.push_back(built);
    }
    return hostages;
}

}  // namespace level
