/*
 * Checks SHA-1 against published vectors, both in one call and through the begin, hash, end
 * sequence on a context. Sha1Hex turns the one-call form into hex text for comparison.
 */
#include "gamestate/sha1.h"

#include <gtest/gtest.h>

#include <string_view>

#include "gamestate/hex_fixture.h"

namespace kwal {
namespace {

using test::ToHex;

std::string Sha1Hex(std::string_view text) {
  Sha1DigestBytes digest;
  EXPECT_TRUE(Sha1Digest(digest, text.data(), text.size()));
  return ToHex(digest);
}

TEST(Sha1, Fips180Vectors) {
  EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
  EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(Sha1, DataInPiecesGivesTheSameDigest) {
  const std::string_view text = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  Sha1Context context;
  Sha1Begin(context);
  // The 56 characters go in as eleven pieces of 5 and a last one of 1, since substr stops at the
  // end of the text.
  for (std::size_t at = 0; at < text.size(); at += 5) {
    const std::string_view piece = text.substr(at, 5);
    Sha1Hash(piece.data(), piece.size(), context);
  }
  Sha1DigestBytes digest;
  ASSERT_TRUE(Sha1End(context, digest));
  EXPECT_EQ(ToHex(digest), "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
}

TEST(Sha1, ContextMustBeBegun) {
  Sha1Context context;
  Sha1Hash("abc", 3, context);
  Sha1DigestBytes digest;
  // The filler shows that a failed Sha1End overwrites the digest with zeros and does not leave it
  // untouched.
  digest.fill(0xee);
  EXPECT_FALSE(Sha1End(context, digest));
  EXPECT_EQ(digest, Sha1DigestBytes{});
}

}  // namespace
}  // namespace kwal
