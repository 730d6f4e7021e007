#pragma once
// The 3D model of each playable character.

#include <cstdint>

namespace kwal {

// Characters 1 to 20; -1 for any other id (a character without a model).
std::int32_t GetCharacterModelId(std::int32_t character);

}  // namespace kwal
