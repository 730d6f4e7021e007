/*
 * Checks SHA-1 and HMAC-SHA-1 against published test vectors, with one hasher object begun again
 * for each message. Every round runs Begin, Update and Finish in that order, and the digest is
 * compared as lowercase hex.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kwal::platform {
namespace {

std::string Hex(const Sha1DigestBytes& bytes) {
  std::string text;
  // Two hex digits and the terminating null that snprintf writes.
  char pair[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// One hasher begun again under another key must not keep anything of the key
// or the digest set-up before (RFC 2202 vectors 1, 2 and 6, in turn and back).
TEST(Crypto, OneHmacHasherBegunAgainUnderEachKey) {
  struct Case {
    std::vector<std::uint8_t> key;
    std::string data;
    const char* mac;
  };
  // The 80-byte key is longer than SHA-1's 64-byte block, so HMAC hashes it first. The first case
  // comes back at the end to show that this longer key left nothing behind.
  const std::vector<Case> cases = {
      {std::vector<std::uint8_t>(20, 0x0b), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
      {Bytes("Jefe"), "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {std::vector<std::uint8_t>(80, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First",
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {std::vector<std::uint8_t>(20, 0x0b), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
  };
  HmacSha1Hasher hasher;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mac);
    Sha1DigestBytes mac{};
    ASSERT_TRUE(hasher.Begin(c.key));
    ASSERT_TRUE(hasher.Update(c.data.data(), c.data.size()));
    ASSERT_TRUE(hasher.Finish(mac));
    EXPECT_EQ(Hex(mac), c.mac);
  }
}

TEST(Crypto, OneDigestHasherBegunAgain) {
  Sha1Hasher hasher;
  // The second round must give the same digest; state left from the first would change it.
  for (int round = 0; round < 2; ++round) {
    Sha1DigestBytes digest{};
    ASSERT_TRUE(hasher.Begin());
    ASSERT_TRUE(hasher.Update("abc", 3));
    ASSERT_TRUE(hasher.Finish(digest));
    EXPECT_EQ(Hex(digest), "a9993e364706816aba3e25717850c26c9cd0d89d");
  }
}

}  // namespace
}  // namespace kwal::platform
