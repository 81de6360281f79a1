/*
 * Builds the figure from primitive shapes. DressFigure adds the body parts to the model, each
 * tagged with the limb it moves with, then fills in whichever gun objects the equipments hold, and
 * last enlarges the health bar and the stack-full sign. Parts are added and scales multiplied, so
 * a figure is meant to be dressed once.
 */
#include "level/looks/FigureLooks.h"

#include "characters/Equipments.h"
#include "level/Figure.h"
#include "level/looks/Palette.h"
#include "level/looks/Parts.h"
#include "loot/InventoryMaxMessageUI.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/hud/HealthBar.h"

namespace level {

using looks::Along;
using palette::Wood;
using platform::AddPart;
using platform::Colour;
using platform::GameObject;
using platform::Limb;
using platform::Shape;
using platform::Vec3;

namespace {

// References to the shared palette, so a change there recolours the figure too; the plain values
// beside them belong to these models alone.
const platform::Vec4& Uniform = palette::FigureUniform;
const platform::Vec4& Trousers = palette::FigureTrousers;
const platform::Vec4 Skin = Colour(0xe8b98f);
const platform::Vec4& Helmet = palette::FigureHelmet;
const platform::Vec4 Leather = Colour(0x6b4a2b);
const platform::Vec4 Steel = Colour(0x2c2e33);

constexpr float SignScale = 2.0f;  // the stack-full sign, to read from the game camera

// Adds one part and tags its mesh with a limb. It returns nothing, so a part that needs another
// setting calls AddPart itself, as the torso does.
void Limbed(GameObject& model, Shape shape, const platform::Vec4& colour, const Vec3& size,
            const Vec3& at, Limb limb, const Vec3& euler = platform::VecZero) {
    AddPart(model, shape, colour, size, at, euler).limb = limb;
}

void Pistol(GameObject& gun) {
    AddPart(gun, Shape::Box, Steel, {0.08f, 0.1f, 0.26f}, {0.0f, 0.05f, 0.08f});
    AddPart(gun, Shape::Box, Steel, {0.07f, 0.15f, 0.08f}, {0.0f, -0.04f, -0.02f});
}

void Shotgun(GameObject& gun) {
    // The barrel's length is its y size, 0.55; the turn by Along lays it on z, from 0.025 to
    // 0.575.
    AddPart(gun, Shape::Cylinder, Steel, {0.07f, 0.55f, 0.07f}, {0.0f, 0.05f, 0.3f},
            {Along, 0.0f, 0.0f});
    AddPart(gun, Shape::Box, Wood, {0.09f, 0.13f, 0.32f}, {0.0f, 0.0f, -0.05f});
    AddPart(gun, Shape::Box, Wood, {0.08f, 0.07f, 0.16f}, {0.0f, 0.0f, 0.26f});
}

void Rifle(GameObject& gun) {
    AddPart(gun, Shape::Box, Steel, {0.1f, 0.14f, 0.5f}, {0.0f, 0.04f, 0.16f});
    AddPart(gun, Shape::Box, Steel, {0.07f, 0.2f, 0.08f}, {0.0f, -0.1f, 0.22f}, {15.0f, 0, 0});
    AddPart(gun, Shape::Cylinder, Steel, {0.05f, 0.24f, 0.05f}, {0.0f, 0.05f, 0.52f},
            {Along, 0.0f, 0.0f});
    AddPart(gun, Shape::Box, Leather, {0.08f, 0.12f, 0.18f}, {0.0f, 0.0f, -0.14f});
}

}  // namespace

void DressFigure(const Figure& figure) {
    GameObject& model = *figure.model;
    // The legs are 0.8 tall and centred at 0.4, which puts the feet at the model's origin. The
    // belt, from 0.795 to 0.885, hides the seam between leg tops and torso.
    Limbed(model, Shape::Box, Trousers, {0.22f, 0.8f, 0.24f}, {-0.14f, 0.4f, 0.0f}, Limb::LeftLeg);
    Limbed(model, Shape::Box, Trousers, {0.22f, 0.8f, 0.24f}, {0.14f, 0.4f, 0.0f}, Limb::RightLeg);
    Limbed(model, Shape::Box, Leather, {0.58f, 0.09f, 0.36f}, {0.0f, 0.84f, 0.0f}, Limb::Body);
    auto& torso = AddPart(model, Shape::Box, Uniform, {0.56f, 0.62f, 0.34f}, {0.0f, 1.15f, 0.0f});
    torso.limb = Limb::Body;
    torso.castsShadow = true;
    // The pack's front face meets the torso's back at z = -0.17, so neither cuts into the other.
    Limbed(model, Shape::Box, Leather, {0.42f, 0.48f, 0.18f}, {0.0f, 1.15f, -0.26f}, Limb::Body);
    Limbed(model, Shape::Box, Uniform, {0.16f, 0.6f, 0.18f}, {-0.37f, 1.15f, 0.0f}, Limb::LeftArm);
    Limbed(model, Shape::Box, Uniform, {0.16f, 0.6f, 0.18f}, {0.37f, 1.15f, 0.0f}, Limb::RightArm);
    Limbed(model, Shape::Sphere, Skin, {0.34f, 0.36f, 0.34f}, {0.0f, 1.63f, 0.0f}, Limb::Head);
    Limbed(model, Shape::Box, Helmet, {0.4f, 0.14f, 0.42f}, {0.0f, 1.8f, 0.0f}, Limb::Head);

    // Equipments may be absent, and each gun is tested separately, so a figure may have some of
    // the three.
    if (const auto* equipments = figure.equipments) {
        if (GameObject* gun = equipments->_pistol.get()) {
            Pistol(*gun);
        }
        if (GameObject* gun = equipments->_shotgun.get()) {
            Shotgun(*gun);
        }
        if (GameObject* gun = equipments->_rifle.get()) {
            Rifle(*gun);
        }
    }
    if (figure.healthBar != nullptr) {
        DressHealthBar(*figure.healthBar);
    }
    if (figure.fullSign != nullptr) {
        if (GameObject* message = figure.fullSign->_message.get()) {
            looks::Enlarge(*message, SignScale);
        }
    }
}

// Scales the bar's parent rather than the bar itself, and does nothing without a parent. The scale
// compounds: a second call on the same bar gives 1.6 * 1.6 = 2.56.
void DressHealthBar(const Scripts::UI::HealthBar& bar) {
    if (platform::Transform* holder = bar.transform().parent()) {
        looks::Enlarge(holder->gameObject(), looks::HealthBarScale);
    }
}

}  // namespace level
