#include "level/looks/LootLooks.h"

#include <algorithm>

#include "level/looks/Palette.h"
#include "loot/ActionAmmoTrigger.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace level {

using platform::AddPart;
using platform::GameObject;
using platform::Shape;
using platform::Vec3;

void DressBanknote(GameObject& note) {
    // A wad of notes with a paper band round its middle, as large as its collider.
    AddPart(note, Shape::Box, palette::NoteGreen, {0.58f, 0.26f, 0.34f});
    AddPart(note, Shape::Box, platform::Colour(0x4f9a3e), {0.6f, 0.04f, 0.36f},
            {0.0f, -0.06f, 0.0f});
    AddPart(note, Shape::Box, palette::NoteBand, {0.14f, 0.28f, 0.36f});
}

void DressChest(GameObject& chest, float padCentre) {
    // A wooden chest with a dark lid, gold bands and a lock, facing the camera (south).
    const float ground = -padCentre;
    AddPart(chest, Shape::Box, palette::CrateWood, {1.2f, 0.6f, 0.8f}, {0.0f, ground + 0.4f, 0.0f});
    AddPart(chest, Shape::Box, palette::CrateDark, {1.26f, 0.26f, 0.86f},
            {0.0f, ground + 0.83f, 0.0f});
    for (const float x : {-0.4f, 0.4f}) {
        AddPart(chest, Shape::Box, palette::Hazard, {0.1f, 0.88f, 0.9f}, {x, ground + 0.54f, 0.0f});
    }
    AddPart(chest, Shape::Box, palette::Hazard, {0.2f, 0.24f, 0.06f},
            {0.0f, ground + 0.66f, -0.44f});
}

void DressAmmoCrate(GameObject& crate) {
    // A wooden box with a dark lid and a yellow band, as large as its collider.
    AddPart(crate, Shape::Box, palette::CrateWood, {0.45f, 0.26f, 0.3f}, {0.0f, -0.02f, 0.0f});
    AddPart(crate, Shape::Box, palette::CrateDark, {0.47f, 0.06f, 0.32f}, {0.0f, 0.12f, 0.0f});
    AddPart(crate, Shape::Box, palette::Hazard, {0.47f, 0.06f, 0.31f}, {0.0f, -0.03f, 0.0f});
}

void DressAmmoPoint(const Scripts::Loot::ActionAmmoTrigger& trigger) {
    GameObject& point = trigger.gameObject();
    // The point's volume stands on the ground; its pad is drawn at the volume's foot.
    const auto* box = point.GetComponent<platform::BoxCollider>();
    const Vec3 size = box != nullptr ? box->size() : Vec3{2.5f, 1.0f, 2.5f};
    const float ground = -size.y * 0.5f;
    AddPart(point, Shape::Box, palette::Timber, {size.x, 0.08f, size.z},
            {0.0f, ground + 0.04f, 0.0f});
    AddPart(point, Shape::Box, platform::Colour(0xc98a3a), {size.x - 0.3f, 0.02f, size.z - 0.3f},
            {0.0f, ground + 0.09f, 0.0f});
    // Hazard stripes across the pad's front and back edges.
    for (int i = 0; i < 5; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * size.x * 0.18f;
        for (const float z : {-1.0f, 1.0f}) {
            AddPart(point, Shape::Box, palette::Hazard, {size.x * 0.08f, 0.03f, 0.1f},
                    {x, ground + 0.1f, z * (size.z * 0.5f - 0.08f)}, {0.0f, 35.0f, 0.0f});
        }
    }
    AddPart(point, Shape::Box, palette::CrateDark, {0.5f, 0.03f, 0.34f},
            {0.0f, ground + 0.11f, 0.0f});

    // A pallet of crates under the taking point, where the figure's crates come from.
    const platform::Transform* takingPoint = trigger.AmmoTakingPoint.get();
    const Vec3 under = takingPoint != nullptr
                           ? takingPoint->position() - point.transform().position()
                           : Vec3{0.0f, 1.0f, size.z * 0.5f};
    const Vec3 foot{under.x, ground, under.z};
    AddPart(point, Shape::Box, palette::Timber, {1.3f, 0.14f, 0.9f}, foot + Vec3{0, 0.07f, 0})
        .castsShadow = true;
    constexpr float crateHeight = 0.38f;
    const float top = std::max(under.y - ground - 0.3f, 0.14f + crateHeight);
    const int layers = std::max(1, static_cast<int>((top - 0.14f) / crateHeight));
    for (int layer = 0; layer < layers; ++layer) {
        const float y = 0.14f + crateHeight * (static_cast<float>(layer) + 0.5f);
        const int across = layer + 1 < layers ? 2 : 1;
        for (int c = 0; c < across; ++c) {
            const float x = across == 1 ? 0.0f : (c == 0 ? -0.3f : 0.3f);
            AddPart(point, Shape::Box, palette::CrateWood, {0.56f, crateHeight - 0.03f, 0.8f},
                    foot + Vec3{x, y, 0.0f});
            AddPart(point, Shape::Box, palette::Hazard, {0.58f, 0.07f, 0.82f},
                    foot + Vec3{x, y, 0.0f});
        }
    }
}

}  // namespace level
