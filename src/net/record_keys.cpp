/*
 * Translates the event server's category and key names into positions in the deviation table,
 * divisors for received values and first best-record tables. The key lists feed kCategories, which
 * MakePairs flattens at compile time into kPairs; DeviationPairIndex searches that array and
 * DeviationScale takes the position it found. The tables are constants, so the spans and pointers
 * handed out stay valid for the whole run.
 */
#include "net/record_keys.h"

#include <array>

namespace kwal {
namespace {

using Keys = std::string_view;

constexpr Keys kPlayerKeys[] = {"VAL", "TP_"};
// FAW has to stay eleventh: kTypingPairKeys cuts the list there, so a key inserted before it would
// push FAW out of the pairs.
constexpr Keys kTypingKeys[] = {"TS_", "TSE", "AL_", "ALE", "AR_", "ARE", "RF_", "RFE", "JG_", "JGE", "FAW",
                                "FK1", "FK2", "FK3", "FK4", "FK5", "WK1", "WK2", "WK3", "WK4", "WK5"};
constexpr Keys kGenreKeys[] = {"ACD", "CUL", "TRD", "PLS", "CMN", "SPO"};
constexpr Keys kStoryKeys[] = {"C0S", "C1L", "C1R", "C2L", "C2R", "C3L", "C3R", "C4L", "C4R", "C5S"};
constexpr Keys kVsKeys[] = {"DTA", "DTB", "FLL", "FLR", "SNL", "SNR", "DCW", "DCE", "WOF"};
// A stage key's place in its list is its offset from first_table: M2A is third here, so 10 + 2
// gives table 12.
constexpr Keys kMissionKeys[] = {"M1A", "M1B", "M2A", "M2B", "M3A", "M3B", "M4A",
                                 "M4B", "M5A", "M5B", "UM1", "UM2", "UM3"};
constexpr Keys kDrillKeys[] = {"TS1", "TS2", "TS3", "AR1", "AR2", "AR3", "RF1", "RF2",
                               "RF3", "SK1", "SK2", "SK3", "DR1", "DR2", "DR3", "FIN"};
constexpr Keys kBrainKeys[] = {"AN1", "AN2", "AN3", "MM1", "MM2", "MM3", "WD1", "WD2", "JG1", "JG2"};
constexpr Keys kWinKeys[] = {"WNR"};

constexpr RecordCategory kCategories[] = {
    {"PL", kPlayerKeys},  {"TA", kTypingKeys}, {"WG", kGenreKeys}, {"ST", kStoryKeys}, {"VS", kVsKeys},
    {"MI", kMissionKeys}, {"DM", kDrillKeys},  {"BS", kBrainKeys}, {"VD", kWinKeys},
};

// Best-record tables: story 0-9, mission 10-22, versus boss 23-32 (the
// upload names the first nine), drill 33-48, word quiz 49-58.
constexpr StageRecordCategory kStageCategories[] = {
    {"ST", 0}, {"VS", 23}, {"MI", 10}, {"DM", 33}, {"BS", 49},
};

// The TA keys with a pair end at FAW; FK and WK have none.
constexpr int kTypingPairKeys = 11;

struct Scaled {
  std::string_view category;
  std::string_view key;
  float scale;
};
// Undoes the factors of AddTypingFields and AddGenreFields, so a factor changed there has to
// change here too. RF_ is sent without a factor and has no row.
constexpr Scaled kScales[] = {
    {"TA", "TS_", 10000}, {"TA", "AL_", 10000}, {"TA", "TSE", 100},  {"TA", "ALE", 100}, {"TA", "AR_", 100},
    {"TA", "ARE", 100},   {"TA", "RFE", 100},   {"TA", "JG_", 100},  {"TA", "JGE", 100}, {"TA", "FAW", 100},
    {"WG", "", 100},      {"VD", "WNR", 100},   {"DM", "DR3", 1000},
};

struct Pair {
  std::string_view category;
  std::string_view key;
};

// Numbers the pairs in category order, then key order: 2 + 11 + 6 + 10 + 9 + 13 + 16 + 10 + 1 =
// 78, which puts WG ACD at 13.
constexpr std::array<Pair, kDeviationPairCount> MakePairs() {
  std::array<Pair, kDeviationPairCount> pairs{};
  int next = 0;
  for (const RecordCategory& category : kCategories) {
    const int count = category.name == "TA" ? kTypingPairKeys : static_cast<int>(category.keys.size());
    for (int k = 0; k < count; ++k) pairs[next++] = {category.name, category.keys[k]};
  }
  return pairs;
}
constexpr std::array<Pair, kDeviationPairCount> kPairs = MakePairs();
// Too large a count would leave the last pair empty and fail here; too small a one already fails
// in MakePairs, which would index past the array.
static_assert(kPairs[kDeviationPairCount - 1].key == "WNR");

}  // namespace

std::span<const RecordCategory> RecordCategories() { return kCategories; }

const RecordCategory* FindRecordCategory(std::string_view name) {
  for (const RecordCategory& category : kCategories) {
    if (category.name == name) return &category;
  }
  return nullptr;
}

std::span<const StageRecordCategory> StageRecordCategories() { return kStageCategories; }

int DeviationPairIndex(std::string_view category, std::string_view key) {
  for (int i = 0; i < kDeviationPairCount; ++i) {
    if (kPairs[i].category == category && kPairs[i].key == key) return i;
  }
  return -1;
}

float DeviationScale(int pair) {
  if (pair < 0 || pair >= kDeviationPairCount) return 1;
  for (const Scaled& row : kScales) {
    // A row with an empty key covers its whole category.
    if (row.category == kPairs[pair].category && (row.key.empty() || row.key == kPairs[pair].key)) {
      return row.scale;
    }
  }
  return 1;
}

}  // namespace kwal
