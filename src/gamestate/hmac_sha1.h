#pragma once
// HMAC-SHA1 (RFC 2104) with a caller-owned context. The key may arrive in
// several pieces before the data; the MAC arithmetic is libcrypto's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "gamestate/sha1.h"
#include "platform/crypto.h"

namespace kwal {

inline constexpr std::size_t kHmacSha1BlockSize = 64;

struct HmacSha1Context {
  // The key bytes so far; a key longer than the block is replaced by its
  // SHA-1 digest once data input begins.
  std::array<std::uint8_t, kHmacSha1BlockSize> key_block{};
  Sha1Context long_key;  // digest of a key that has grown past the block
  platform::HmacSha1Hasher mac;
  // Key bytes given so far, or kHmacDataBegun once data input has begun.
  long key_length = 0;
  bool failed = false;
};

inline constexpr long kHmacDataBegun = -1;

// Adds key bytes. Returns 0, or -1 once data input has begun (nothing added).
int HmacSha1Key(HmacSha1Context& context, std::size_t key_length, const std::uint8_t* key);

// The first call closes the key; data is then authenticated.
void HmacSha1Data(HmacSha1Context& context, const void* data, std::size_t length);

// Copies the first `mac_length` bytes (at most 20) of the MAC to `mac`.
// False (and nothing reliable in `mac`) when the library failed on the way.
[[nodiscard]] bool HmacSha1End(HmacSha1Context& context, std::uint8_t* mac, std::size_t mac_length);

// The three steps on a fresh context.
[[nodiscard]] bool HmacSha1(const std::uint8_t* key, std::size_t key_length, const void* data,
                            std::size_t data_length, std::uint8_t* mac, std::size_t mac_length);

}  // namespace kwal
