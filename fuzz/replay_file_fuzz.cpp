// Feeds arbitrary bytes to the key replay reader: it must answer with events
// or an error, never crash or read out of bounds, and what it accepts must
// hold the limits the format promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kwal::platform::ReplayScript script;
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!kwal::platform::ParseReplayText(text, &script, &error)) {
    if (error.empty()) {
      __builtin_trap();
    }
    return 0;
  }
  uint32_t last_frame = 0;
  for (const kwal::platform::ReplayEvent& event : script.events) {
    if (event.channel > 1 || event.key_code == 0 || event.frame < last_frame) {
      __builtin_trap();
    }
    last_frame = event.frame;
  }
  return 0;
}
