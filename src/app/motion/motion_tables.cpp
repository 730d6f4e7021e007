/*
 * Answers number questions about motions from constant tables: which bank a motion belongs to,
 * which motion is the n-th of a bank, how long it is and how fast it plays, and where its scale
 * channels are stored. The run list is the single source for banks; lookups by motion go through
 * an array built from it once, and lookups by bank walk its runs. Scale entries are numbered
 * through one list covering two banks, and the archive and locator functions rely on that list's
 * order.
 */
#include "app/motion/motion_tables.h"

#include <array>
#include <cstdio>

#include "app/motion/motion_catalog.h"

namespace kwal {

float MotionFrameUnit = 1.0f;

namespace {

// Every bank's motions as runs {bank, first, last}. The runs the game names
// are the game's (banks 12, 14, 18 to 23, 30, 97, 98, 172, 175 to 177, 179
// and 180); the demo data spreads the other banks over the rest.
constexpr MotionRun kMotionRuns[] = {
    // clang-format off
    {1, 3, 8}, {2, 9, 13}, {3, 16, 22}, {4, 23, 29},
    {5, 30, 36}, {6, 37, 43}, {7, 44, 50}, {8, 51, 57},
    {9, 58, 64}, {10, 65, 70}, {11, 71, 76}, {12, 853, 882},
    {13, 77, 82}, {14, 924, 963}, {15, 83, 88}, {16, 89, 94},
    {17, 95, 100}, {18, 1085, 1138}, {19, 1160, 1196}, {20, 1139, 1159},
    {21, 1197, 1232}, {22, 1233, 1240}, {23, 1241, 1249}, {24, 101, 106},
    {25, 107, 112}, {26, 113, 118}, {27, 119, 124}, {28, 125, 130},
    {29, 158, 164}, {30, 1368, 1389}, {31, 165, 171}, {32, 172, 178},
    {33, 179, 185}, {34, 186, 192}, {35, 193, 199}, {36, 200, 206},
    {37, 207, 213}, {38, 214, 220}, {39, 221, 227}, {40, 228, 234},
    {41, 235, 241}, {42, 242, 248}, {43, 249, 255}, {44, 256, 262},
    {45, 263, 269}, {46, 270, 276}, {47, 277, 283}, {48, 284, 290},
    {49, 291, 297}, {50, 298, 304}, {51, 305, 311}, {52, 312, 318},
    {53, 319, 325}, {54, 326, 332}, {55, 333, 339}, {56, 340, 346},
    {57, 347, 353}, {58, 354, 360}, {59, 361, 367}, {60, 368, 374},
    {61, 375, 381}, {62, 382, 388}, {63, 389, 395}, {64, 396, 402},
    {65, 403, 409}, {66, 410, 416}, {67, 417, 423}, {68, 424, 430},
    {69, 431, 437}, {70, 438, 444}, {71, 445, 451}, {72, 452, 458},
    {73, 459, 465}, {74, 466, 472}, {75, 473, 479}, {76, 480, 486},
    {77, 487, 493}, {78, 494, 500}, {79, 501, 507}, {80, 508, 514},
    {81, 515, 520}, {82, 521, 526}, {83, 527, 532}, {84, 533, 538},
    {85, 539, 544}, {86, 545, 550}, {87, 551, 556}, {88, 557, 562},
    {89, 563, 568}, {90, 569, 574}, {91, 575, 580}, {92, 581, 586},
    {93, 587, 592}, {94, 593, 598}, {95, 599, 604}, {96, 605, 610},
    {97, 131, 131}, {98, 132, 132}, {99, 611, 616}, {100, 617, 622},
    {101, 623, 628}, {102, 629, 634}, {103, 635, 640}, {104, 641, 646},
    {105, 647, 652}, {106, 653, 658}, {107, 659, 664}, {108, 665, 670},
    {109, 671, 676}, {110, 677, 682}, {111, 683, 688}, {112, 689, 694},
    {113, 695, 700}, {114, 725, 731}, {115, 732, 738}, {116, 739, 745},
    {117, 746, 752}, {118, 753, 759}, {119, 760, 766}, {120, 767, 773},
    {121, 774, 780}, {122, 781, 786}, {123, 787, 792}, {124, 793, 798},
    {125, 799, 804}, {126, 805, 810}, {127, 811, 816}, {128, 817, 822},
    {129, 823, 828}, {130, 829, 834}, {131, 835, 840}, {132, 841, 846},
    {133, 847, 852}, {134, 883, 889}, {135, 890, 896}, {136, 897, 903},
    {137, 904, 910}, {138, 911, 917}, {139, 918, 923}, {140, 964, 970},
    {141, 971, 977}, {142, 978, 984}, {143, 985, 991}, {144, 992, 998},
    {145, 999, 1005}, {146, 1006, 1012}, {147, 1013, 1018}, {148, 1019, 1024},
    {149, 1025, 1030}, {150, 1031, 1036}, {151, 1037, 1042}, {152, 1043, 1048},
    {153, 1049, 1054}, {154, 1055, 1060}, {155, 1061, 1066}, {156, 1067, 1072},
    {157, 1073, 1078}, {158, 1079, 1084}, {159, 1250, 1256}, {160, 1257, 1263},
    {161, 1264, 1270}, {162, 1271, 1277}, {163, 1278, 1283}, {164, 1284, 1289},
    {165, 1290, 1295}, {166, 1296, 1301}, {167, 1311, 1317}, {168, 1318, 1324},
    {169, 1325, 1331}, {170, 1332, 1337}, {171, 1338, 1343}, {172, 0, 2},
    {173, 1344, 1349}, {174, 1350, 1355}, {175, 701, 724}, {176, 133, 157},
    {177, 14, 14}, {178, 1356, 1361}, {179, 15, 15}, {179, 1302, 1302},
    {179, 1306, 1310}, {180, 1303, 1305}, {181, 1362, 1367},
    // clang-format on
};

// Both ends are included.
struct SpeedRange {
  int16_t first;
  int16_t last;
  float factor;
};

// Motions between the ranges keep 1.0, such as 1138 or 1143.
constexpr SpeedRange kSpeeds[] = {
    // clang-format off
    {1086, 1086, 0.8f},
    {1132, 1135, 1.2f}, {1137, 1137, 1.2f}, {1139, 1142, 1.2f}, {1144, 1149, 1.2f},
    {1151, 1151, 1.2f}, {1153, 1159, 1.2f}, {1197, 1197, 1.2f}, {1225, 1225, 1.2f},
    {1226, 1226, 1.44f}, {1232, 1232, 1.2f},
    {1248, 1249, 1.5f},
    // clang-format on
};

// Motions with scale channels: bank 14's entries, then bank 12's.
constexpr int16_t kScaleMotions[kScaleEntryCount] = {
    // clang-format off
    924, 925, 926, 927, 940, 941, 942, 943, 952, 953, 954, 955, 956, 957, 958, 959, 961, 963,
    853, 854, 855, 856, 857, 858, 859, 860, 861, 862, 863, 864, 865, 866, 867,
    868, 869, 870, 871, 872, 873, 874, 875, 876, 877, 878, 879, 880, 881, 882,
    // clang-format on
};
// Must equal the number of bank 14 motions at the head of kScaleMotions, because it marks where
// bank 12 begins: entry 18 is motion 853.
constexpr int32_t kBank14ScaleEntries = 18;

// Inverts the runs into one bank number per motion. A motion in no run keeps 0, which is no bank's
// number, and a run must end below kMotionCount or the fill would write past the array.
struct BankTable {
  std::array<int16_t, kMotionCount> bank_of{};
  BankTable() {
    for (const MotionRun& run : kMotionRuns) {
      for (int32_t m = run.first; m <= run.last; ++m) bank_of[static_cast<size_t>(m)] = run.bank;
    }
  }
};

// Built on the first call, so lookups work even while other files' globals are still being
// initialised.
const BankTable& Banks() {
  static const BankTable table;
  return table;
}

}  // namespace

int16_t GetMotionBank(int32_t motion) {
  return motion >= 0 && motion < kMotionCount ? Banks().bank_of[static_cast<size_t>(motion)] : 0;
}

float GetMotionSpeedFactor(int32_t motion) {
  // These bounds are the first and last motions of kSpeeds; a range added outside them would have
  // no effect unless they are widened too.
  if (motion < 1086 || motion > 1249) return 1.0f;
  for (const SpeedRange& range : kSpeeds) {
    if (motion >= range.first && motion <= range.last) return range.factor;
  }
  return 1.0f;
}

// Returns a view into the table rather than a copy. Runs of one bank must stand next to each
// other, because the scan stops at the first run of another bank; bank 179 has three. An unknown
// bank gives an empty span.
std::span<const MotionRun> MotionRunsOfBank(int32_t bank) {
  size_t first = 0;
  while (first < std::size(kMotionRuns) && kMotionRuns[first].bank != bank) ++first;
  size_t end = first;
  while (end < std::size(kMotionRuns) && kMotionRuns[end].bank == bank) ++end;
  return {kMotionRuns + first, end - first};
}

// Bank 179 counts 1 + 1 + 5 = 7; an unknown bank counts 0.
int32_t MotionCountOfBank(int32_t bank) {
  int32_t count = 0;
  for (const MotionRun& run : MotionRunsOfBank(bank)) count += run.last - run.first + 1;
  return count;
}

// Numbers a bank's motions from 0 across its runs in table order, using up the index run by run.
// For bank 179, index 3 passes the two single-motion runs, becomes 1 and gives 1306 + 1 = 1307. An
// index that is negative or past the end gives -1.
int32_t MotionOfBank(int32_t bank, int32_t index) {
  for (const MotionRun& run : MotionRunsOfBank(bank)) {
    const int32_t length = run.last - run.first + 1;
    if (index < length) return index >= 0 ? run.first + index : -1;
    index -= length;
  }
  return -1;
}

MotionInfo GetMotionInfo(int32_t motion) {
  // The zero length makes MotionWrapTime settle on time 0 and key 0 instead of dividing by it.
  if (motion < 0 || motion >= kMotionCount) return {0, 0};
  return {kDemoMotionBones, DemoMotionLength(DemoMotionKind(motion))};
}

// One key every two frames including frame 0, plus a closing key when the length is odd: length 6
// has keys at 0, 2, 4 and 6, length 5 at 0, 2, 4 and 5, so both need 4. ChooseKeys depends on this
// layout.
int32_t MotionKeyCount(const MotionInfo& info) { return info.length / 2 + 1 + (info.length % 2); }

// Gives the position in the list shared by both banks, not the position within an archive; -1
// means the motion has no scale channels.
int32_t ScaleIndexOf(int32_t motion) {
  for (int32_t entry = 0; entry < kScaleEntryCount; ++entry) {
    if (kScaleMotions[entry] == motion) return entry;
  }
  return -1;
}

int32_t MotionOfScaleEntry(int32_t entry) {
  return entry >= 0 && entry < kScaleEntryCount ? kScaleMotions[entry] : -1;
}

// Members lie one per 4 KiB in their archive; the name is the local-header
// offset (plus the 4 bytes the reader allows) and a size.
std::string ScaleMemberLocator(int32_t entry) {
  // Offsets restart with each bank's archive, so entry 19, the second of bank 12, becomes
  // ":1004,1000" in hexadecimal. The entry is not range-checked here.
  const int32_t first = entry < kBank14ScaleEntries ? 0 : kBank14ScaleEntries;
  char text[32];
  std::snprintf(text, sizeof(text), ":%x,%x", static_cast<unsigned>(entry - first) * 0x1000u + 4, 0x1000u);
  return text;
}

// Bank 14 comes first, in the same order as in kScaleMotions. The -1 marks a bank without scale
// channels.
int32_t ScaleArchiveOfBank(int32_t bank) {
  if (bank == 14) return 0;
  if (bank == 12) return 1;
  return -1;
}

// Subtracting this from an entry of the bank gives its place within the bank's archive, as
// ScaleMemberLocator does.
int32_t FirstScaleEntryOfBank(int32_t bank) {
  if (bank == 14) return 0;
  if (bank == 12) return kBank14ScaleEntries;
  return -1;
}

}  // namespace kwal
