#pragma once
// `MapBodyVariant`: from chapter 4 on, three enemy bodies are swapped for
// their later-chapter variants.

#include <cstdint>

namespace kwal {

std::int32_t MapBodyVariant(std::int32_t sub_type);

}  // namespace kwal
