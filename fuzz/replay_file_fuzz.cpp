// Feeds arbitrary bytes to the key replay reader: it must answer with events
// (keys and text)
// or an error, never crash or read out of bounds, and what it accepts must
// hold the limits the format promises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input/replay_file.h"
#include "platform/text_encoding.h"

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
  for (const kwal::platform::ReplayTextEvent& event : script.text_events) {
    if (event.start < 0 || event.length < 0 || !kwal::platform::IsValidUtf8(event.utf8)) {
      __builtin_trap();
    }
    for (const char c : event.utf8) {
      if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();
    }
  }
  return 0;
}
