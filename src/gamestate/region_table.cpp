/*
 * Answers lookups in three constant tables: regions with their prefecture counts, prefecture names
 * by code, and bracketed prefecture names by list row. The tables share one numbering that follows
 * the region order: a region's rows begin at first_list_row, and a row plus 1 is the prefecture
 * code. The lookups check the range and return pointers into static storage, which callers must
 * not free. PrefectureFromRegionIndex turns a region and an index within it into a code by adding
 * up the counts. A change to a count or to the order of the names therefore has to be carried
 * through all three tables.
 */
#include "gamestate/region_table.h"

namespace kwal {
namespace {

// Puts the bracket bytes around a name by joining adjacent string literals, so the name must
// itself be a literal or a macro that expands to one; a const char pointer would not compile.
// Escapes are converted before literals are joined, so \x79 cannot swallow the first characters of
// the name.
#define KWAL_BRACKETED(name) "\x81\x79" name "\x81\x7A"

// The names are macros because each region name is used twice, plain and inside KWAL_BRACKETED.
// Byte escapes keep the text in CP932 whatever encoding the source file has. Each character here
// takes two bytes, and the second may lie in the ASCII range, as 0x43 in \x8A\x43, so code that
// searches or cuts these names byte by byte can hit the middle of a character.
#define KWAL_REGION_0 "\x96\x6B\x8A\x43\x93\xB9\x92\x6E\x95\xFB"                          // 北海道地方
#define KWAL_REGION_1 "\x93\x8C\x96\x6B\x92\x6E\x95\xFB"                                  // 東北地方
#define KWAL_REGION_2 "\x8A\xD6\x93\x8C\x92\x6E\x95\xFB"                                  // 関東地方
#define KWAL_REGION_3 "\x92\x86\x95\x94\x92\x6E\x95\xFB"                                  // 中部地方
#define KWAL_REGION_4 "\x8B\xDF\x8B\x45\x92\x6E\x95\xFB"                                  // 近畿地方
#define KWAL_REGION_5 "\x92\x86\x8D\x91\x92\x6E\x95\xFB"                                  // 中国地方
#define KWAL_REGION_6 "\x8E\x6C\x8D\x91\x92\x6E\x95\xFB"                                  // 四国地方
#define KWAL_REGION_7 "\x8B\xE3\x8F\x42\x92\x6E\x95\xFB"                                  // 九州地方
// Holds the same bytes as KWAL_PREFECTURE_48, the single entry of this region, so a new wording
// belongs in both.
#define KWAL_REGION_8 "\x8A\x43\x8A\x4F\x81\x69\x93\xFA\x96\x7B\x8D\x91\x8A\x4F\x81\x6A"  // 海外（日本国外）

// The last column is the running sum of the counts above it: region 3 begins at 1 + 6 + 7 = 14 and
// region 4 at 14 + 9 = 23. The counts add up to 48, which is kPrefectureCodeCount - 1, because
// code 0 belongs to no region. Changing one count shifts the codes of all later regions in
// PrefectureFromRegionIndex.
constexpr RegionRow kRegions[kRegionCount] = {
    // clang-format off
    {KWAL_REGION_0, KWAL_BRACKETED(KWAL_REGION_0), 1,  0},
    {KWAL_REGION_1, KWAL_BRACKETED(KWAL_REGION_1), 6,  1},
    {KWAL_REGION_2, KWAL_BRACKETED(KWAL_REGION_2), 7,  7},
    {KWAL_REGION_3, KWAL_BRACKETED(KWAL_REGION_3), 9, 14},
    {KWAL_REGION_4, KWAL_BRACKETED(KWAL_REGION_4), 7, 23},
    {KWAL_REGION_5, KWAL_BRACKETED(KWAL_REGION_5), 5, 30},
    {KWAL_REGION_6, KWAL_BRACKETED(KWAL_REGION_6), 4, 35},
    {KWAL_REGION_7, KWAL_BRACKETED(KWAL_REGION_7), 8, 39},
    {KWAL_REGION_8, KWAL_BRACKETED(KWAL_REGION_8), 1, 47},
    // clang-format on
};

// The number in the macro name is the prefecture code and the position in kPrefectureNames. This
// entry belongs to no region and has no bracketed form.
#define KWAL_PREFECTURE_0 "\x95\x73\x96\xBE"                   // 不明
// From here the codes run through the regions without a gap: 1 for region 0, 2 to 7 for region 1,
// 8 to 14 for region 2, 15 to 23 for region 3, 24 to 30 for region 4, 31 to 35 for region 5, 36 to
// 39 for region 6, 40 to 47 for region 7 and 48 for region 8. The sum in PrefectureFromRegionIndex
// depends on this order.
#define KWAL_PREFECTURE_1 "\x96\x6B\x8A\x43\x93\xB9"           // 北海道
#define KWAL_PREFECTURE_2 "\x90\xC2\x90\x58\x8C\xA7"           // 青森県
#define KWAL_PREFECTURE_3 "\x8A\xE2\x8E\xE8\x8C\xA7"           // 岩手県
#define KWAL_PREFECTURE_4 "\x8B\x7B\x8F\xE9\x8C\xA7"           // 宮城県
#define KWAL_PREFECTURE_5 "\x8F\x48\x93\x63\x8C\xA7"           // 秋田県
#define KWAL_PREFECTURE_6 "\x8E\x52\x8C\x60\x8C\xA7"           // 山形県
#define KWAL_PREFECTURE_7 "\x95\x9F\x93\x87\x8C\xA7"           // 福島県
#define KWAL_PREFECTURE_8 "\x88\xEF\x8F\xE9\x8C\xA7"           // 茨城県
#define KWAL_PREFECTURE_9 "\x93\xC8\x96\xD8\x8C\xA7"           // 栃木県
#define KWAL_PREFECTURE_10 "\x8C\x51\x94\x6E\x8C\xA7"          // 群馬県
#define KWAL_PREFECTURE_11 "\x8D\xE9\x8B\xCA\x8C\xA7"          // 埼玉県
#define KWAL_PREFECTURE_12 "\x90\xE7\x97\x74\x8C\xA7"          // 千葉県
#define KWAL_PREFECTURE_13 "\x93\x8C\x8B\x9E\x93\x73"          // 東京都
// The names differ in length, so nothing may assume a fixed width: this one has 8 bytes, the one
// before it 6, code 0 has 4 and code 48 has 16. The brackets add 4 more.
#define KWAL_PREFECTURE_14 "\x90\x5F\x93\xDE\x90\xEC\x8C\xA7"  // 神奈川県
#define KWAL_PREFECTURE_15 "\x90\x56\x8A\x83\x8C\xA7"          // 新潟県
#define KWAL_PREFECTURE_16 "\x95\x78\x8E\x52\x8C\xA7"          // 富山県
#define KWAL_PREFECTURE_17 "\x90\xCE\x90\xEC\x8C\xA7"          // 石川県
#define KWAL_PREFECTURE_18 "\x95\x9F\x88\xE4\x8C\xA7"          // 福井県
#define KWAL_PREFECTURE_19 "\x8E\x52\x97\x9C\x8C\xA7"          // 山梨県
#define KWAL_PREFECTURE_20 "\x92\xB7\x96\xEC\x8C\xA7"          // 長野県
#define KWAL_PREFECTURE_21 "\x8A\xF2\x95\x8C\x8C\xA7"          // 岐阜県
#define KWAL_PREFECTURE_22 "\x90\xC3\x89\xAA\x8C\xA7"          // 静岡県
#define KWAL_PREFECTURE_23 "\x88\xA4\x92\x6D\x8C\xA7"          // 愛知県
#define KWAL_PREFECTURE_24 "\x8E\x4F\x8F\x64\x8C\xA7"          // 三重県
#define KWAL_PREFECTURE_25 "\x8E\xA0\x89\xEA\x8C\xA7"          // 滋賀県
#define KWAL_PREFECTURE_26 "\x8B\x9E\x93\x73\x95\x7B"          // 京都府
#define KWAL_PREFECTURE_27 "\x91\xE5\x8D\xE3\x95\x7B"          // 大阪府
#define KWAL_PREFECTURE_28 "\x95\xBA\x8C\xC9\x8C\xA7"          // 兵庫県
#define KWAL_PREFECTURE_29 "\x93\xDE\x97\xC7\x8C\xA7"          // 奈良県
#define KWAL_PREFECTURE_30 "\x98\x61\x89\xCC\x8E\x52\x8C\xA7"  // 和歌山県
#define KWAL_PREFECTURE_31 "\x92\xB9\x8E\xE6\x8C\xA7"          // 鳥取県
#define KWAL_PREFECTURE_32 "\x93\x87\x8D\xAA\x8C\xA7"          // 島根県
#define KWAL_PREFECTURE_33 "\x89\xAA\x8E\x52\x8C\xA7"          // 岡山県
#define KWAL_PREFECTURE_34 "\x8D\x4C\x93\x87\x8C\xA7"          // 広島県
#define KWAL_PREFECTURE_35 "\x8E\x52\x8C\xFB\x8C\xA7"          // 山口県
#define KWAL_PREFECTURE_36 "\x93\xBF\x93\x87\x8C\xA7"          // 徳島県
#define KWAL_PREFECTURE_37 "\x8D\x81\x90\xEC\x8C\xA7"          // 香川県
#define KWAL_PREFECTURE_38 "\x88\xA4\x95\x51\x8C\xA7"          // 愛媛県
#define KWAL_PREFECTURE_39 "\x8D\x82\x92\x6D\x8C\xA7"          // 高知県
#define KWAL_PREFECTURE_40 "\x95\x9F\x89\xAA\x8C\xA7"          // 福岡県
#define KWAL_PREFECTURE_41 "\x8D\xB2\x89\xEA\x8C\xA7"          // 佐賀県
#define KWAL_PREFECTURE_42 "\x92\xB7\x8D\xE8\x8C\xA7"          // 長崎県
#define KWAL_PREFECTURE_43 "\x8C\x46\x96\x7B\x8C\xA7"          // 熊本県
#define KWAL_PREFECTURE_44 "\x91\xE5\x95\xAA\x8C\xA7"          // 大分県
#define KWAL_PREFECTURE_45 "\x8B\x7B\x8D\xE8\x8C\xA7"          // 宮崎県
#define KWAL_PREFECTURE_46 "\x8E\xAD\x8E\x99\x93\x87\x8C\xA7"  // 鹿児島県
#define KWAL_PREFECTURE_47 "\x89\xAB\x93\xEA\x8C\xA7"          // 沖縄県
// Counts as the one prefecture of region 8, so that region 8 with index 0 gives a code like any
// other: 47 + 0 + 1 = 48.
#define KWAL_PREFECTURE_48 \
  "\x8A\x43\x8A\x4F\x81\x69\x93\xFA\x96\x7B\x8D\x91\x8A\x4F\x81\x6A"  // 海外（日本国外）

// Indexed by the code itself. Too many names for the array do not compile, but too few do and
// leave null pointers at the end, so kPrefectureCodeCount and this list have to grow together.
constexpr const char* kPrefectureNames[kPrefectureCodeCount] = {
    KWAL_PREFECTURE_0,  KWAL_PREFECTURE_1,  KWAL_PREFECTURE_2,  KWAL_PREFECTURE_3,  KWAL_PREFECTURE_4,
    KWAL_PREFECTURE_5,  KWAL_PREFECTURE_6,  KWAL_PREFECTURE_7,  KWAL_PREFECTURE_8,  KWAL_PREFECTURE_9,
    KWAL_PREFECTURE_10, KWAL_PREFECTURE_11, KWAL_PREFECTURE_12, KWAL_PREFECTURE_13, KWAL_PREFECTURE_14,
    KWAL_PREFECTURE_15, KWAL_PREFECTURE_16, KWAL_PREFECTURE_17, KWAL_PREFECTURE_18, KWAL_PREFECTURE_19,
    KWAL_PREFECTURE_20, KWAL_PREFECTURE_21, KWAL_PREFECTURE_22, KWAL_PREFECTURE_23, KWAL_PREFECTURE_24,
    KWAL_PREFECTURE_25, KWAL_PREFECTURE_26, KWAL_PREFECTURE_27, KWAL_PREFECTURE_28, KWAL_PREFECTURE_29,
    KWAL_PREFECTURE_30, KWAL_PREFECTURE_31, KWAL_PREFECTURE_32, KWAL_PREFECTURE_33, KWAL_PREFECTURE_34,
    KWAL_PREFECTURE_35, KWAL_PREFECTURE_36, KWAL_PREFECTURE_37, KWAL_PREFECTURE_38, KWAL_PREFECTURE_39,
    KWAL_PREFECTURE_40, KWAL_PREFECTURE_41, KWAL_PREFECTURE_42, KWAL_PREFECTURE_43, KWAL_PREFECTURE_44,
    KWAL_PREFECTURE_45, KWAL_PREFECTURE_46, KWAL_PREFECTURE_47, KWAL_PREFECTURE_48,
};

// Codes 1 to 48, so that the rows of one region follow each other.
constexpr const char* kBracketedPrefectureNames[kPrefectureCodeCount - 1] = {
    KWAL_BRACKETED(KWAL_PREFECTURE_1),  KWAL_BRACKETED(KWAL_PREFECTURE_2),
    KWAL_BRACKETED(KWAL_PREFECTURE_3),  KWAL_BRACKETED(KWAL_PREFECTURE_4),
    KWAL_BRACKETED(KWAL_PREFECTURE_5),  KWAL_BRACKETED(KWAL_PREFECTURE_6),
    KWAL_BRACKETED(KWAL_PREFECTURE_7),  KWAL_BRACKETED(KWAL_PREFECTURE_8),
    KWAL_BRACKETED(KWAL_PREFECTURE_9),  KWAL_BRACKETED(KWAL_PREFECTURE_10),
    KWAL_BRACKETED(KWAL_PREFECTURE_11), KWAL_BRACKETED(KWAL_PREFECTURE_12),
    KWAL_BRACKETED(KWAL_PREFECTURE_13), KWAL_BRACKETED(KWAL_PREFECTURE_14),
    KWAL_BRACKETED(KWAL_PREFECTURE_15), KWAL_BRACKETED(KWAL_PREFECTURE_16),
    KWAL_BRACKETED(KWAL_PREFECTURE_17), KWAL_BRACKETED(KWAL_PREFECTURE_18),
    KWAL_BRACKETED(KWAL_PREFECTURE_19), KWAL_BRACKETED(KWAL_PREFECTURE_20),
    KWAL_BRACKETED(KWAL_PREFECTURE_21), KWAL_BRACKETED(KWAL_PREFECTURE_22),
    KWAL_BRACKETED(KWAL_PREFECTURE_23), KWAL_BRACKETED(KWAL_PREFECTURE_24),
    KWAL_BRACKETED(KWAL_PREFECTURE_25), KWAL_BRACKETED(KWAL_PREFECTURE_26),
    KWAL_BRACKETED(KWAL_PREFECTURE_27), KWAL_BRACKETED(KWAL_PREFECTURE_28),
    KWAL_BRACKETED(KWAL_PREFECTURE_29), KWAL_BRACKETED(KWAL_PREFECTURE_30),
    KWAL_BRACKETED(KWAL_PREFECTURE_31), KWAL_BRACKETED(KWAL_PREFECTURE_32),
    KWAL_BRACKETED(KWAL_PREFECTURE_33), KWAL_BRACKETED(KWAL_PREFECTURE_34),
    KWAL_BRACKETED(KWAL_PREFECTURE_35), KWAL_BRACKETED(KWAL_PREFECTURE_36),
    KWAL_BRACKETED(KWAL_PREFECTURE_37), KWAL_BRACKETED(KWAL_PREFECTURE_38),
    KWAL_BRACKETED(KWAL_PREFECTURE_39), KWAL_BRACKETED(KWAL_PREFECTURE_40),
    KWAL_BRACKETED(KWAL_PREFECTURE_41), KWAL_BRACKETED(KWAL_PREFECTURE_42),
    KWAL_BRACKETED(KWAL_PREFECTURE_43), KWAL_BRACKETED(KWAL_PREFECTURE_44),
    KWAL_BRACKETED(KWAL_PREFECTURE_45), KWAL_BRACKETED(KWAL_PREFECTURE_46),
    KWAL_BRACKETED(KWAL_PREFECTURE_47), KWAL_BRACKETED(KWAL_PREFECTURE_48),
};

#undef KWAL_REGION_0
#undef KWAL_REGION_1
#undef KWAL_REGION_2
#undef KWAL_REGION_3
#undef KWAL_REGION_4
#undef KWAL_REGION_5
#undef KWAL_REGION_6
#undef KWAL_REGION_7
#undef KWAL_REGION_8
#undef KWAL_PREFECTURE_0
#undef KWAL_PREFECTURE_1
#undef KWAL_PREFECTURE_2
#undef KWAL_PREFECTURE_3
#undef KWAL_PREFECTURE_4
#undef KWAL_PREFECTURE_5
#undef KWAL_PREFECTURE_6
#undef KWAL_PREFECTURE_7
#undef KWAL_PREFECTURE_8
#undef KWAL_PREFECTURE_9
#undef KWAL_PREFECTURE_10
#undef KWAL_PREFECTURE_11
#undef KWAL_PREFECTURE_12
#undef KWAL_PREFECTURE_13
#undef KWAL_PREFECTURE_14
#undef KWAL_PREFECTURE_15
#undef KWAL_PREFECTURE_16
#undef KWAL_PREFECTURE_17
#undef KWAL_PREFECTURE_18
#undef KWAL_PREFECTURE_19
#undef KWAL_PREFECTURE_20
#undef KWAL_PREFECTURE_21
#undef KWAL_PREFECTURE_22
#undef KWAL_PREFECTURE_23
#undef KWAL_PREFECTURE_24
#undef KWAL_PREFECTURE_25
#undef KWAL_PREFECTURE_26
#undef KWAL_PREFECTURE_27
#undef KWAL_PREFECTURE_28
#undef KWAL_PREFECTURE_29
#undef KWAL_PREFECTURE_30
#undef KWAL_PREFECTURE_31
#undef KWAL_PREFECTURE_32
#undef KWAL_PREFECTURE_33
#undef KWAL_PREFECTURE_34
#undef KWAL_PREFECTURE_35
#undef KWAL_PREFECTURE_36
#undef KWAL_PREFECTURE_37
#undef KWAL_PREFECTURE_38
#undef KWAL_PREFECTURE_39
#undef KWAL_PREFECTURE_40
#undef KWAL_PREFECTURE_41
#undef KWAL_PREFECTURE_42
#undef KWAL_PREFECTURE_43
#undef KWAL_PREFECTURE_44
#undef KWAL_PREFECTURE_45
#undef KWAL_PREFECTURE_46
#undef KWAL_PREFECTURE_47
#undef KWAL_PREFECTURE_48
#undef KWAL_BRACKETED

// Cannot collide with a prefecture that was found, because the smallest sum in
// PrefectureFromRegionIndex is 0 + 0 + 1 = 1.
constexpr int kUnknownPrefecture = 0;

}  // namespace

// The number is signed, so both ends are checked before the address is formed. The row stays valid
// for the whole run.
const RegionRow* GetRegionRow(int region) {
  return region >= 0 && region < kRegionCount ? &kRegions[region] : nullptr;
}

// Leaves the range check to GetRegionRow; with 0 for a bad region, a loop over its prefectures
// runs no times.
int GetRegionPrefectureCount(int region) {
  const RegionRow* row = GetRegionRow(region);
  return row != nullptr ? row->prefecture_count : 0;
}

// Walks the regions in order and adds up their counts until it meets the wanted one. Region 3 with
// index 2 skips 1 + 6 + 7 = 14 prefectures and gives 14 + 2 + 1 = 17; the 1 steps over code 0. The
// list row of the same place is the code minus 1, here 16.
int PrefectureFromRegionIndex(std::int16_t region, std::int16_t index) {
  int before = 0;
  for (int r = 0; r < kRegionCount; ++r) {
    if (r == region) {
      // An index past the region would name a prefecture of the next region.
      if (index < 0 || index >= kRegions[r].prefecture_count) return kUnknownPrefecture;
      return before + index + 1;
    }
    before += kRegions[r].prefecture_count;
  }
  // Reached when no region matched, negative numbers included. By then all 48 prefectures have
  // been added up, and GetPrefectureName answers nullptr for the resulting 49.
  return before + 1;
}

const char* GetRegionName(int region) {
  return region >= 0 && region < kRegionCount ? kRegions[region].name : nullptr;
}

// Takes the code as PrefectureFromRegionIndex returns it, so an index outside its region still
// gets a name, that of code 0.
const char* GetPrefectureName(int code) {
  return code >= 0 && code < kPrefectureCodeCount ? kPrefectureNames[code] : nullptr;
}

// Takes a list row, not a code: row 16 names code 17. The limit is one lower than in
// GetPrefectureName because code 0 has no row. A region's first_list_row plus an index below its
// count is a valid row.
const char* GetBracketedPrefectureName(int row) {
  return row >= 0 && row < kPrefectureCodeCount - 1 ? kBracketedPrefectureNames[row] : nullptr;
}

}  // namespace kwal
