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

}  // namespace level::palette
