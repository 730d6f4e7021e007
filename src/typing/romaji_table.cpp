#include "typing/romaji_table.h"

#include <algorithm>
#include <cstring>

#include "typing/romaji_source_units.h"
#include "typing/symbol_units.h"

namespace kwal {
namespace {

constexpr std::string_view kSmallTsu = "\x82\xC1";  // っ
constexpr std::string_view kKanaN = "\x82\xF1";     // ん
constexpr std::size_t kKanaBytes = 2;               // every kana is a double-byte character
constexpr std::size_t kStringBlockSize = 64 * 1024;

bool StartsWith(const char* text, const char* prefix) {
  const std::size_t length = std::strlen(prefix);
  return std::strncmp(text, prefix, length) == 0;
}

bool StartsWithAnyOf(const char* spelling, std::string_view letters) {
  return spelling[0] != '\0' && letters.find(spelling[0]) != std::string_view::npos;
}

// The first single-kana unit whose kana begins `text`; null when none does.
const SourceUnit* FindBaseUnit(const char* text) {
  for (const SourceUnit& unit : kBaseRomajiUnits) {
    if (StartsWith(text, unit.kana)) return &unit;
  }
  return nullptr;
}

// Appends a spelling, keeping the null end that the judge walks to. The
// source tables never give a unit more than the slots hold.
void AddSpelling(KanaUnit& unit, const char* spelling) {
  const int count = CountSpellings(unit);
  if (count < kMaxUnitSpellings) unit.spellings[count] = spelling;
}

}  // namespace

const char* RomajiTable::Join(std::string_view head, std::string_view tail) {
  const std::size_t size = head.size() + tail.size() + 1;
  if (size > block_left_) {
    const std::size_t block_size = std::max(size, kStringBlockSize);
    string_blocks_.push_back(std::make_unique<char[]>(block_size));
    block_next_ = string_blocks_.back().get();
    block_left_ = block_size;
  }
  char* result = block_next_;
  std::memcpy(result, head.data(), head.size());
  std::memcpy(result + head.size(), tail.data(), tail.size());
  result[head.size() + tail.size()] = '\0';
  block_next_ += size;
  block_left_ -= size;
  return result;
}

void RomajiTable::BuildBaseRomajiUnits() {
  base_units_.clear();
  base_units_.reserve(kRomajiBaseUnitCount);
  for (const SourceUnit& pair : kPairRomajiUnits) {
    KanaUnit unit;
    unit.kana = Join(pair.kana, "");
    for (const char* spelling : pair.spellings) {
      if (spelling == nullptr) break;
      AddSpelling(unit, Join(spelling, ""));
    }
    // Each pair can also be typed as its two kana one after the other
    // (KILYA for きゃ), first kana's spellings outermost.
    const SourceUnit* first = FindBaseUnit(pair.kana);
    const SourceUnit* second =
        std::strlen(pair.kana) > kKanaBytes ? FindBaseUnit(pair.kana + kKanaBytes) : nullptr;
    if (first != nullptr && second != nullptr) {
      for (const char* head : first->spellings) {
        if (head == nullptr) break;
        for (const char* tail : second->spellings) {
          if (tail == nullptr) break;
          AddSpelling(unit, Join(head, tail));
        }
      }
    }
    base_units_.push_back(unit);
  }
  for (const SourceUnit& base : kBaseRomajiUnits) {
    KanaUnit unit;
    unit.kana = Join(base.kana, "");
    for (const char* spelling : base.spellings) {
      if (spelling == nullptr) break;
      AddSpelling(unit, Join(spelling, ""));
    }
    base_units_.push_back(unit);
  }
}

// っ doubles the next consonant (KKA); before a vowel only the explicit small
// forms LTU and XTU work.
void RomajiTable::AppendSmallTsuUnits() {
  for (const KanaUnit& base : base_units_) {
    if (kKanaN == base.kana) continue;
    KanaUnit unit;
    unit.kana = Join(kSmallTsu, base.kana);
    for (const char* spelling : base.spellings) {
      if (spelling == nullptr) break;
      if (!StartsWithAnyOf(spelling, "AIUEO"))
        AddSpelling(unit, Join(std::string_view(spelling, 1), spelling));
      AddSpelling(unit, Join("LTU", spelling));
      AddSpelling(unit, Join("XTU", spelling));
    }
    final_units_.push_back(unit);
  }
}

// ん takes a single N before a consonant (also Y or W); before a vowel, N or
// another ん a single N would be read as part of the next kana, so it needs
// NN or XN there.
void RomajiTable::AppendNUnits() {
  for (const KanaUnit& base : base_units_) {
    if (kKanaN == base.kana) continue;
    KanaUnit unit;
    unit.kana = Join(kKanaN, base.kana);
    for (const char* spelling : base.spellings) {
      if (spelling == nullptr) break;
      if (!StartsWithAnyOf(spelling, "AIUENO")) AddSpelling(unit, Join("N", spelling));
      AddSpelling(unit, Join("NN", spelling));
      AddSpelling(unit, Join("XN", spelling));
    }
    final_units_.push_back(unit);
  }
}

void RomajiTable::Build() {
  Free();
  BuildBaseRomajiUnits();
  final_units_.reserve(kRomajiUnitCount);
  final_units_.push_back(ToKanaUnit(kReservedUnit));
  AppendSmallTsuUnits();
  AppendNUnits();
  for (const SourceUnit& special : kSpecialRomajiUnits) final_units_.push_back(ToKanaUnit(special));
  final_units_.insert(final_units_.end(), base_units_.begin(), base_units_.end());
  for (const SourceUnit& symbol : kSymbolUnits) final_units_.push_back(ToKanaUnit(symbol));
}

void RomajiTable::Free() {
  base_units_.clear();
  final_units_.clear();
  string_blocks_.clear();
  block_left_ = 0;
  block_next_ = nullptr;
}

namespace {

const RomajiTable& GlobalRomajiTable() {
  static RomajiTable table;
  static const bool built = [] {
    table.Build();
    return true;
  }();
  (void)built;
  return table;
}

}  // namespace

void InitRomajiTable() { (void)GlobalRomajiTable(); }

const KanaUnit* GetRomajiUnits() { return GlobalRomajiTable().Units().data(); }

int GetRomajiUnitCount() { return static_cast<int>(GlobalRomajiTable().Units().size()); }

KanaUnitTable RomajiUnits() { return GlobalRomajiTable().Units(); }

}  // namespace kwal
