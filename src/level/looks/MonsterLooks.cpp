/*
 * Builds a monster's model from primitive shapes. DressMonster picks one of three builders by the
 * kind's name and hands it a MonsterModelParts, which scales every part by the monster's size and
 * tags it with its limb. The builders therefore work in the proportions of a monster of size 1 and
 * never see the size themselves.
 */
#include "level/looks/MonsterLooks.h"

#include <functional>

#include "level/looks/Palette.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace level {

using platform::AddPart;
using platform::Limb;
using platform::Shape;
using platform::Vec3;

namespace {

// Parts of one model, every size and place scaled by the monster's size.
class MonsterModelParts {
public:
    MonsterModelParts(platform::GameObject& root, float size) : root_(root), size_(size) {}

    // Scales both extent and place, so the proportions hold: at size 1.5 a head at height 1.66
    // lands at 2.49. The rotation is left as given. The mesh is returned so that a builder can set
    // more on it, such as its shadow.
    platform::MeshRenderer& operator()(Shape shape, const platform::Vec4& colour,
                                       const Vec3& extent, const Vec3& at, Limb limb,
                                       const Vec3& euler = platform::VecZero) {
        auto& mesh = AddPart(root_, shape, colour, extent * size_, at * size_, euler);
        mesh.limb = limb;
        return mesh;
    }

private:
    // Held by reference, so the root must outlive this object; DressMonster keeps it only for one
    // call.
    platform::GameObject& root_;
    float size_;
};

// A lean, hunched walker with a lolling round head and long arms.
void DressZombie(MonsterModelParts& part) {
    using namespace palette;
    part(Shape::Capsule, ZombieSkin, {0.62f, 0.9f, 0.46f}, {0.0f, 1.02f, 0.0f}, Limb::Body)
        .castsShadow = true;
    part(Shape::Box, ZombieRags, {0.66f, 0.36f, 0.5f}, {0.0f, 0.78f, 0.0f}, Limb::Body);
    part(Shape::Sphere, ZombieSkin, {0.46f, 0.46f, 0.46f}, {0.06f, 1.66f, 0.1f}, Limb::Head);
    // The eyes sit on the head's front surface: 0.1 + 0.46 / 2 = 0.33. The other builders follow
    // the same sum, so moving or resizing a head means moving its eyes.
    part(Shape::Box, MonsterEyes, {0.3f, 0.07f, 0.05f}, {0.06f, 1.72f, 0.33f}, Limb::Head);
    part(Shape::Box, ZombieSkin, {0.16f, 0.85f, 0.16f}, {-0.42f, 1.0f, 0.05f}, Limb::LeftArm);
    part(Shape::Box, ZombieSkin, {0.16f, 0.85f, 0.16f}, {0.42f, 1.0f, 0.05f}, Limb::RightArm);
    // Centred at half its height, the leg ends at y = 0, so the feet stay at the root's origin
    // whatever the size.
    part(Shape::Box, ZombieRags, {0.2f, 0.6f, 0.2f}, {-0.16f, 0.3f, 0.0f}, Limb::LeftLeg);
    part(Shape::Box, ZombieRags, {0.2f, 0.6f, 0.2f}, {0.16f, 0.3f, 0.0f}, Limb::RightLeg);
}

// Broad and heavy: a barrel of a body, stone shoulders, a small head sunk between them.
void DressBrute(MonsterModelParts& part) {
    using namespace palette;
    part(Shape::Capsule, BruteHide, {1.0f, 0.95f, 0.72f}, {0.0f, 1.02f, 0.0f}, Limb::Body)
        .castsShadow = true;
    // The shoulders belong to the body, not the arms, so they stay put when an arm moves.
    part(Shape::Lump, BruteBone, {0.46f, 0.36f, 0.46f}, {-0.5f, 1.45f, 0.0f}, Limb::Body);
    part(Shape::Lump, BruteBone, {0.46f, 0.36f, 0.46f}, {0.5f, 1.45f, 0.0f}, Limb::Body);
    part(Shape::Sphere, BruteHide, {0.36f, 0.34f, 0.36f}, {0.0f, 1.58f, 0.12f}, Limb::Head);
    part(Shape::Box, MonsterEyes, {0.24f, 0.06f, 0.05f}, {0.0f, 1.62f, 0.3f}, Limb::Head);
    part(Shape::Box, BruteDark, {0.3f, 0.78f, 0.3f}, {-0.66f, 1.0f, 0.0f}, Limb::LeftArm);
    part(Shape::Box, BruteDark, {0.3f, 0.78f, 0.3f}, {0.66f, 1.0f, 0.0f}, Limb::RightArm);
    part(Shape::Box, BruteDark, {0.3f, 0.55f, 0.3f}, {-0.24f, 0.28f, 0.0f}, Limb::LeftLeg);
    part(Shape::Box, BruteDark, {0.3f, 0.55f, 0.3f}, {0.24f, 0.28f, 0.0f}, Limb::RightLeg);
}

// Thin and quick: long legs, a slim body and a spiked crest down its back.
void DressRunner(MonsterModelParts& part) {
    using namespace palette;
    part(Shape::Capsule, RunnerSkin, {0.5f, 0.75f, 0.4f}, {0.0f, 1.15f, 0.0f}, Limb::Body)
        .castsShadow = true;
    part(Shape::Sphere, RunnerSkin, {0.38f, 0.4f, 0.44f}, {0.0f, 1.7f, 0.08f}, Limb::Head);
    part(Shape::Box, MonsterEyes, {0.26f, 0.06f, 0.05f}, {0.0f, 1.74f, 0.3f}, Limb::Head);
    for (int i = 0; i < 3; ++i) {
        // The spikes step down and back: with the 0.12 added below, their centres are at heights
        // 1.87, 1.65 and 1.43. The first is tagged with the head and the other two with the body.
        const float y = 1.75f - 0.22f * static_cast<float>(i);
        part(Shape::Cone, RunnerDark, {0.14f, 0.3f, 0.14f}, {0.0f, y + 0.12f, -0.16f - 0.04f * i},
             i == 0 ? Limb::Head : Limb::Body, {-35.0f, 0.0f, 0.0f});
    }
    part(Shape::Box, RunnerDark, {0.13f, 0.65f, 0.13f}, {-0.33f, 1.15f, 0.0f}, Limb::LeftArm);
    part(Shape::Box, RunnerDark, {0.13f, 0.65f, 0.13f}, {0.33f, 1.15f, 0.0f}, Limb::RightArm);
    part(Shape::Box, RunnerDark, {0.16f, 0.78f, 0.16f}, {-0.14f, 0.39f, 0.0f}, Limb::LeftLeg);
    part(Shape::Box, RunnerDark, {0.16f, 0.78f, 0.16f}, {0.14f, 0.39f, 0.0f}, Limb::RightLeg);
}

}  // namespace

void DressMonster(platform::GameObject& root, const std::string& kind, float size) {
    using Build = void (*)(MonsterModelParts&);
    // The order matters: the indices chosen below point into this table, and the hash is taken
    // modulo its length, 3. A new builder needs both changed.
    static const Build builds[] = {DressZombie, DressBrute, DressRunner};
    // The level's own kinds by name; another level's by a hash of theirs.
    std::size_t build = std::hash<std::string>{}(kind) % 3;
    // A known name replaces the hashed pick. Names match exactly, case included; any other string,
    // even an empty one, keeps the hash's choice, which is the same for equal names within a run
    // but may differ between standard libraries.
    if (kind == "Zombie") {
        build = 0;
    } else if (kind == "Brute") {
        build = 1;
    } else if (kind == "Runner") {
        build = 2;
    }
    MonsterModelParts parts(root, size);
    builds[build](parts);
}

}  // namespace level
