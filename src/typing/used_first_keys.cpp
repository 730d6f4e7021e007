/*
 * Reference counting over the 256 byte values: what Hold returns must reach Release unchanged, so
 * that each count falls as often as it rose.
 */
#include "typing/used_first_keys.h"

namespace kwal {

bool UsedFirstKeys::ContainsAny(std::string_view keys) const {
  for (char key : keys) {
    if (Contains(static_cast<std::uint8_t>(key))) return true;
  }
  return false;
}

std::string UsedFirstKeys::Hold(std::string_view keys) {
  std::string held;
  for (char key : keys) {
    // A repeat counts once: "kka" raises k and a by one and returns "ka".
    if (held.find(key) != std::string::npos) continue;
    held += key;
    ++holders_[static_cast<std::uint8_t>(key)];
  }
  return held;
}

void UsedFirstKeys::Release(std::string_view held) {
  for (char key : held) {
    std::int32_t& holders = holders_[static_cast<std::uint8_t>(key)];
    if (holders > 0) --holders;
  }
}

}  // namespace kwal
