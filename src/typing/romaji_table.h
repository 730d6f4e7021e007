#pragma once
// The romaji unit table: every kana unit a reading can be split into, with
// all the romaji key strings accepted for it. Built once from the source
// tables; the judge's first-match split, the saved preferred spellings and
// the first-key lists all depend on its unit order and spelling order.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "typing/kana_unit.h"

namespace kwal {

inline constexpr int kRomajiUnitCount = 824;
// The intermediate list: the pair units followed by the single units.
inline constexpr int kRomajiBaseUnitCount = 207;

class RomajiTable {
 public:
  RomajiTable() = default;
  RomajiTable(const RomajiTable&) = delete;
  RomajiTable& operator=(const RomajiTable&) = delete;

  // `BuildRomajiTable`: (re)builds both lists. The final list holds, in this
  // order: the reserved unit 0; っ before each intermediate unit except ん
  // (1 to 206); ん before each of them (207 to 412); っん and んん (413, 414);
  // the intermediate units (415 to 621); the symbol units (622 to 823).
  // Compounds come before their parts, so a first-match split finds them.
  void Build();

  // `FreeRomajiTable`: empties both lists and frees their strings.
  void Free();

  // The final list, indexed by unit index; empty until built.
  KanaUnitTable Units() const { return final_units_; }
  // The intermediate list (`BuildBaseRomajiUnits`).
  KanaUnitTable BaseUnits() const { return base_units_; }

 private:
  void BuildBaseRomajiUnits();
  void AppendSmallTsuUnits();
  void AppendNUnits();
  const char* Join(std::string_view head, std::string_view tail);

  std::vector<KanaUnit> base_units_;
  std::vector<KanaUnit> final_units_;
  // Derived strings live in a few large blocks that never move.
  std::vector<std::unique_ptr<char[]>> string_blocks_;
  std::size_t block_left_ = 0;
  char* block_next_ = nullptr;
};

// `InitRomajiTable`: builds the global table; every accessor below also
// builds it on first use, so calling this at start-up only moves the cost.
void InitRomajiTable();

// `GetRomajiUnits` / `GetRomajiUnitCount`: the global table's final list.
const KanaUnit* GetRomajiUnits();
int GetRomajiUnitCount();
KanaUnitTable RomajiUnits();

}  // namespace kwal
