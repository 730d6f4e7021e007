#pragma once
// Splitting an event-server response into its result code and its reply.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kwal {

struct SplitResponse {
  std::int32_t result_code = 0;
  // The bytes after the TAB up to the response's end or its first zero byte,
  // then two zero bytes; a single zero byte when there is no TAB.
  std::vector<std::uint8_t> reply;
};

// The text before the first TAB (the whole text when there is none; the text
// ends at its first zero byte) must be an optional '-' and one or more
// decimal digits, read in 32 bits that wrap. Anything else, an empty code
// too, is not a response of the event server: nothing is returned.
std::optional<SplitResponse> SplitEventServerResponse(std::span<const std::uint8_t> response);

}  // namespace kwal
