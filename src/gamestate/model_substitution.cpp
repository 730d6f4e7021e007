/*
 * Looks up the game record's model substitution table: it turns a placeholder bank into the bank
 * stored in its row and gives range-checked access to a row's words.
 */
#include "gamestate/model_substitution.h"

#include "gamestate/game_record.h"

namespace kwal {
namespace {

constexpr int kSubstitutionRows = 3;
constexpr int kSubstitutionWords = 6;
// The placeholder bank of each character's row, in row order.
constexpr std::int32_t kPlaceholderBanks[kSubstitutionRows] = {101, 103, 104};

}  // namespace

// Bank 103 matches row 1, so the result is word 0 of that row; 102 matches no row and comes back
// unchanged.
std::int32_t GetReplacementModelId(std::int32_t placeholder) {
  for (int row = 0; row < kSubstitutionRows; ++row) {
    if (kPlaceholderBanks[row] == placeholder) return ModelSubstitutionWord(row, 0);
  }
  return placeholder;
}

std::int32_t ModelSubstitutionWord(std::int32_t row, std::int32_t word) {
  if (row < 0 || row >= kSubstitutionRows || word < 0 || word >= kSubstitutionWords) return 0;
  const ModelSubstitutionRow& entry = GetUserData().model_substitution[row];
  switch (word) {
    case 0:
      return entry.placeholder_model;
    case 1:
      return entry.replacement_bank;
    case 2:
      return entry.zero;
    case 3:
      return entry.further_ids[0];
    case 4:
      return entry.further_ids[1];
    // Only word 5 gets here, as the range check above has already returned 0 for larger or
    // negative words.
    default:
      return entry.row_index;
  }
}

}  // namespace kwal
