#pragma once

#include <string>

namespace platform {
class GameObject;
}

namespace level {

// A monster's model by its kind: colour and build by name, everything scaled by its size.
void DressMonster(platform::GameObject& root, const std::string& kind, float size);

}  // namespace level
