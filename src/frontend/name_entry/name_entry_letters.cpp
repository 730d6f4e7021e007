/*
 * Builds the keyboard's key table at compile time and answers lookups on the shared entry numbers
 * 0 to 31. A typed character becomes an entry number, and that number then picks the key's model
 * and screen places, its ranking picture or its highlight. Nothing here changes at run time, so
 * the functions can be called in any order.
 */
#include "frontend/name_entry/name_entry_letters.h"

namespace kwal {
namespace {

constexpr std::int16_t kFirstLetterModel = 351;
constexpr float kKeyDepth = -25.0f;
constexpr float kTopRowY = 4.0f;
constexpr float kMiddleRowY = 0.8f;
constexpr float kBottomRowY = -2.4f;
constexpr int kRowLength = 11;  // A to K, L to V

// The bottom row does not keep the upper rows' spacing: its keys sit where
// their flashes are listed.
struct BottomKey {
  float x;
  std::int16_t flash_x;
  std::int16_t highlight_x;
};
constexpr BottomKey kBottomRow[10] = {
    {-9.44f, 84, 56},   {-7.36f, 136, 112}, {-5.44f, 184, 160}, {-3.52f, 232, 208}, {-1.76f, 276, 256},
    {-0.16f, 316, 296}, {1.6f, 360, 336},   {3.52f, 408, 384},  {6.72f, 488, 464},  {9.12f, 548, 512},
};

// Entries 0 to 21 are computed from row and column, and entries 22 to 31 read kBottomRow at entry
// - 22. Entry 14 (O) is row 1, column 3: x = -9.6 + 5.76 = -3.84, flash at 224,224 and highlight
// at 200,184. Because kKeys is constexpr, an index past the ten bottom keys would stop the
// compile.
constexpr std::array<NameLetterKey, kNameLetterCount> BuildKeys() {
  std::array<NameLetterKey, kNameLetterCount> keys{};
  for (int entry = 0; entry < kNameLetterCount; ++entry) {
    NameLetterKey& key = keys[entry];
    key.model = static_cast<std::int16_t>(kFirstLetterModel + entry);
    key.z = kKeyDepth;
    if (entry < 2 * kRowLength) {
      const int row = entry / kRowLength;
      const int column = entry % kRowLength;
      key.x = -9.6f + 1.92f * static_cast<float>(column);
      key.y = row == 0 ? kTopRowY : kMiddleRowY;
      key.flash_x = static_cast<std::int16_t>(80 + 48 * column);
      key.flash_y = static_cast<std::int16_t>(row == 0 ? 144 : 224);
      key.highlight_x = static_cast<std::int16_t>(56 + 48 * column);
      key.highlight_y = static_cast<std::int16_t>(row == 0 ? 104 : 184);
    } else {
      const BottomKey& bottom = kBottomRow[entry - 2 * kRowLength];
      key.x = bottom.x;
      key.y = kBottomRowY;
      key.flash_x = bottom.flash_x;
      key.flash_y = 304;
      key.highlight_x = bottom.highlight_x;
      key.highlight_y = 264;
    }
  }
  return keys;
}

constexpr std::array<NameLetterKey, kNameLetterCount> kKeys = BuildKeys();

// Letter entries 0 to 29 in the ranking bank: A-E, F-H, I-P, Q, R-Z, then
// ".", "-", "?", "!".
constexpr std::int16_t kRankingLetterSprites[kNameInitialLetterCount] = {
    835, 836, 837, 838, 839, 841, 842, 843, 845, 846, 847, 848, 849, 850, 851,
    852, 854, 856, 857, 858, 859, 860, 861, 862, 863, 864, 853, 844, 855, 840,
};

constexpr int kLetterW = 22;
constexpr int kLetterDot = 26;
constexpr int kLetterDash = 27;

}  // namespace

int NameLetterOfChar(std::uint8_t typed) {
  if (typed >= 'A' && typed <= 'Z') return typed - 'A';
  if (typed >= 'a' && typed <= 'z') return typed - 'a';
  switch (typed) {
    case '.':
      return 26;
    case '-':
      return 27;
    case '?':
      return 28;
    case '!':
      return 29;
    case 8:
      return kNameLetterDelete;
    case 10:
      return kNameLetterEnd;
    default:
      return -1;
  }
}

const std::array<NameLetterKey, kNameLetterCount>& NameLetterKeys() { return kKeys; }

// The bounds check also turns away delete (30), end (31) and -1, which have no picture. The signs
// fill the gaps in the letters' numbers: "!" is 840, between E at 839 and F at 841.
int RankingLetterSprite(int letter) {
  if (letter < 0 || letter >= kNameInitialLetterCount) return -1;
  return kRankingLetterSprites[letter];
}

// Side 0 uses sprites 476 to 479 and any other side 480 to 483, so "-" on side 1 gives 482. Delete
// and values outside the entry range fall through to the ordinary shape.
int NameKeyHighlightSprite(int side, int letter) {
  const int base = side == 0 ? 476 : 480;
  if (letter == kLetterW) return base + 1;
  if (letter == kLetterDot || letter == kLetterDash) return base + 2;
  if (letter == kNameLetterEnd) return base + 3;
  return base;
}

int NameEntrySubTitleSprite(int play_mode) { return play_mode == 1 ? 502 : 496; }

}  // namespace kwal
