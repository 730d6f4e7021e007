#pragma once
// The record-key table of the event-server protocol: profile and clone
// records travel as fields "recd[category][key]", and the deviation download
// answers with lines of the same category and key.

#include <cstdint>
#include <span>
#include <string_view>

#include "modes/net/deviation_table.h"

namespace kwal {

struct RecordCategory {
  std::string_view name;
  std::span<const std::string_view> keys;
};

// PL, TA, WG, ST, VS, MI, DM, BS, VD in this order.
std::span<const RecordCategory> RecordCategories();
const RecordCategory* FindRecordCategory(std::string_view name);

// The stage categories of the record upload, in upload order, with the
// first best-record table of each (keys map to consecutive tables).
struct StageRecordCategory {
  std::string_view name;
  int first_table;
};
std::span<const StageRecordCategory> StageRecordCategories();

// The deviation table's pairs (kDeviationPairCount of them).
// The pair of (category, key), or -1 for a key without one.
int DeviationPairIndex(std::string_view category, std::string_view key);
// What a received value of the pair is divided by.
float DeviationScale(int pair);

}  // namespace kwal
