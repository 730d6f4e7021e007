#pragma once
// SHA-1 (FIPS 180-1) with a caller-owned context, on libcrypto.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/crypto.h"

namespace kwal {

inline constexpr std::size_t kSha1DigestSize = platform::kSha1DigestSize;

using Sha1DigestBytes = platform::Sha1DigestBytes;

struct Sha1Context {
  platform::Sha1Hasher hasher;
  bool failed = true;  // until begun; a library failure sticks until the next begin
};

void Sha1Begin(Sha1Context& context);
void Sha1Hash(const void* data, std::size_t length, Sha1Context& context);
// Writes the digest and returns true; false (and a zero digest) when the
// library failed on the way or the context was never begun.
[[nodiscard]] bool Sha1End(Sha1Context& context, std::span<std::uint8_t, kSha1DigestSize> digest);
[[nodiscard]] bool Sha1Digest(std::span<std::uint8_t, kSha1DigestSize> digest, const void* data,
                              std::size_t length);

}  // namespace kwal
