#pragma once

#include "platform/graphics/MeshRenderer.h"

// The colours the looks share between areas.
namespace level::palette {

inline const platform::Vec4 NoteGreen = platform::Colour(0x6fbf5a);
inline const platform::Vec4 NoteBand = platform::Colour(0xefe6b8);
inline const platform::Vec4 CrateWood = platform::Colour(0x6e4a2a);
inline const platform::Vec4 CrateDark = platform::Colour(0x45291a);
inline const platform::Vec4 Hazard = platform::Colour(0xe8b530);
inline const platform::Vec4 Gunmetal = platform::Colour(0x3d434b);
inline const platform::Vec4 PadSlate = platform::Colour(0x34404c);
inline const platform::Vec4 PadPlate = platform::Colour(0x55677a);
inline const platform::Vec4 PadRim = platform::Colour(0x1d242b);
inline const platform::Vec4 Timber = platform::Colour(0xa88a5c);
inline const platform::Vec4 Wood = platform::Colour(0x7a4a24);  // gun stocks, tree trunks, doors

// Friend and foe. The figure, the turrets and the hostages wear blue and gold; the monsters keep
// to green, purple and crimson, and the boss to blood red and black, so no foe's body shares a
// friend's hue (tests/level/PaletteTest.cpp holds them 40 degrees apart at least).
inline const platform::Vec4 FigureUniform = platform::Colour(0x3d6fb6);
inline const platform::Vec4 FigureHelmet = platform::Colour(0x2c4f86);
inline const platform::Vec4 FigureTrousers = platform::Colour(0x2b3a52);
inline const platform::Vec4 TurretHousing = platform::Colour(0x4f7fb8);
inline const platform::Vec4 TurretPlate = platform::Colour(0x35577f);
inline const platform::Vec4 HostageGold = platform::Colour(0xf2d04f);

inline const platform::Vec4 ZombieSkin = platform::Colour(0x78b04a);
inline const platform::Vec4 ZombieRags = platform::Colour(0x465c3c);
inline const platform::Vec4 BruteHide = platform::Colour(0x8a4fc0);
inline const platform::Vec4 BruteDark = platform::Colour(0x55307a);
inline const platform::Vec4 BruteBone = platform::Colour(0xd8cfc0);
inline const platform::Vec4 RunnerSkin = platform::Colour(0xd23c5a);
inline const platform::Vec4 RunnerDark = platform::Colour(0x7a2235);
inline const platform::Vec4 MonsterEyes = platform::Colour(0xf5e663);

}  // namespace level::palette
