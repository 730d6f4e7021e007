#pragma once
// The event-server client's user agent: "KWAL/1.0.0.0-sm/1.0-" and nine
// digits d1 to d9. Seven are random digits 1 to 9 (d1, d2, d5 to d9); d3 and
// d4 are check digits computed from them, by which the event server knows the
// game. The check rule lives only here, so the client and the test server use
// the same one and changing it is one edit.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kwal {

inline constexpr std::string_view kUserAgentPrefix = "KWAL/1.0.0.0-sm/1.0-";
inline constexpr std::size_t kUserAgentLength = 29;

// The two check digits (0 to 9 each) of the seven random digits, in the order
// d1, d2, d5, d6, d7, d8, d9.
std::array<int, 2> UserAgentCheckDigits(const std::array<int, 7>& random_digits);

// A fresh user agent from a generator seeded with `seed` (the current time in
// seconds in the client).
std::string BuildUserAgent(std::uint32_t seed);

// True when `text` is a user agent of this form with correct check digits.
bool IsEventServerUserAgent(std::string_view text);

}  // namespace kwal
