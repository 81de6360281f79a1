/*
 * Keeps the look of the level's particle effects in one constant table and copies the row asked
 * for into the platform's particle settings. Tuning an effect means editing its row; a new one
 * needs an enum value and a row. Nothing is created or played here: the caller gets plain settings
 * to make an effect with.
 */
#include "level/looks/Effects.h"

namespace level {

namespace {

using platform::Vec4;

// The table fills these members by position, so a member added or moved here must be added or
// moved in each row too. Neighbouring floats would otherwise swap meaning without a compile error.
struct Row {
    Effect effect;
    float duration;  // seconds of one cycle
    int burst;       // particles at its start; 0: only those emitted by hand
    float lifetimeMin, lifetimeMax;
    float speedMin, speedMax;
    float spreadAngle;
    float startSize, sizeEnd;
    Vec4 colourStart, colourEnd;
    float gravityModifier;
    // Only Impact sets this; the other effects have to be started or emitted by whoever owns them.
    bool playOnCreate;
    // Look-only effects added since the run's random sequence was fixed draw from their own.
    bool ownRandom = false;
};

// clang-format off
const Row Rows[] = {
    // effect               cycle  burst  lifetime      speed        spread size   end
    {Effect::MuzzleFlash,   0.05f, 6,     0.04f, 0.08f, 2.0f, 4.0f,  20.0f, 0.3f,  0.5f,
     {1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 0.0f, false},
    {Effect::Shells,        1.0f,  0,     0.5f,  0.7f,  1.5f, 2.5f,  30.0f, 0.05f, 1.0f,
     {0.85f, 0.7f, 0.3f, 1.0f}, {0.85f, 0.7f, 0.3f, 0.6f}, 1.0f, false},
    {Effect::Heal,          0.2f,  8,     0.5f,  0.8f,  0.6f, 1.2f,  40.0f, 0.15f, 0.0f,
     {0.4f, 1.0f, 0.5f, 0.9f},  {0.4f, 1.0f, 0.5f, 0.0f},  0.0f, false},
    {Effect::Impact,        0.1f,  8,     0.15f, 0.3f,  2.0f, 5.0f,  60.0f, 0.08f, 0.0f,
     {1.0f, 0.9f, 0.6f, 1.0f},  {1.0f, 0.5f, 0.2f, 0.0f},  0.0f, true},
    {Effect::PickUpSparkle, 0.2f,  10,    0.25f, 0.45f, 1.0f, 2.5f,  50.0f, 0.1f,  0.0f,
     {0.55f, 1.0f, 0.5f, 1.0f}, {0.9f, 1.0f, 0.6f, 0.0f},  0.0f, false},
    {Effect::TurretFlash,   0.05f, 6,     0.04f, 0.08f, 2.0f, 4.0f,  20.0f, 0.4f,  0.6f,
     {1.0f, 0.95f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 0.0f, false, true},
    {Effect::BankBurst,     0.2f,  0,     0.25f, 0.4f,  1.5f, 3.0f,  180.0f, 0.12f, 0.0f,
     {1.0f, 0.9f, 0.35f, 1.0f}, {0.6f, 1.0f, 0.5f, 0.0f}, 0.0f, false, true},
};
// clang-format on

}  // namespace

// Rows are found by their `effect`, not by position, so their order is free. An effect without a
// row gets the platform's default settings, and with two rows for one effect the later values
// would win.
platform::ParticleSettings EffectSettings(Effect effect) {
    platform::ParticleSettings s;
    for (const Row& row : Rows) {
        if (row.effect != effect) {
            continue;
        }
        s.duration = row.duration;
        if (row.burst > 0) {
            // One burst at time 0 of the cycle: MuzzleFlash releases 6 particles at once. For
            // Shells and BankBurst the list is left as it was constructed.
            s.bursts = {{0.0f, row.burst}};
        }
        s.lifetimeMin = row.lifetimeMin;
        s.lifetimeMax = row.lifetimeMax;
        s.speedMin = row.speedMin;
        s.speedMax = row.speedMax;
        s.spreadAngle = row.spreadAngle;
        s.startSize = row.startSize;
        s.sizeEnd = row.sizeEnd;
        s.colourStart = row.colourStart;
        s.colourEnd = row.colourEnd;
        s.gravityModifier = row.gravityModifier;
        s.playOnCreate = row.playOnCreate;
        // True for TurretFlash and BankBurst; shorter rows fall back on the member's default,
        // false. Drawing from the shared sequence would shift the numbers that later draws of the
        // run receive.
        s.ownRandom = row.ownRandom;
    }
    return s;
}

}  // namespace level
