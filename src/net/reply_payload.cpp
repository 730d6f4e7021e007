/*
 * Takes event-server replies apart, from the finished request down to single numbers.
 * WithReplyPayload lends the reply's bytes to a parser, which has CheckPayload compare the digest,
 * then cuts the text with SplitLines and SplitFields and converts fields with the Read functions.
 * The pieces are views into the reply buffer, so a parser must copy what it keeps before its
 * callback returns.
 */
#include "net/reply_payload.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "net/event_server_client.h"
#include "net/md5_hex.h"

namespace kwal {

bool WithReplyPayload(std::int32_t id, const std::function<bool(std::string_view)>& parse) {
  // Stays false when the callback below never runs or finds an empty reply.
  bool parsed = false;
  WithFinishedRequest(id, [&](EventServerRequest& request) {
    if (request.reply.empty()) return;  // a failed request has no payload
    const std::string_view payload(reinterpret_cast<const char*>(request.reply.data()), request.reply.size());
    parsed = parse(payload);
  });
  return parsed;
}

CheckedPayload CheckPayload(std::string_view payload) {
  payload = payload.substr(0, payload.find('\0'));
  const std::size_t tab = payload.find('\t');
  // Decided before the digest is looked at: a payload without a TAB, or with nothing after it, is
  // kEmpty and not kRefused.
  if (tab == std::string_view::npos || tab + 1 == payload.size()) return {PayloadCheck::kEmpty, {}};
  const std::string_view digest = payload.substr(0, tab);
  const std::string_view text = payload.substr(tab + 1);
  if (digest != Md5Hex(text.data(), text.size())) return {PayloadCheck::kRefused, {}};
  return {PayloadCheck::kVerified, text};
}

// Only a CR ends a line, so a lone LF stays inside it. The last line needs no CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t cr = text.find('\r');
    const std::string_view line = text.substr(0, cr);
    if (!line.empty()) lines.push_back(line);
    if (cr == std::string_view::npos) break;
    // A CR without its LF must not swallow the next line's first byte.
    const bool lf_follows = cr + 1 < text.size() && text[cr + 1] == '\n';
    text.remove_prefix(cr + (lf_follows ? 2 : 1));
  }
  return lines;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (start <= line.size()) {
    const std::size_t comma = line.find(',', start);
    const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
    // For "a,,b" the second round has start and end both at 2 and adds nothing, so the result is
    // "a" and "b".
    if (end > start) fields.push_back(line.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

std::int32_t ReadDecimal(std::string_view field) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  // Unsigned, so that a long number wraps instead of overflowing a signed type: "4294967297" reads
  // as 1.
  std::uint32_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(field[i] - '0');
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::optional<std::int16_t> ReadDecimal16(std::string_view field) {
  std::size_t i = 0;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  std::int32_t value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    // Checked at each digit, so value is at most 32768 before the next multiplication and cannot
    // overflow. 32768 itself must pass here, because "-32768" is in range; without the minus it is
    // refused below.
    if (value > 32768) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 32767) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

double ReadFloat(std::string_view field) {
  // std::from_chars does not accept a leading '+'.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  double value = 0;
  // Text after the number is ignored; on an error, a number too large for a double included, the
  // result is 0.
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // "nan" and "inf" are not numbers a server sends.
  return error == std::errc() && std::isfinite(value) ? value : 0.0;
}

}  // namespace kwal
