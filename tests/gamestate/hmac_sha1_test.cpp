/*
 * Runs the one-shot HmacSha1 and the streaming HmacSha1Context calls against the RFC 2202 vectors
 * for SHA-1, plus a case with neither key nor data. A context takes its key pieces first, then its
 * data pieces, then one End that writes the MAC; the data phase closes the key, and later key
 * input is refused. The MACs are compared as hex text, so a mismatch prints both values in
 * readable form.
 */
#include "gamestate/hmac_sha1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamestate/hex_fixture.h"

namespace kwal {
namespace {

using test::BytesOf;
using test::FromHex;
using test::ToHex;

struct MacVector {
  const char* name;
  std::vector<std::uint8_t> key;
  std::vector<std::uint8_t> data;
  const char* mac;
};

std::vector<std::uint8_t> Repeat(std::uint8_t byte, std::size_t count) {
  return std::vector<std::uint8_t>(count, byte);
}

// Cases 6 and 7 have 80-byte keys, longer than SHA-1's 64-byte block, and so reach the path that
// hashes the key first. In the last row both vectors are empty, so the lengths are 0 and data()
// may be null.
std::vector<MacVector> Rfc2202Vectors() {
  std::vector<std::uint8_t> key4;
  for (int i = 1; i <= 25; ++i) key4.push_back(static_cast<std::uint8_t>(i));
  return {
      {"1", Repeat(0x0b, 20), BytesOf("Hi There"), "b617318655057264e28bc0b6fb378c8ef146be00"},
      {"2", BytesOf("Jefe"), BytesOf("what do ya want for nothing?"),
       "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {"3", Repeat(0xaa, 20), Repeat(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
      {"4", key4, Repeat(0xcd, 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
      {"5", Repeat(0x0c, 20), BytesOf("Test With Truncation"), "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
      {"6", Repeat(0xaa, 80), BytesOf("Test Using Larger Than Block-Size Key - Hash Key First"),
       "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
      {"7", Repeat(0xaa, 80),
       BytesOf("Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data"),
       "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
      {"empty", {}, {}, "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
  };
}

TEST(HmacSha1, Rfc2202Vectors) {
  for (const MacVector& vector : Rfc2202Vectors()) {
    SCOPED_TRACE(vector.name);
    std::uint8_t mac[20];
    ASSERT_TRUE(
        HmacSha1(vector.key.data(), vector.key.size(), vector.data.data(), vector.data.size(), mac, 20));
    EXPECT_EQ(ToHex(mac), vector.mac);
  }
}

TEST(HmacSha1, ShortMacIsTheFirstBytes) {
  const std::vector<std::uint8_t> key = Repeat(0x0b, 20);
  std::uint8_t mac[20];
  // The filler shows how far the call wrote: the full MAC has 0xf1 as byte 16, so writing all 20
  // bytes would replace the 0xee there.
  std::fill(std::begin(mac), std::end(mac), 0xee);
  ASSERT_TRUE(HmacSha1(key.data(), key.size(), "Hi There", 8, mac, 16));
  EXPECT_EQ(ToHex(std::span<const std::uint8_t>(mac, 16)), "b617318655057264e28bc0b6fb378c8e");
  EXPECT_EQ(mac[16], 0xee);  // nothing past the requested length
}

TEST(HmacSha1, KeyLongerThanTheBlockIsHashedFirst) {
  std::vector<std::uint8_t> key(100);
  // The values differ from byte to byte and wrap past 255 (i = 99 gives 297, stored as 41), so a
  // mixed-up or shortened key changes the digest.
  for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(i * 3);
  Sha1DigestBytes key_digest;
  ASSERT_TRUE(Sha1Digest(key_digest, key.data(), key.size()));

  std::uint8_t long_key_mac[20];
  std::uint8_t hashed_key_mac[20];
  ASSERT_TRUE(HmacSha1(key.data(), key.size(), "salt", 4, long_key_mac, 20));
  ASSERT_TRUE(HmacSha1(key_digest.data(), key_digest.size(), "salt", 4, hashed_key_mac, 20));
  EXPECT_EQ(ToHex(long_key_mac), ToHex(hashed_key_mac));
}

TEST(HmacSha1, KeyAndDataInPieces) {
  // RFC 2202 case 7: an 80-byte key given as 50 + 30 bytes crosses the block
  // size in the second piece; the data comes in three pieces.
  const std::vector<std::uint8_t> key = Repeat(0xaa, 80);
  const std::string data = "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data";
  // The splits of the 80 bytes meet the 64-byte block in different ways: 0 is an empty first
  // piece, 50 crosses in the second piece, 64 fills the block exactly, and 65 is past it already
  // in the first piece.
  for (std::size_t first_piece : {std::size_t{0}, std::size_t{50}, std::size_t{64}, std::size_t{65}}) {
    SCOPED_TRACE(first_piece);
    HmacSha1Context context;
    EXPECT_EQ(HmacSha1Key(context, first_piece, key.data()), 0);
    EXPECT_EQ(HmacSha1Key(context, key.size() - first_piece, key.data() + first_piece), 0);
    HmacSha1Data(context, data.data(), 10);
    HmacSha1Data(context, data.data() + 10, 0);
    HmacSha1Data(context, data.data() + 10, data.size() - 10);
    std::uint8_t mac[20];
    ASSERT_TRUE(HmacSha1End(context, mac, 20));
    EXPECT_EQ(ToHex(mac), "e8e99d0f45237d786d6bbaa7965c7808bbff1a91");
  }
}

TEST(HmacSha1, NoKeyInputOnceDataHasBegun) {
  HmacSha1Context context;
  EXPECT_EQ(HmacSha1Key(context, 2, BytesOf("Je").data()), 0);
  EXPECT_EQ(HmacSha1Key(context, 2, BytesOf("fe").data()), 0);
  const std::string data = "what do ya want for nothing?";
  HmacSha1Data(context, data.data(), data.size());
  EXPECT_EQ(context.key_length, kHmacDataBegun);
  // key_length doubles as the phase marker, which is how the late key is noticed. The refused
  // piece must leave no trace: the MAC below is still that of the key "Jefe".
  EXPECT_EQ(HmacSha1Key(context, 4, BytesOf("more").data()), -1);
  std::uint8_t mac[20];
  ASSERT_TRUE(HmacSha1End(context, mac, 20));
  EXPECT_EQ(ToHex(mac), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
}

TEST(HmacSha1, EndWithoutDataAuthenticatesNothing) {
  HmacSha1Context context;
  std::uint8_t mac[20];
  ASSERT_TRUE(HmacSha1End(context, mac, 20));
  EXPECT_EQ(ToHex(mac), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
}

}  // namespace
}  // namespace kwal
