/*
 * Runs a hash as begin, any number of updates, then end, with one failure flag carried through the
 * context, so callers need to test only the result of Sha1End.
 */
#include "gamestate/sha1.h"

#include <algorithm>

namespace kwal {

void Sha1Begin(Sha1Context& context) { context.failed = !context.hasher.Begin(); }

void Sha1Hash(const void* data, std::size_t length, Sha1Context& context) {
  if (!context.failed) context.failed = !context.hasher.Update(data, length);
}

bool Sha1End(Sha1Context& context, std::span<std::uint8_t, kSha1DigestSize> digest) {
  const bool ok = !context.failed && context.hasher.Finish(digest);
  // Ends the context's use: another Sha1End without a new Sha1Begin returns false.
  context.failed = true;
  if (!ok) std::fill(digest.begin(), digest.end(), std::uint8_t{0});
  return ok;
}

bool Sha1Digest(std::span<std::uint8_t, kSha1DigestSize> digest, const void* data, std::size_t length) {
  Sha1Context context;
  Sha1Begin(context);
  Sha1Hash(data, length, context);
  return Sha1End(context, digest);
}

}  // namespace kwal
