#pragma once
// The model substitution table of the game record as the loaders read it: the
// player characters' model banks and bodies are asked for by placeholder ids,
// and the record says which banks and bodies really stand behind them.

#include <cstdint>

namespace kwal {

// The model bank the record keeps for placeholder bank 101, 103 or 104 (the
// first word of the character's row); any other id stands for itself.
std::int32_t GetReplacementModelId(std::int32_t placeholder);

// Word `word` (0 to 5) of row `row` (0 to 2) of the table; 0 outside it.
std::int32_t ModelSubstitutionWord(std::int32_t row, std::int32_t word);

}  // namespace kwal
