/*
 * Fixes at compile time how the sprite numbers divide among the banks. A row's position is its
 * bank number, so other code indexes the table directly, and InitSpriteGroups adds up sprite_count
 * again to fill the run-time ranges. A constexpr walk over the rows stops the build when bank
 * numbers, ranges or the total disagree. It does not look at names, file numbers or the bank
 * constants, so those need care by hand.
 */
#pragma once
// The 46 sprite banks: the sprites each bank holds and the bank's file in
// "SPR.AFS" for each of the six sprite sets (-1 where the set has no such
// bank). Banks follow each other: bank b starts where bank b - 1 ended.

#include <cstdint>

#include "render2d/sprite_set_types.h"

namespace kwal {

// Set order of the file columns and of the set table.
enum SpriteSetIndex : int {
  // These values index the files columns, so a new order here needs the columns reordered as well.
  kSpriteSetU = 0,
  kSpriteSetJ,
  kSpriteSetF,
  kSpriteSetG,
  kSpriteSetI,
  kSpriteSetS
};

// first and last are inclusive. An empty bank has last one below first, as bank 0 does with 0 and
// -1, so a loop from first to last runs zero times.
struct SpriteBankRow {
  int16_t bank;
  // Goes into log reports and, through SpriteTextureCacheName, into the texture cache names, so a
  // changed spelling changes those too.
  const char* name;
  int16_t sprite_count;
  int16_t first;
  int16_t last;
  // Not computable from the bank number: in the first column font has 9, between demo with 8 and
  // game with 10.
  int16_t files[kSpriteSetCount];  // u_, j_, f_, g_, i_, s_
};

// Each constant must equal its row's position in the table. UnloadSpriteGroup compares against the
// first two to keep those banks loaded.
inline constexpr int kSpriteBankComn0 = 1;
inline constexpr int kSpriteBankCommon = 8;
inline constexpr int kSpriteBankDemoLoad = 10;
inline constexpr int kSpriteBankLogo = 19;
inline constexpr int kSpriteBankTitle = 37;
inline constexpr int kSpriteBankFont = 45;

// One more sprite in bank 37 means raising its count and last, moving first and last of banks 38
// to 45 up by one and raising kSpriteCount. The array size is fixed, so a forgotten row leaves a
// zero-filled one at the end, which fails the check on its bank number.
inline constexpr SpriteBankRow kSpriteBankTable[kSpriteBankCount] = {
    // clang-format off
    // bank name            sprites first  last   u_   j_   f_   g_   i_   s_
    { 0, "dummy",          0,    0,   -1, { -1,  -1,  -1,  -1,  -1,  -1}},
    { 1, "comn0",          1,    0,    0, {  0,  38,  78, 116, 154, 192}},
    { 2, "boscomn",       17,    1,   17, {  1,  39,  79, 117, 155, 193}},
    { 3, "bosstg1",        6,   18,   23, {  2,  40,  80, 118, 156, 194}},
    { 4, "bosstg2",        4,   24,   27, {  3,  41,  81, 119, 157, 195}},
    { 5, "bosstg3",        8,   28,   35, {  4,  42,  82, 120, 158, 196}},
    { 6, "bosstg5",        3,   36,   38, {  5,  43,  83, 121, 159, 197}},
    { 7, "calibration",   23,   39,   61, {  6,  44,  84, 122, 160, 198}},
    { 8, "common",        45,   62,  106, {  7,  45,  85, 123, 161, 199}},
    { 9, "demo",           5,  107,  111, {  8,  46,  86, 124, 162, 200}},
    {10, "demoload",       2,  112,  113, { -1,  -1,  -1,  -1,  -1,  -1}},
    {11, "game",          49,  114,  162, { 10,  48,  88, 126, 164, 202}},
    {12, "gameover",       9,  163,  171, { 11,  49,  89, 127, 165, 203}},
    {13, "help",          14,  172,  185, { 12,  50,  90, 128, 166, 204}},
    {14, "intro0",         4,  186,  189, { 13,  51,  91, 129, 167, 205}},
    {15, "intro1",         4,  190,  193, { 14,  52,  92, 130, 168, 206}},
    {16, "intro5",         2,  194,  195, { 15,  53,  93, 131, 169, 207}},
    {17, "instruction",   24,  196,  219, { 16,  54,  94, 132, 170, 208}},
    {18, "life",         122,  220,  341, { 17,  55,  95, 133, 171, 209}},
    {19, "logo",          11,  342,  352, { 18,  56,  96, 134, 172, 210}},
    {20, "menue",         11,  353,  363, { 19,  57,  97, 135, 173, 211}},
    {21, "minigame",      20,  364,  383, { 20,  58,  98, 136, 174, 212}},
    {22, "movie",         69,  384,  452, { -1,  59,  99, 137, 175, 213}},
    {23, "moviead",       23,  453,  475, { -1,  -1, 100, 138, 176, 214}},
    {24, "name",          28,  476,  503, { 21,  60, 101, 139, 177, 215}},
    {25, "option",       222,  504,  725, { 22,  61, 102, 140, 178, 216}},
    {26, "pranking",      99,  726,  824, { 23,  62, 103, 141, 179, 217}},
    {27, "ranking",       78,  825,  902, { 25,  64, 105, 143, 181, 219}},
    {28, "rating",         1,  903,  903, { -1,  -1,  -1,  -1,  -1,  -1}},
    {29, "result",       107,  904, 1010, { 24,  63, 104, 142, 180, 218}},
    {30, "route",        113, 1011, 1123, { 26,  65, 106, 144, 182, 220}},
    {31, "save",          64, 1124, 1187, { 27,  66, 107, 145, 183, 221}},
    {32, "staff",        110, 1188, 1297, { 28,  67, 108, 146, 184, 222}},
    {33, "stageselect",   22, 1298, 1319, { 31,  70, 111, 149, 187, 225}},
    {34, "stage0",        45, 1320, 1364, { 29,  68, 109, 147, 185, 223}},
    {35, "stage1",        81, 1365, 1445, { 30,  69, 110, 148, 186, 224}},
    {36, "time",          63, 1446, 1508, { 32,  72, 112, 150, 188, 226}},
    {37, "title",          3, 1509, 1511, { 33,  73, 113, 151, 189, 227}},
    {38, "title2",         2, 1512, 1513, { 34,  74, 114, 152, 190, 228}},
    {39, "titlemenue",    19, 1514, 1532, { 35,  75, 115, 153, 191, 229}},
    {40, "trial",          5, 1533, 1537, { 36,  76,  -1,  -1,  -1,  -1}},
    {41, "trial2",         5, 1538, 1542, { 37,  77,  -1,  -1,  -1,  -1}},
    {42, "syou_tgs",       2, 1543, 1544, { -1,  71,  -1,  -1,  -1,  -1}},
    {43, "syou_amoa",      1, 1545, 1545, { -1,  -1,  -1,  -1,  -1,  -1}},
    {44, "syou_jamma",     1, 1546, 1546, { -1,  -1,  -1,  -1,  -1,  -1}},
    {45, "font",         826, 1547, 2372, {  9,  47,  87, 125, 163, 201}},
    // clang-format on
};

constexpr bool SpriteBanksFollowEachOther() {
  int next = 0;
  for (int bank = 0; bank < kSpriteBankCount; ++bank) {
    const SpriteBankRow& row = kSpriteBankTable[bank];
    // next is where this bank must start: after bank 3 it is 24, so bank 4 with its 4 sprites must
    // run from 24 to 27.
    if (row.bank != bank || row.first != next || row.last != next + row.sprite_count - 1) return false;
    next += row.sprite_count;
  }
  // The banks must use up the sprite numbers exactly: font ends at 2372, so kSpriteCount has to be
  // 2373.
  return next == kSpriteCount;
}
static_assert(SpriteBanksFollowEachOther());

}  // namespace kwal
