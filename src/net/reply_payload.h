#pragma once
// The common shape of the event server's data replies: 32 lower-case
// hexadecimal digits of the MD5 digest of the text that follows, a TAB, and
// the text: lines joined by CR LF, fields joined by ','.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kwal {

enum class PayloadCheck {
  kEmpty,     // no text: a valid answer without data
  kVerified,  // the text matches its digest
  kRefused,   // the digest does not match (compared exactly)
};

struct CheckedPayload {
  PayloadCheck check = PayloadCheck::kRefused;
  std::string_view text;
};

// Runs `parse` on the payload of a finished request under the queue lock;
// false when the id is not finished or its request failed.
bool WithReplyPayload(std::int32_t id, const std::function<bool(std::string_view)>& parse);

// `payload` ends at its first zero byte.
CheckedPayload CheckPayload(std::string_view payload);

// The lines of a text: each ends at a CR, and an LF right after the CR is
// skipped with it. Empty lines are left out.
std::vector<std::string_view> SplitLines(std::string_view text);
// The fields of a line at ','; a run of commas separates just two fields.
std::vector<std::string_view> SplitFields(std::string_view line);

// A decimal integer: optional sign and digits up to the first other
// character; 0 when there are none. Longer numbers wrap in 32 bits.
std::int32_t ReadDecimal(std::string_view field);
// The same for a 16-bit value: nothing when the number lies outside -32768
// to 32767.
std::optional<std::int16_t> ReadDecimal16(std::string_view field);
// A finite floating-point number; 0 when the field does not start with one.
double ReadFloat(std::string_view field);

}  // namespace kwal
