#pragma once
// `UsedFirstKeys`: the first keys of the words on screen, kept apart so that
// the first key a player types names one word only. Each word holds its
// distinct first-key bytes once; a byte is in use while any word holds it,
// so giving one word back never frees a key another word still shows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kwal {

class UsedFirstKeys {
 public:
  bool Contains(std::uint8_t key) const { return holders_[key] > 0; }
  bool ContainsAny(std::string_view keys) const;

  // Holds each distinct byte of `keys` once more; returns the bytes held,
  // which are what `Release` must be given back.
  std::string Hold(std::string_view keys);
  void Release(std::string_view held);
  void Clear() { holders_.fill(0); }

 private:
  std::array<std::int32_t, 256> holders_{};
};

}  // namespace kwal
