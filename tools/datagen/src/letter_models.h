#pragma once
// The stage select's letter models in the "common" bank: digits 0 to 9 as
// models 4 to 13, letters A to Z as 14 to 39 and '-' as model 1, each a row
// of blocks on a 5 x 7 grid two units high; model 43 is the start object (a
// block arrow pointing right) and model 44 a separate glyph (a small
// square). The name entry's keys use the same letters in their own bank.

#include <cstdint>
#include <string>
#include <vector>

#include "effect_models.h"

namespace kwal::datagen {

inline constexpr int32_t kDemoStartObjectModel = 43;
inline constexpr int32_t kDemoSeparateGlyphModel = 44;

// The letter models and the two others, at their common-bank ids.
std::vector<BankModel> LetterModels(const std::string& texture);

// The ranking name entry's 32 keys in the "name" bank, models 351 to 382:
// A to Z, ".", "-", "?", "!", delete and end, block letters as above.
inline constexpr int32_t kDemoFirstNameKeyModel = 351;
std::vector<BankModel> NameEntryKeyModels(const std::string& texture);

}  // namespace kwal::datagen
