/*
 * Computes an HMAC-SHA1 in three phases on one context: key pieces, data pieces, then the finish.
 * `key_length` also carries the phase: it counts key bytes until the first data call replaces it
 * with kHmacDataBegun. From then on `failed` keeps a library error until the finish reports it.
 */
#include "gamestate/hmac_sha1.h"

#include <algorithm>
#include <cstring>

namespace kwal {

int HmacSha1Key(HmacSha1Context& context, std::size_t key_length, const std::uint8_t* key) {
  if (context.key_length == kHmacDataBegun) return -1;
  const auto so_far = static_cast<std::size_t>(context.key_length);
  if (so_far + key_length > kHmacSha1BlockSize) {
    // Taken once, when the key first outgrows the block: pieces of 40 and 30 bytes make 70, so the
    // 40 stored bytes are hashed before the 30 new ones. Later pieces go straight into the running
    // digest.
    if (so_far <= kHmacSha1BlockSize) {
      Sha1Begin(context.long_key);
      Sha1Hash(context.key_block.data(), so_far, context.long_key);
    }
    Sha1Hash(key, key_length, context.long_key);
  } else if (key_length > 0) {
    std::memcpy(context.key_block.data() + so_far, key, key_length);
  }
  context.key_length = static_cast<long>(so_far + key_length);
  return 0;
}

void HmacSha1Data(HmacSha1Context& context, const void* data, std::size_t length) {
  if (context.key_length != kHmacDataBegun) {
    auto key_size = static_cast<std::size_t>(context.key_length);
    if (key_size > kHmacSha1BlockSize) {
      if (!Sha1End(context.long_key,
                   std::span<std::uint8_t, kSha1DigestSize>(context.key_block.data(), kSha1DigestSize))) {
        context.failed = true;
      }
      // The digest has overwritten the start of the block, so the MAC key is now those 20 bytes.
      key_size = kSha1DigestSize;
    }
    if (!context.mac.Begin(std::span<const std::uint8_t>(context.key_block.data(), key_size))) {
      context.failed = true;
    }
    context.key_length = kHmacDataBegun;
  }
  if (!context.failed && !context.mac.Update(data, length)) context.failed = true;
}

bool HmacSha1End(HmacSha1Context& context, std::uint8_t* mac, std::size_t mac_length) {
  // Without a data call the key is still open; this closes it and gives the MAC of an empty
  // message.
  if (context.key_length != kHmacDataBegun) HmacSha1Data(context, nullptr, 0);
  Sha1DigestBytes full{};
  const bool ok = !context.failed && context.mac.Finish(full);
  context.failed = true;  // finished: a new context is needed for another MAC
  std::memcpy(mac, full.data(), std::min(mac_length, kSha1DigestSize));
  return ok;
}

bool HmacSha1(const std::uint8_t* key, std::size_t key_length, const void* data, std::size_t data_length,
              std::uint8_t* mac, std::size_t mac_length) {
  HmacSha1Context context;
  HmacSha1Key(context, key_length, key);
  HmacSha1Data(context, data, data_length);
  return HmacSha1End(context, mac, mac_length);
}

}  // namespace kwal
