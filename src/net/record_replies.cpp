// The deviation table and the rank boundaries.
#include "net/event_server_replies.h"
#include "net/reply_payload.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr std::size_t kMaxCategoryLength = 2;
constexpr std::size_t kMaxKeyLength = 3;
constexpr std::size_t kMaxValueLength = 15;

// The position of a key is its index in RankBoundaries::bounds.
constexpr std::string_view kRankKeys[] = {"SA", "AB", "BC", "CD", "DE"};

// SplitFields drops empty fields, so an empty result means that the line had too few of them.
std::string_view FieldOr(const std::vector<std::string_view>& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : std::string_view();
}

}  // namespace

void ParseDeviationText(std::string_view text, DeviationTable& table) {
  for (std::string_view line : SplitLines(text)) {
    const std::vector<std::string_view> fields = SplitFields(line);
    const std::string_view category = FieldOr(fields, 0);
    const std::string_view key = FieldOr(fields, 1);
    const std::string_view first = FieldOr(fields, 2);
    const std::string_view second = FieldOr(fields, 3);
    if (category.empty() || key.empty() || category.size() > kMaxCategoryLength ||
        key.size() > kMaxKeyLength || first.size() > kMaxValueLength || second.size() > kMaxValueLength) {
      continue;
    }
    const int pair = DeviationPairIndex(category, key);
    // Keys without a pair, such as FK1, are skipped and do not fail the reply.
    if (pair < 0) continue;
    const double scale = DeviationScale(pair);
    table.pairs[pair].mean = static_cast<float>(ReadFloat(first) / scale);
    table.pairs[pair].deviation = static_cast<float>(ReadFloat(second) / scale);
  }
  table.valid = 1;
}

// Takes the key from the second field and the bound from the third; the first is only checked for
// length. A line "x,AB,800" sets bounds[1] to 800, and an unknown key matches no rank and is
// ignored.
bool ParseRankText(std::string_view text, RankBoundaries& boundaries) {
  // Filled aside: a reply with one bound out of range changes nothing.
  RankBoundaries parsed = boundaries;
  for (std::string_view line : SplitLines(text)) {
    const std::vector<std::string_view> fields = SplitFields(line);
    const std::string_view key = FieldOr(fields, 1);
    const std::string_view value = FieldOr(fields, 2);
    if (FieldOr(fields, 0).size() > kMaxValueLength || key.size() > kMaxKeyLength ||
        value.size() > kMaxValueLength) {
      continue;
    }
    for (std::size_t rank = 0; rank < std::size(kRankKeys); ++rank) {
      if (key != kRankKeys[rank]) continue;
      if (value.empty()) {
        // A key sent without a value is stored as -1, while a key not sent at all keeps its
        // earlier bound.
        parsed.bounds[rank] = -1;
        continue;
      }
      // A bound is a 16-bit score: a larger one would wrap into another
      // rank's range.
      const std::optional<std::int16_t> bound = ReadDecimal16(value);
      if (!bound) {
        // The views are not zero-terminated, so each length goes along as the precision.
        platform::LogWarning(
            "event server: the rank bound %.*s of %.*s is out of range; the reply is refused",
            static_cast<int>(value.size()), value.data(), static_cast<int>(key.size()), key.data());
        return false;
      }
      parsed.bounds[rank] = *bound;
    }
  }
  // The last bound has no key in the protocol and is fixed at 0.
  parsed.bounds[5] = 0;
  parsed.valid = 1;
  boundaries = parsed;
  return true;
}

// An empty payload counts as success but clears the valid mark, leaving the old pairs in place. A
// refused one leaves the table as it was, mark included.
bool ParseDeviationPayload(std::string_view payload, DeviationTable& table) {
  const CheckedPayload checked = CheckPayload(payload);
  if (checked.check == PayloadCheck::kRefused) return false;
  if (checked.check == PayloadCheck::kEmpty) {
    table.valid = 0;
    return true;
  }
  ParseDeviationText(checked.text, table);
  return true;
}

// Unlike the deviation table, a text that matches its digest can still be refused here, because of
// a bound out of range.
bool ParseRankPayload(std::string_view payload, RankBoundaries& boundaries) {
  const CheckedPayload checked = CheckPayload(payload);
  if (checked.check == PayloadCheck::kRefused) return false;
  if (checked.check == PayloadCheck::kEmpty) {
    boundaries.valid = 0;
    return true;
  }
  return ParseRankText(checked.text, boundaries);
}

// The table is filled inside the callback, while the queue lock is held. False covers an
// unfinished or failed request as well as a refused payload; the table is unchanged in each case.
bool ParseDeviationReply(std::int32_t id, DeviationTable& table) {
  return WithReplyPayload(id,
                          [&](std::string_view payload) { return ParseDeviationPayload(payload, table); });
}

bool ParseRankReply(std::int32_t id, RankBoundaries& boundaries) {
  return WithReplyPayload(id,
                          [&](std::string_view payload) { return ParseRankPayload(payload, boundaries); });
}

}  // namespace kwal
