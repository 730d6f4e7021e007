// Feeds arbitrary bytes to the banned-word list reader, then masks a text
// made of the same bytes with what it accepted: neither may crash or read
// out of bounds, and masking keeps the text's length (at most 255 bytes).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/popups/ng_words.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  kwal::NgWordList list;
  std::string error;
  if (!kwal::ParseNgWordList(bytes, &list, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  const std::string_view text = bytes.substr(size / 2);
  const std::string masked = kwal::MaskNgWords(text, list);
  if (masked.size() != std::min(text.size(), kwal::kNgTextLimit)) __builtin_trap();
  return 0;
}
