/*
 * Parses a response made of a code, a TAB and data: the bytes are cut at the first zero,
 * ReadResultCode validates what precedes the TAB, and the rest is copied into a buffer the caller
 * owns.
 */
#include "net/event_server_response.h"

#include <algorithm>

namespace kwal {
namespace {

constexpr std::uint8_t kTab = 9;

std::optional<std::int32_t> ReadResultCode(std::span<const std::uint8_t> text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text = text.subspan(1);
  }
  // Catches an empty field and also a lone '-', which would otherwise read as 0.
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;  // unsigned, so that a long number wraps instead of overflowing
  for (std::uint8_t c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10u + static_cast<std::uint32_t>(c - '0');
  }
  // Negating while unsigned also covers the lowest value: 2147483648 negates to itself and
  // converts to -2147483648.
  if (negative) value = 0u - value;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<SplitResponse> SplitEventServerResponse(std::span<const std::uint8_t> response) {
  const auto zero = std::find(response.begin(), response.end(), std::uint8_t{0});
  const std::span<const std::uint8_t> text(response.begin(), zero);
  const auto tab = std::find(text.begin(), text.end(), kTab);
  const std::optional<std::int32_t> code = ReadResultCode(std::span<const std::uint8_t>(text.begin(), tab));
  if (!code) return std::nullopt;
  SplitResponse split;
  split.result_code = *code;
  // For "0", TAB, "AB" the reply becomes 'A', 'B', 0, 0.
  if (tab != text.end()) split.reply.assign(tab + 1, text.end());
  if (tab != text.end()) split.reply.push_back(0);  // the response's own terminating zero
  split.reply.push_back(0);
  return split;
}

}  // namespace kwal
