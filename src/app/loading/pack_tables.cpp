/*
 * Constant data that ties item numbers to a place in an archive. A row names a bank, its file and
 * its runs; walking the runs in order and counting gives an item's slot, which is the index of its
 * offset at the start of the file. Within each archive the runs cover the valid item numbers
 * without gap or overlap, so an item belongs to exactly one bank. Rows hold spans of the run
 * arrays, and the loaders hold references to the tables, so all of it needs static storage.
 */
#include "app/loading/pack_tables.h"

namespace kwal {
namespace {

// Collision: file b holds bank b.
constexpr PackItemRun kColli0[] = {{0, 4}};
constexpr PackItemRun kColli1[] = {{5, 13}};
constexpr PackItemRun kColli2[] = {{14, 33}};
constexpr PackItemRun kColli3[] = {{34, 56}};
constexpr PackItemRun kColli4[] = {{57, 70}};
constexpr PackItemRun kColli5[] = {{71, 82}};
constexpr PackItemRun kColli6[] = {{83, 90}};
constexpr PackItemRun kColli7[] = {{91, 93}};

// The runs follow on from each other, from 0 to 4 up to 91 to 93, and so fill the 94 numbers of
// kColliItemCount. Lengthening one shifts the later runs and the count.
constexpr PackBankRow kColliBanks[] = {
    // clang-format off
    {0, 0, kColli0}, {1, 1, kColli1}, {2, 2, kColli2}, {3, 3, kColli3},
    {4, 4, kColli4}, {5, 5, kColli5}, {6, 6, kColli6}, {7, 7, kColli7},
    // clang-format on
};

// Dynamic models: file b - 1 for banks 1 to 4, file 25 for bank 5, file b - 2
// for banks 6 to 26.
constexpr PackItemRun kDyn1[] = {{1, 6}};
constexpr PackItemRun kDyn2[] = {{26, 27}};
constexpr PackItemRun kDyn3[] = {{28, 29}};
constexpr PackItemRun kDyn4[] = {{30, 31}};
// Both ends are inclusive, so this is one item, number 0, and not an empty run.
constexpr PackItemRun kDyn5[] = {{0, 0}};
constexpr PackItemRun kDyn6[] = {{15, 17}};
constexpr PackItemRun kDyn7[] = {{32, 42}};
constexpr PackItemRun kDyn8[] = {{43, 57}};
constexpr PackItemRun kDyn9[] = {{58, 68}};
constexpr PackItemRun kDyn10[] = {{69, 86}};
constexpr PackItemRun kDyn11[] = {{87, 115}};
constexpr PackItemRun kDyn12[] = {{116, 143}};
constexpr PackItemRun kDyn13[] = {{144, 165}};
constexpr PackItemRun kDyn14[] = {{166, 178}};
constexpr PackItemRun kDyn15[] = {{179, 193}};
constexpr PackItemRun kDyn16[] = {{194, 208}};
constexpr PackItemRun kDyn17[] = {{209, 301}};
constexpr PackItemRun kDyn18[] = {{302, 310}};
constexpr PackItemRun kDyn19[] = {{311, 323}};
constexpr PackItemRun kDyn20[] = {{324, 332}};
constexpr PackItemRun kDyn21[] = {{333, 352}};
constexpr PackItemRun kDyn22[] = {{18, 25}};
constexpr PackItemRun kDyn23[] = {{7, 14}};
constexpr PackItemRun kDyn24[] = {{353, 353}};
constexpr PackItemRun kDyn25[] = {{354, 354}};
constexpr PackItemRun kDyn26[] = {{355, 367}};

// Each file from 0 to 25 is used once. Bank 5 takes the last one, which is why bank 6 reads file 4
// and bank 26 file 24.
constexpr PackBankRow kDynBanks[] = {
    // clang-format off
    {1, 0, kDyn1},     {2, 1, kDyn2},     {3, 2, kDyn3},     {4, 3, kDyn4},     {5, 25, kDyn5},
    {6, 4, kDyn6},     {7, 5, kDyn7},     {8, 6, kDyn8},     {9, 7, kDyn9},     {10, 8, kDyn10},
    {11, 9, kDyn11},   {12, 10, kDyn12},  {13, 11, kDyn13},  {14, 12, kDyn14},  {15, 13, kDyn15},
    {16, 14, kDyn16},  {17, 15, kDyn17},  {18, 16, kDyn18},  {19, 17, kDyn19},  {20, 18, kDyn20},
    {21, 19, kDyn21},  {22, 20, kDyn22},  {23, 21, kDyn23},  {24, 22, kDyn24},  {25, 23, kDyn25},
    {26, 24, kDyn26},
    // clang-format on
};

// Effects: file b - 1, except banks 12, 13 and 14 (files 13, 12 and 11). Each
// bank stores its items in the order of its runs.
constexpr PackItemRun kFcv1[] = {{127, 280}, {488, 516}, {520, 855}};
constexpr PackItemRun kFcv2[] = {{968, 1035}, {1207, 1207}};
constexpr PackItemRun kFcv3[] = {{1668, 1917}};
constexpr PackItemRun kFcv4[] = {{1230, 1667}};
constexpr PackItemRun kFcv5[] = {{1918, 1969}};
constexpr PackItemRun kFcv6[] = {{1970, 2015}, {3250, 3273}, {3464, 3493}};
constexpr PackItemRun kFcv7[] = {{2039, 2368}};
constexpr PackItemRun kFcv8[] = {{2016, 2038}, {3494, 3629}};
constexpr PackItemRun kFcv9[] = {{2476, 2550}};
constexpr PackItemRun kFcv10[] = {{2369, 2475}};
// Run order matters here: slot 0 is item 3184, slot 1 is 3183, and slots 2 to 4 are 3185 to 3187.
// Sorting the runs would swap the data of the first two items.
constexpr PackItemRun kFcv11[] = {{3184, 3184}, {3183, 3183}, {3185, 3187}};
constexpr PackItemRun kFcv12[] = {{3180, 3182}};
// The first run fills slots 0 to 301, so item 2916 is slot 302. The numbers skipped between the
// first three runs belong to banks 14 and 15.
constexpr PackItemRun kFcv13[] = {{2551, 2852}, {2916, 2923}, {2926, 3179}, {3630, 3902}};
constexpr PackItemRun kFcv14[] = {{2853, 2915}};
constexpr PackItemRun kFcv15[] = {{856, 967}, {1036, 1206}, {2924, 2925}};
constexpr PackItemRun kFcv16[] = {{3274, 3463}};
constexpr PackItemRun kFcv17[] = {{324, 487}};
constexpr PackItemRun kFcv18[] = {{281, 323}};
// Items 518 and 519 take slots 0 and 1, and 517 comes last in slot 2.
constexpr PackItemRun kFcv19[] = {{518, 519}, {517, 517}};
constexpr PackItemRun kFcv20[] = {{1, 63}};
constexpr PackItemRun kFcv21[] = {{3229, 3249}};
constexpr PackItemRun kFcv22[] = {{64, 126}};
constexpr PackItemRun kFcv23[] = {{1208, 1229}};
constexpr PackItemRun kFcv24[] = {{3188, 3228}};

constexpr PackBankRow kFcvBanks[] = {
    // clang-format off
    {1, 0, kFcv1},     {2, 1, kFcv2},     {3, 2, kFcv3},     {4, 3, kFcv4},     {5, 4, kFcv5},
    {6, 5, kFcv6},     {7, 6, kFcv7},     {8, 7, kFcv8},     {9, 8, kFcv9},     {10, 9, kFcv10},
    {11, 10, kFcv11},  {12, 13, kFcv12},  {13, 12, kFcv13},  {14, 11, kFcv14},  {15, 14, kFcv15},
    {16, 15, kFcv16},  {17, 16, kFcv17},  {18, 17, kFcv18},  {19, 18, kFcv19},  {20, 19, kFcv20},
    {21, 20, kFcv21},  {22, 21, kFcv22},  {23, 22, kFcv23},  {24, 23, kFcv24},
    // clang-format on
};

constexpr PackTables kColliTables{"collision", "COLLI.AFS", kColliPartition, 0, kColliItemCount, kColliBanks};
constexpr PackTables kDynTables{"dynamic-model", "DYN.AFS", kDynPartition, 0, kDynItemCount, kDynBanks};
// Item numbers start at 1 here, and the limit is one past the last item, 3902. The closing true
// marks the bank data as decoration, so damage is only warned of; the other two tables keep the
// default false.
constexpr PackTables kFcvTables{"effect", "FCV.AFS", kFcvPartition, 1, kFcvItemLimit, kFcvBanks, true};

}  // namespace

const PackTables& ColliPackTables() { return kColliTables; }
const PackTables& DynPackTables() { return kDynTables; }
const PackTables& FcvPackTables() { return kFcvTables; }

}  // namespace kwal
