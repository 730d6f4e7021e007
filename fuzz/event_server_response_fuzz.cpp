// Splits arbitrary bytes as an event-server response.
#include <cstddef>
#include <cstdint>
#include <span>

#include "net/event_server_response.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static_cast<void>(kwal::SplitEventServerResponse(std::span<const std::uint8_t>(data, size)));
  return 0;
}
