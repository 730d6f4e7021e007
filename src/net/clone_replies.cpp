// The clone search's summaries and the clone download's record.
#include <algorithm>
#include <cstring>
#include <vector>

#include "net/base64.h"
#include "net/clone_record_fields.h"
#include "net/event_server_replies.h"
#include "net/reply_payload.h"

namespace kwal {
namespace {

// One byte is kept back for the terminating zero: a name of 32 bytes fits the 33-byte array.
constexpr std::size_t kMaxNameBytes = kCloneSummaryNameSize - 1;
constexpr std::size_t kMaxNumberLength = 15;
// The upload leaves the record's last byte out.
constexpr std::size_t kClonePayloadBytes = kCloneRecordSize - 1;

// Positions of the fields in a summary line. The two groups of six are named by their first
// position: abilities take 8 to 13 and genres 14 to 19, so kWins is 20 and kDraws 22.
enum Field {
  kCode,
  kName,
  kModel,
  kBirthday,
  kSex,
  kLocation,
  kRegistered,
  kScore,
  kFirstAbility,
  kFirstGenre = kFirstAbility + 6,
  kWins = kFirstGenre + 6,
  kLosses,
  kDraws,
};
static_assert(kDraws + 1 == kCloneSummaryFieldCount);

// Checks the lengths before anything is copied. Fields from position 23 on are not measured, as
// ReadSummary does not read them and marks such a line invalid by its count. A line without fields
// passes and ends as an invalid summary too.
bool FieldsFit(const std::vector<std::string_view>& fields) {
  for (std::size_t i = 0; i < fields.size() && i < static_cast<std::size_t>(kCloneSummaryFieldCount); ++i) {
    const std::size_t limit = i == kCode   ? kCloneCodeMaxLength
                              : i == kName ? kMaxNameBytes
                                           : kMaxNumberLength;
    if (fields[i].size() > limit) return false;
  }
  return fields.empty() || IsValidCloneCode(fields[kCode]);
}

// A date field read by position: year from 0, month from 5, day from 8, so
// any separator is taken.
void ReadDate(std::string_view field, std::uint16_t& year, std::uint8_t& month, std::uint8_t& day) {
  // A part that starts past the end gives 0, since substr throws for a start beyond the size.
  // "2004-07-15" gives 2004, 7 and 15; "2004" alone gives 2004, 0 and 0.
  auto part = [field](std::size_t at, std::size_t length) {
    return at < field.size() ? ReadDecimal(field.substr(at, length)) : 0;
  };
  year = static_cast<std::uint16_t>(part(0, 4));
  month = static_cast<std::uint8_t>(part(5, 2));
  day = static_cast<std::uint8_t>(part(8, 2));
}

void CopyText(std::string_view text, char* out, std::size_t size) {
  // Filling the whole array first clears what an earlier list left there and ends a shorter text
  // with a zero.
  std::memset(out, 0, size);
  // A missing field arrives as a default string_view, whose null data pointer must not be given to
  // memcpy.
  if (!text.empty()) std::memcpy(out, text.data(), std::min(text.size(), size));
}

void ReadSummary(const std::vector<std::string_view>& fields, CloneSummary& summary) {
  const auto count = static_cast<int>(fields.size());
  // Missing positions read as empty text, so a short line never indexes past the end.
  auto field = [&](int i) { return i < count ? fields[static_cast<std::size_t>(i)] : std::string_view(); };
  summary.valid = count == kCloneSummaryFieldCount ? 1 : 0;
  CopyText(field(kCode), summary.code, kCloneSummaryCodeSize);
  CopyText(field(kName), summary.name, kCloneSummaryNameSize);
  summary.model = static_cast<std::uint16_t>(ReadDecimal(field(kModel)));
  ReadDate(field(kBirthday), summary.birth_year, summary.birth_month, summary.birth_day);
  if (field(kSex) == "M") summary.sex = 0;
  if (field(kSex) == "F") summary.sex = 1;
  if (field(kSex) == "N") summary.sex = 2;
  summary.location = static_cast<std::uint8_t>(ReadDecimal(field(kLocation)));
  ReadDate(field(kRegistered), summary.reg_year, summary.reg_month, summary.reg_day);
  summary.score = static_cast<float>(ReadFloat(field(kScore)));
  for (int i = 0; i < 6; ++i) {
    // The line carries these values times 100: 5250 becomes 52.5.
    summary.abilities[i] = static_cast<float>(ReadFloat(field(kFirstAbility + i)) / 100.0);
    summary.genres[i] = static_cast<float>(ReadFloat(field(kFirstGenre + i)) / 100.0);
  }
  summary.wins = static_cast<std::uint16_t>(ReadDecimal(field(kWins)));
  summary.losses = static_cast<std::uint16_t>(ReadDecimal(field(kLosses)));
  summary.draws = static_cast<std::uint16_t>(ReadDecimal(field(kDraws)));
}

}  // namespace

void ParseCloneListText(std::string_view text, CloneSummaryList& list) {
  list.count = 0;
  for (std::string_view line : SplitLines(text)) {
    // The screens show ten; the rest of a longer answer is not read.
    if (list.count == kMaxCloneSummaries) break;
    // The slot is taken before the line is checked, so a bad second line still holds items[1] and
    // the third goes to items[2].
    CloneSummary& summary = list.items[static_cast<std::size_t>(list.count++)];
    const std::vector<std::string_view> fields = SplitFields(line);
    if (!FieldsFit(fields)) {
      summary.valid = 0;  // a line with a field past its limit is counted, never used
      continue;
    }
    ReadSummary(fields, summary);
  }
}

// A refused payload leaves the list alone; an empty answer only resets the count, and the items
// keep their older contents.
bool ParseCloneListPayload(std::string_view payload, CloneSummaryList& list) {
  const CheckedPayload checked = CheckPayload(payload);
  if (checked.check == PayloadCheck::kRefused) return false;
  if (checked.check == PayloadCheck::kEmpty) {
    list.count = 0;
    return true;
  }
  ParseCloneListText(checked.text, list);
  return true;
}

bool ParseClonePayload(std::string_view payload, CloneRecord& record) {
  const CheckedPayload checked = CheckPayload(payload);
  if (checked.check == PayloadCheck::kRefused) return false;
  if (checked.check == PayloadCheck::kEmpty) {
    record.bytes[0] = 0;
    return true;
  }
  // Decoded aside, so that a refused record leaves the caller's untouched.
  std::vector<std::uint8_t> decoded(kCloneRecordSize);
  // Goes in as the buffer's capacity and comes back as the decoded length. The buffer is one byte
  // larger than an upload, so the exact length has to be compared as well.
  std::size_t size = decoded.size();
  if (!Base64Decode(checked.text.size(), checked.text.data(), decoded.data(), &size) ||
      size != kClonePayloadBytes) {
    return false;
  }
  std::copy_n(decoded.begin(), kClonePayloadBytes, record.bytes);
  return true;
}

bool ParseCloneListReply(std::int32_t id, CloneSummaryList& list) {
  return WithReplyPayload(id, [&](std::string_view payload) { return ParseCloneListPayload(payload, list); });
}

bool ParseCloneReply(std::int32_t id, CloneRecord& record) {
  return WithReplyPayload(id, [&](std::string_view payload) { return ParseClonePayload(payload, record); });
}

}  // namespace kwal
