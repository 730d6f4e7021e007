/*
 * Holds the fixed data of lesson 2 and the lookups over it: the keys of each drill, the keyboard
 * area of each key, the single-character words with the key that types them, the page texts and
 * the voice ids. The exercise kinds 0 to 6 are shared between two lookups: `DrillKeys` answers for
 * 0, 1, 3 and 4, `LessonPracticeList` for 2, 5 and 6. Lookups report a miss with an empty span, a
 * null pointer or -1, so callers have to allow for it. The spans and pointers they return refer to
 * static storage and stay valid for the whole run.
 */
#include "modes/tutorial/lesson2_tables.h"

#include <cstring>
#include <set>
#include <string_view>
#include <vector>

#include "typing/word_list_names.h"

namespace kwal {
namespace {

// Marks a drill key as typed with SHIFT by setting one extra bit on its code. This works only
// while the bit lies outside the plain codes, the largest of which is 0x92 here; the reader of a
// drill list has to split the two again.
constexpr std::uint16_t S(std::uint16_t code) { return static_cast<std::uint16_t>(code | kDrillShiftBit); }

// clang-format off
constexpr std::uint16_t kLetters[] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};
// The 26 letters again, then the digits in keyboard order: 0x02 to 0x0A are 1 to 9 and 0x0B is 0.
// That makes 36 keys.
constexpr std::uint16_t kLettersAndDigits[] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,
};
// minus, yen, at-sign, left and right bracket, semicolon, colon, comma, period
constexpr std::uint16_t kSymbols[] = {0x0C, 0x7D, 0x91, 0x1A, 0x1B, 0x27, 0x92, 0x33, 0x34};
// The nine plain symbols come first, then eleven SHIFT keys: 1 to 9, minus and slash. SHIFT+0 is
// left out; the word table has no symbol for it outside the kana rows.
constexpr std::uint16_t kSymbolsAndShifted[] = {
    0x0C, 0x7D, 0x91, 0x1A, 0x1B, 0x27, 0x92, 0x33, 0x34,
    S(0x02), S(0x03), S(0x04), S(0x05), S(0x06), S(0x07), S(0x08), S(0x09), S(0x0A), S(0x0C), S(0x35),
};
// 3 e 4 5 6 t g h : b x d r p c q a z w s u i 1 , k
constexpr std::uint16_t kKanaFirst[] = {
    0x04, 0x12, 0x05, 0x06, 0x07, 0x14, 0x22, 0x23, 0x92, 0x30, 0x2D, 0x20, 0x13,
    0x19, 0x2E, 0x10, 0x1E, 0x2C, 0x11, 0x1F, 0x16, 0x17, 0x02, 0x33, 0x25,
};
// f v 2 ^ - j n [ / m 7 8 9 o l . ; backslash 0, SHIFT+0, y
constexpr std::uint16_t kKanaSecond[] = {
    0x21, 0x2F, 0x03, 0x90, 0x0C, 0x24, 0x31, 0x1A, 0x35, 0x32, 0x08,
    0x09, 0x0A, 0x18, 0x26, 0x34, 0x27, 0x2B, 0x0B, S(0x0B), 0x15,
};
// the small kana, at-sign, left bracket, comma, period and the corner brackets
constexpr std::uint16_t kKanaSymbols[] = {
    S(0x04), S(0x12), S(0x05), S(0x06), S(0x07), 0x91, 0x1A, 0x33, 0x34, S(0x1A), S(0x1B),
};

// One row for each of 48 keys. The second value splits the keyboard into left (0) and right (1),
// with 5, T, G and B the last keys on the left. The third is 0 for the two upper rows and 1 for
// the two lower ones. Y (0x15) is therefore 1, 0 and B (0x30) is 0, 1. Codes stand here without
// the SHIFT bit, and each key of the drill lists has its row, so a new drill key needs one as
// well.
constexpr KeyHint kHints[] = {
    {0x02, 0, 0}, {0x03, 0, 0}, {0x04, 0, 0}, {0x05, 0, 0}, {0x06, 0, 0},
    {0x10, 0, 0}, {0x11, 0, 0}, {0x12, 0, 0}, {0x13, 0, 0}, {0x14, 0, 0},
    {0x1E, 0, 1}, {0x1F, 0, 1}, {0x20, 0, 1}, {0x21, 0, 1}, {0x22, 0, 1},
    {0x2C, 0, 1}, {0x2D, 0, 1}, {0x2E, 0, 1}, {0x2F, 0, 1}, {0x30, 0, 1},
    {0x07, 1, 0}, {0x08, 1, 0}, {0x09, 1, 0}, {0x0A, 1, 0}, {0x0B, 1, 0},
    {0x0C, 1, 0}, {0x90, 1, 0}, {0x7D, 1, 0}, {0x15, 1, 0}, {0x16, 1, 0},
    {0x17, 1, 0}, {0x18, 1, 0}, {0x19, 1, 0}, {0x91, 1, 0}, {0x1A, 1, 0},
    {0x23, 1, 1}, {0x24, 1, 1}, {0x25, 1, 1}, {0x26, 1, 1}, {0x27, 1, 1},
    {0x92, 1, 1}, {0x1B, 1, 1}, {0x31, 1, 1}, {0x32, 1, 1}, {0x33, 1, 1},
    {0x34, 1, 1}, {0x35, 1, 1}, {0x2B, 1, 1},
};

// The texts are single full-width characters in Shift-JIS, written as escapes so that the source
// file's encoding cannot alter them. The last value is 62 where the character needs SHIFT and 0
// elsewhere. Romaji and kana rows share the table, so a key does not identify a row: 0x04 with 62
// is both ＃ and ぁ. Only the text is unique, which is why `FindLessonWord` searches by it.
constexpr LessonWord kWords[] = {
    {"\x82\x60", 0x1E, 0},  // Ａ
    {"\x82\x61", 0x30, 0},  // Ｂ
    {"\x82\x62", 0x2E, 0},  // Ｃ
    {"\x82\x63", 0x20, 0},  // Ｄ
    {"\x82\x64", 0x12, 0},  // Ｅ
    {"\x82\x65", 0x21, 0},  // Ｆ
    {"\x82\x66", 0x22, 0},  // Ｇ
    {"\x82\x67", 0x23, 0},  // Ｈ
    {"\x82\x68", 0x17, 0},  // Ｉ
    {"\x82\x69", 0x24, 0},  // Ｊ
    {"\x82\x6a", 0x25, 0},  // Ｋ
    {"\x82\x6b", 0x26, 0},  // Ｌ
    {"\x82\x6c", 0x32, 0},  // Ｍ
    {"\x82\x6d", 0x31, 0},  // Ｎ
    {"\x82\x6e", 0x18, 0},  // Ｏ
    {"\x82\x6f", 0x19, 0},  // Ｐ
    {"\x82\x70", 0x10, 0},  // Ｑ
    {"\x82\x71", 0x13, 0},  // Ｒ
    {"\x82\x72", 0x1F, 0},  // Ｓ
    {"\x82\x73", 0x14, 0},  // Ｔ
    {"\x82\x74", 0x16, 0},  // Ｕ
    {"\x82\x75", 0x2F, 0},  // Ｖ
    {"\x82\x76", 0x11, 0},  // Ｗ
    {"\x82\x77", 0x2D, 0},  // Ｘ
    {"\x82\x78", 0x15, 0},  // Ｙ
    {"\x82\x79", 0x2C, 0},  // Ｚ
    {"\x82\x4f", 0x0B, 0},  // ０
    {"\x82\x50", 0x02, 0},  // １
    {"\x82\x51", 0x03, 0},  // ２
    {"\x82\x52", 0x04, 0},  // ３
    {"\x82\x53", 0x05, 0},  // ４
    {"\x82\x54", 0x06, 0},  // ５
    {"\x82\x55", 0x07, 0},  // ６
    {"\x82\x56", 0x08, 0},  // ７
    {"\x82\x57", 0x09, 0},  // ８
    {"\x82\x58", 0x0A, 0},  // ９
    {"\x81\x7c", 0x0C, 0},  // －
    {"\x81\x4f", 0x90, 0},  // ＾
    {"\x81\x8f", 0x7D, 0},  // ￥
    {"\x81\x97", 0x91, 0},  // ＠
    {"\x81\x6d", 0x1A, 0},  // ［
    {"\x81\x6e", 0x1B, 0},  // ］
    {"\x81\x47", 0x27, 0},  // ；
    {"\x81\x46", 0x92, 0},  // ：
    {"\x81\x43", 0x33, 0},  // ，
    {"\x81\x44", 0x34, 0},  // ．
    {"\x81\x5e", 0x35, 0},  // ／
    {"\x81\x49", 0x02, 62},  // ！
    {"\x81\x68", 0x03, 62},  // ”
    {"\x81\x94", 0x04, 62},  // ＃
    {"\x81\x90", 0x05, 62},  // ＄
    {"\x81\x93", 0x06, 62},  // ％
    {"\x81\x95", 0x07, 62},  // ＆
    {"\x81\x66", 0x08, 62},  // ’
    {"\x81\x69", 0x09, 62},  // （
    {"\x81\x6a", 0x0A, 62},  // ）
    {"\x81\x81", 0x0C, 62},  // ＝
    {"\x81\x48", 0x35, 62},  // ？
    {"\x82\xca", 0x02, 0},  // ぬ
    {"\x82\xd3", 0x03, 0},  // ふ
    {"\x82\xa0", 0x04, 0},  // あ
    {"\x82\xa4", 0x05, 0},  // う
    {"\x82\xa6", 0x06, 0},  // え
    {"\x82\xa8", 0x07, 0},  // お
    {"\x82\xe2", 0x08, 0},  // や
    {"\x82\xe4", 0x09, 0},  // ゆ
    {"\x82\xe6", 0x0A, 0},  // よ
    {"\x82\xed", 0x0B, 0},  // わ
    {"\x82\xbf", 0x1E, 0},  // ち
    {"\x82\xb1", 0x30, 0},  // こ
    {"\x82\xbb", 0x2E, 0},  // そ
    {"\x82\xb5", 0x20, 0},  // し
    {"\x82\xa2", 0x12, 0},  // い
    {"\x82\xcd", 0x21, 0},  // は
    {"\x82\xab", 0x22, 0},  // き
    {"\x82\xad", 0x23, 0},  // く
    {"\x82\xc9", 0x17, 0},  // に
    {"\x82\xdc", 0x24, 0},  // ま
    {"\x82\xcc", 0x25, 0},  // の
    {"\x82\xe8", 0x26, 0},  // り
    {"\x82\xe0", 0x32, 0},  // も
    {"\x82\xdd", 0x31, 0},  // み
    {"\x82\xe7", 0x18, 0},  // ら
    {"\x82\xb9", 0x19, 0},  // せ
    {"\x82\xbd", 0x10, 0},  // た
    {"\x82\xb7", 0x13, 0},  // す
    {"\x82\xc6", 0x1F, 0},  // と
    {"\x82\xa9", 0x14, 0},  // か
    {"\x82\xc8", 0x16, 0},  // な
    {"\x82\xd0", 0x2F, 0},  // ひ
    {"\x82\xc4", 0x11, 0},  // て
    {"\x82\xb3", 0x2D, 0},  // さ
    {"\x82\xf1", 0x15, 0},  // ん
    {"\x82\xc2", 0x2C, 0},  // つ
    {"\x82\xd9", 0x0C, 0},  // ほ
    {"\x82\xd6", 0x90, 0},  // へ
    {"\x82\xde", 0x1B, 0},  // む
    {"\x82\xea", 0x27, 0},  // れ
    {"\x82\xaf", 0x92, 0},  // け
    {"\x82\xcb", 0x33, 0},  // ね
    {"\x82\xe9", 0x34, 0},  // る
    {"\x82\xdf", 0x35, 0},  // め
    {"\x82\xeb", 0x2B, 0},  // ろ
    {"\x82\xf0", 0x0B, 62},  // を
    {"\x82\x9f", 0x04, 62},  // ぁ
    {"\x82\xa1", 0x12, 62},  // ぃ
    {"\x82\xa3", 0x05, 62},  // ぅ
    {"\x82\xa5", 0x06, 62},  // ぇ
    {"\x82\xa7", 0x07, 62},  // ぉ
    {"\x82\xc1", 0x2C, 62},  // っ
    {"\x81\x41", 0x33, 62},  // 、
    {"\x81\x42", 0x34, 62},  // 。
    {"\x81\x75", 0x1A, 62},  // 「
    {"\x81\x76", 0x1B, 62},  // 」
};
// clang-format on

constexpr const char* kLines21_0[] = {
    "\x8e\x67\x97\x70\x95\x70\x93\x78\x82\xcc\x8d\x82\x82\xa2\x83\x41\x83\x8b\x83\x74\x83\x40\x83\x78\x83\x62"
    "\x83\x67\x83\x4c\x81\x5b\x82\xcc",  // 使用頻度の高いアルファベットキーの
    "\x88\xca\x92\x75\x82\xf0\x83\x7d\x83\x58\x83\x5e\x81\x5b\x82\xb5\x82\xe6\x82\xa4\x21",  // 位置をマスターしよう!
};
// Adjacent literals join into one string, so this array has two lines although it is written as
// four literals. A comma added or lost between them would change the number of lines.
constexpr const char* kLines21_1[] = {
    "\x83\x41\x83\x8b\x83\x74\x83\x40\x83\x78\x83\x62\x83\x67\x82\xcc\x88\xca\x92\x75\x82\xc6\x82\xc6\x82"
    "\xe0\x82\xc9\x81\x41",  // アルファベットの位置とともに、
    "\x90\x94\x8e\x9a\x83\x4c\x81\x5b\x82\xcc\x88\xca\x92\x75\x82\xe0\x8a\x6f\x82\xa6\x82\xe6\x82\xa4"
    "\x21",  // 数字キーの位置も覚えよう!
};
// The text names rank D and 30 enemies, so it has to agree with the target of 30 that 2-1 passes
// to `EnemyPractice`. The digits are escapes as well, because a plain 30 right after `\xc9` would
// be read as part of that escape.
constexpr const char* kLines21_2[] = {
    "\x82\xb1\x82\xcc\x8f\xcd\x82\xc5\x8a\x77\x82\xf1\x82\xbe\x83\x4c\x81\x5b\x82\xcc\x8d\xc5\x8f"
    "\x49\x83\x65\x83\x58\x83\x67\x82\xbe\x81\x42",  // この章で学んだキーの最終テストだ。
    "\x83\x89\x83\x93\x83\x4e\x44\x82\xf0\x8f\x6f\x82\xb3\x82\xb8\x82\xc9\x33\x30\x91\xcc\x82"
    "\xcc",  // ランクDを出さずに30体の
    "\x93\x47\x82\xf0\x93\x7c\x82\xb9\x82\xce\x83\x4e\x83\x8a\x83\x41\x82\xc6\x82\xc8\x82\xe9\x81"
    "\x42",  // 敵を倒せばクリアとなる。
};
constexpr const char* kLines22_0[] = {
    "\x93\xc1\x8e\xea\x83\x4c\x81\x5b\x83\x7d\x83\x58\x83\x5e\x81\x5b\x8a\xee\x96\x7b\x95\xd2\x82\xcc\x90\xe0"
    "\x96\xbe",  // 特殊キーマスター基本編の説明
};
constexpr const char* kLines22_1[] = {
    "\x93\xc1\x8e\xea\x83\x4c\x81\x5b\x83\x7d\x83\x58\x83\x5e\x81\x5b\x94\xad\x93\x57\x95\xd2\x82\xcc\x90\xe0"
    "\x96\xbe",  // 特殊キーマスター発展編の説明
};
constexpr const char* kLines22_2[] = {
    "\x8d\xc5\x8f\x49\x83\x65\x83\x58\x83\x67\x82\xcc\x90\xe0\x96\xbe",  // 最終テストの説明
};
// Set 3 is shown before set 2: page 9 of 2-2 introduces the SHIFT drill with it, and page 16
// follows with the final test's text.
constexpr const char* kLines22_3[] = {
    "\x93\xc1\x8e\xea\x83\x4c\x81\x5b\x83\x7d\x83\x58\x83\x5e\x81\x5b\x83\x56\x83\x74\x83\x67\x83\x4c\x81\x5b"
    "\x95\xd2\x82\xcc\x90\xe0\x96\xbe",  // 特殊キーマスターシフトキー編の説明
};
// The 50 in the last line has to agree with the enemy target that 2-3 passes to `EnemyPractice`.
constexpr const char* kLines23_0[] = {
    "\x82\xa2\x82\xe6\x82\xa2\x82\xe6\x8d\xa1\x82\xdc\x82\xc5\x8a\x77\x82\xf1\x82\xbe\x83\x4c\x81\x5b\x91\x53"
    "\x82\xc4\x82\xaa\x8f\x6f\x8c\xbb\x82\xb7\x82\xe9",  // いよいよ今まで学んだキー全てが出現する
    "\x8d\xc5\x8f\x49\x83\x65\x83\x58\x83\x67\x82\xc6\x82\xc8\x82\xe9\x81\x42",  // 最終テストとなる。
    "\x83\x89\x83\x93\x83\x4e\x44\x88\xc8\x89\xba\x82\xf0\x8f\x6f\x82\xb3\x82\xb8\x82\xc9\x81\x41\x35\x30\x91"
    "\xcc\x82\xf0\x93\x7c\x82\xb5\x82\xab\x82\xea\x21",  // ランクD以下を出さずに、50体を倒しきれ!
};

// The practice lists by kind 2, 5, 6: romaji then kana.
constexpr std::string_view kPracticeLists[3][2] = {
    {"lesson2_1_R", "lesson2_1_K"}, {"lesson2_2_R", "lesson2_2_K"}, {"lesson2_3_R", "lesson2_3_K"}};

// clang-format off
constexpr std::int32_t kRemarkA[] = {1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107};
constexpr std::int32_t kRemarkB[] = {1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118};
constexpr std::int32_t kRemarkC[] = {1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 1129, 1130, 1131};
// The four sets have 8, 9, 12 and 13 ids, with gaps between them (1131 is followed by 1140), so an
// id cannot be worked out from the set number alone.
constexpr std::int32_t kRemarkD[] = {1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150, 1151,
                                     1152};
// clang-format on

}  // namespace

// The romaji and kana lists differ in length, so one arm of each choice is made a span explicitly.
// Two bare arrays would decay to pointers there and lose their sizes.
std::span<const std::uint16_t> DrillKeys(int kind, bool kana_layout) {
  switch (kind) {
    case 0:
      return kana_layout ? std::span<const std::uint16_t>(kKanaFirst) : kLetters;
    case 1:
      return kana_layout ? std::span<const std::uint16_t>(kKanaSecond) : kLettersAndDigits;
    case 3:
      return kana_layout ? std::span<const std::uint16_t>(kKanaSymbols) : kSymbols;
    case 4:
      // Kana has no list of this kind. 2-2 jumps over the page that would drill it.
      return kana_layout ? std::span<const std::uint16_t>() : kSymbolsAndShifted;
    default:
      return {};
  }
}

std::span<const KeyHint> KeyHintTable() { return kHints; }

// Expects the bare key code: a drill code that still carries the SHIFT bit matches no row and
// gives null.
const KeyHint* FindKeyHint(std::int32_t key) {
  for (const KeyHint& hint : kHints)
    if (hint.key == key) return &hint;
  return nullptr;
}

std::span<const LessonWord> LessonWordTable() { return kWords; }

// Compares the whole string byte for byte, so a word of two or more characters is not found even
// if it begins with one from the table. `"\x82\x60"` gives the row for key 0x1E without SHIFT.
// Null and unknown texts both return null.
const LessonWord* FindLessonWord(const char* text) {
  if (text == nullptr) return nullptr;
  for (const LessonWord& word : kWords)
    if (std::strcmp(word.text, text) == 0) return &word;
  return nullptr;
}

// Turns a practice kind into an index into `kWordListNames`. Kind 5 in kana, for example, picks
// row 1, column 1, and searches for "lesson2_2_K". The result is -1 both for a kind without a
// practice list and for a name the word lists do not contain, so check it before using it as an
// index.
int LessonPracticeList(int kind, bool kana_layout) {
  const int row = kind == 2 ? 0 : kind == 5 ? 1 : kind == 6 ? 2 : -1;
  if (row < 0) return -1;
  const std::string_view name = kPracticeLists[row][kana_layout ? 1 : 0];
  // The index is found by name, so the order of the word lists may change without touching this
  // table.
  for (int index = 0; index < kWordListNameCount; ++index)
    if (kWordListNames[static_cast<std::size_t>(index)] == name) return index;
  return -1;
}

// The sum is unique only while `set` is below 10: set 10 of sub-lesson 0 would collide with set 0
// of sub-lesson 1. Combinations without text, such as set 4 of each sub-lesson, give an empty
// span.
std::span<const char* const> Lesson2PageLines(int sub_lesson, int set) {
  switch (sub_lesson * 10 + set) {
    case 0:
      return kLines21_0;
    case 1:
      return kLines21_1;
    case 2:
      return kLines21_2;
    case 10:
      return kLines22_0;
    case 11:
      return kLines22_1;
    case 12:
      return kLines22_2;
    case 13:
      return kLines22_3;
    case 20:
      return kLines23_0;
    default:
      return {};
  }
}

// A set outside 0 to 3 gives an empty span, so a loop over it does nothing.
std::span<const std::int32_t> RemarkVoices(int set) {
  switch (set) {
    case 0:
      return kRemarkA;
    case 1:
      return kRemarkB;
    case 2:
      return kRemarkC;
    case 3:
      return kRemarkD;
    default:
      return {};
  }
}

// Collects the lesson's voice ids once, on the first call. The set drops duplicates and leaves the
// ids in rising order, and the static vector keeps the returned span valid afterwards. An id added
// to the lesson elsewhere does not appear by itself unless one of the tables or ranges below
// covers it.
std::span<const std::int32_t> Lesson2VoiceIds() {
  static const std::vector<std::int32_t> ids = [] {
    std::set<std::int32_t> all = {kLesson2MenuVoice, kLesson2ReminderVoice, kLesson2LateReminderVoice,
                                  kDrillStartVoice,  kPracticeStartVoice,   kSpeedResultVoice,
                                  kWorstKeysVoice,   kFailedVoice,          kRetryVoices[0],
                                  kRetryVoices[1]};
    for (int item = 0; item < 3; ++item) all.insert(kLesson2ItemVoice + item);
    // Offsets 0 to 3, one for each of the pages 2 to 5 of 2-1's gauge demo.
    for (int line = 0; line < 4; ++line) all.insert(kGaugeDemoVoice + line);
    // Covers five sets for each sub-lesson, 15 ids up to the base plus 24. The sets that have a
    // voice but no text lines are included, so this range must grow if a sub-lesson gets a sixth
    // set.
    for (int sub = 0; sub < 3; ++sub)
      for (int set = 0; set < 5; ++set) all.insert(kLesson2TextVoice + sub * 10 + set);
    for (int set = 0; set < kRemarkSets; ++set)
      for (std::int32_t id : RemarkVoices(set)) all.insert(id);
    return std::vector<std::int32_t>(all.begin(), all.end());
  }();
  return ids;
}

}  // namespace kwal
