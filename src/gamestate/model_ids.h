#pragma once
// The 3D model of each playable character.

#include <cstdint>

namespace kwal {

// Characters 1 to 20; -1 for any other id (a character without a model).
std::int32_t GetCharacterModelId(std::int32_t character);

// Items 21 to 50 and then characters 1 to 20, as the item windows show them;
// 5145 for any other id.
std::int32_t GetItemModelId(std::int32_t item);

}  // namespace kwal
