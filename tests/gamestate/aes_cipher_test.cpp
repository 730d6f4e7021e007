/*
 * Checks AES block encryption against the FIPS-197 vectors and counter mode against SP 800-38A,
 * then the rules around them: accepted key lengths, refused keys, split calls and counter wrap.
 * AesSetEncryptKey has to fill a schedule before it can encrypt; the last test relies on the
 * refusal otherwise. In counter mode the state between calls lives in two places, the caller's
 * counter block and the schedule's stream position, so both are carried along to continue a stream
 * and both renewed to restart it. Status 0 means done and 1 means refused.
 */
#include "gamestate/aes_cipher.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gamestate/hex_fixture.h"

namespace kwal {
namespace {

using test::FromHex;
using test::ToHex;

struct BlockVector {
  const char* name;
  const char* key;
  const char* plain;
  const char* cipher;
};

// FIPS-197 Appendix B and C.1 to C.3.
constexpr BlockVector kFips197Vectors[] = {
    {"B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734",
     "3925841d02dc09fbdc118597196a0b32"},
    {"C1", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a"},
    {"C2", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191"},
    {"C3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
};

TEST(AesCipher, EncryptsTheFips197Vectors) {
  for (const BlockVector& vector : kFips197Vectors) {
    SCOPED_TRACE(vector.name);
    const std::vector<std::uint8_t> key = FromHex(vector.key);
    AesKeySchedule schedule;
    // The length goes in as bytes here: 16, 24 or 32, from 32, 48 or 64 hex digits. The assertion
    // ends the test on a refused key, as the block comparison would then mean nothing.
    ASSERT_EQ(AesSetEncryptKey(key.data(), static_cast<int>(key.size()), schedule), 0);
    std::vector<std::uint8_t> block = FromHex(vector.plain);
    ASSERT_EQ(AesEncryptBlock(schedule, block.data(), block.data()), 0);  // in place
    EXPECT_EQ(ToHex(block), vector.cipher);
  }
}

TEST(AesCipher, KeyLengthInBytesOrBits) {
  const std::vector<std::uint8_t> key =
      FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  // One 32-byte key serves all the cases, so length 64 names more bytes than the buffer holds and
  // must be refused before they are read. Accepted keys get their count of 32-bit words plus 6 as
  // rounds: 24 bytes or 192 bits are 6 words, hence 12.
  struct Case {
    int length;
    int result;
    int rounds;
  };
  constexpr Case kCases[] = {
      {16, 0, 10},  {128, 0, 10}, {24, 0, 12}, {192, 0, 12}, {32, 0, 14},
      {256, 0, 14}, {20, 1, 0},   {0, 1, 0},   {17, 1, 0},   {64, 1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    // Built anew for each case: a refusal leaves the schedule untouched, so rounds 0 and no key
    // can be expected only if no earlier case has set them.
    AesKeySchedule schedule;
    EXPECT_EQ(AesSetEncryptKey(key.data(), c.length, schedule), c.result);
    EXPECT_EQ(schedule.rounds, c.rounds);
    EXPECT_EQ(schedule.cipher.has_key(), c.result == 0);
  }
}

TEST(AesCipher, SixteenBytesAndOneHundredTwentyEightBitsGiveTheSameSchedule) {
  const std::vector<std::uint8_t> key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  AesKeySchedule in_bytes;
  AesKeySchedule in_bits;
  ASSERT_EQ(AesSetEncryptKey(key.data(), 16, in_bytes), 0);
  ASSERT_EQ(AesSetEncryptKey(key.data(), 128, in_bits), 0);
  EXPECT_EQ(in_bytes.rounds, in_bits.rounds);
  EXPECT_EQ(in_bytes.cipher.key_size(), in_bits.cipher.key_size());
  std::array<std::uint8_t, 16> block{};
  for (int trial = 0; trial < 4; ++trial) {
    // The first byte becomes 0, 37, 74 and 111, so the two schedules are compared over four
    // different blocks and not just by their sizes.
    block[0] = static_cast<std::uint8_t>(trial * 37);
    std::array<std::uint8_t, 16> a;
    std::array<std::uint8_t, 16> b;
    ASSERT_EQ(AesEncryptBlock(in_bytes, block.data(), a.data()), 0);
    ASSERT_EQ(AesEncryptBlock(in_bits, block.data(), b.data()), 0);
    EXPECT_EQ(a, b);
  }
}

TEST(AesCipher, RefusedLengthLeavesTheScheduleAsItWas) {
  const std::vector<std::uint8_t> key =
      FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  AesKeySchedule schedule;
  ASSERT_EQ(AesSetEncryptKey(key.data(), 32, schedule), 0);
  // Rounds staying at 14 would not show that the key itself survived, so the FIPS-197 C.3 block is
  // encrypted afterwards and must still give its known result.
  EXPECT_EQ(AesSetEncryptKey(key.data(), 20, schedule), 1);
  EXPECT_EQ(schedule.rounds, 14);
  std::vector<std::uint8_t> block = FromHex("00112233445566778899aabbccddeeff");
  ASSERT_EQ(AesEncryptBlock(schedule, block.data(), block.data()), 0);
  EXPECT_EQ(ToHex(block), "8ea2b7ca516745bfeafc49904b496089");
}

// Adds one to the block as a 128-bit big-endian number. The carry moves left only while a byte
// wraps to 0: an ending of fe ff becomes ff 00 and the loop stops at byte 14. The index is tested
// before the increment, so a block of all ff wraps to zero without touching memory in front of it.
void StepBigEndian(std::uint8_t* counter_block) {
  for (int i = 15; i >= 0 && ++counter_block[i] == 0; --i) {
  }
}

// Steps byte 0 alone and drops the carry, so the counter returns to its start after 256 blocks.
void StepByteZero(std::uint8_t* counter_block) { ++counter_block[0]; }

TEST(AesCounterMode, MatchesSp800_38aWithAFullCounterStep) {
  // NIST SP 800-38A F.5.1 CTR-AES128.Encrypt.
  const std::vector<std::uint8_t> key = FromHex("2b7e151628aed2a6abf7158809cf4f3c");
  std::vector<std::uint8_t> counter = FromHex("f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff");
  const std::vector<std::uint8_t> plain = FromHex(
      "6bc1bee22e409f96e93d7e117393172a ae2d8a571e03ac9c9eb76fac45af8e51"
      "30c81c46a35ce411e5fbc1191a0a52ef f69f2445df4f9b17ad2b417be66c3710");
  AesKeySchedule schedule;
  ASSERT_EQ(AesSetEncryptKey(key.data(), 128, schedule), 0);
  std::vector<std::uint8_t> out(plain.size());
  ASSERT_EQ(AesCtrCrypt(plain.data(), out.data(), plain.size(), counter.data(), StepBigEndian, schedule), 0);
  EXPECT_EQ(ToHex(out),
            "874d6191b620e3261bef6864990db6ce9806f66b7970fdff8617187bb9fffdff"
            "5ae4df3edbd5d35e5b4f09020db03eab1e031dda2fbe03d1792170a0f3009cee");
  // 64 bytes use up four blocks, so the counter has moved by four: the ending fe ff becomes ff 03.
  EXPECT_EQ(ToHex(counter), "f0f1f2f3f4f5f6f7f8f9fafbfcfdff03");
  EXPECT_EQ(schedule.stream_position, 0);
}

TEST(AesCounterMode, SplitCallsContinueTheStream) {
  const std::vector<std::uint8_t> key = FromHex("000102030405060708090a0b0c0d0e0f");
  const std::vector<std::uint8_t> initial_counter = FromHex("00112233445566778899aabbccddeeff");
  std::vector<std::uint8_t> plain(100);
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);

  AesKeySchedule whole_schedule;
  ASSERT_EQ(AesSetEncryptKey(key.data(), 16, whole_schedule), 0);
  std::vector<std::uint8_t> whole_counter = initial_counter;
  std::vector<std::uint8_t> whole(100);
  ASSERT_EQ(AesCtrCrypt(plain.data(), whole.data(), 100, whole_counter.data(), StepByteZero, whole_schedule),
            0);

  AesKeySchedule split_schedule;
  ASSERT_EQ(AesSetEncryptKey(key.data(), 16, split_schedule), 0);
  std::vector<std::uint8_t> split_counter = initial_counter;
  std::vector<std::uint8_t> split(100);
  // The split sizes 7, 41 and 52 cover three situations: stopping inside a block, finishing that
  // block's 9 remaining bytes plus two whole ones, and starting on a block boundary to end 4 bytes
  // into a block.
  ASSERT_EQ(AesCtrCrypt(plain.data(), split.data(), 7, split_counter.data(), StepByteZero, split_schedule),
            0);
  // A partial block keeps its counter until a later call uses it up.
  EXPECT_EQ(split_schedule.stream_position, 7);
  EXPECT_EQ(split_counter, initial_counter);
  ASSERT_EQ(
      AesCtrCrypt(plain.data() + 7, split.data() + 7, 41, split_counter.data(), StepByteZero, split_schedule),
      0);
  EXPECT_EQ(split_schedule.stream_position, 0);  // 48 bytes: three whole blocks
  ASSERT_EQ(AesCtrCrypt(plain.data() + 48, split.data() + 48, 52, split_counter.data(), StepByteZero,
                        split_schedule),
            0);

  EXPECT_EQ(split, whole);
  EXPECT_EQ(split_counter, whole_counter);
  EXPECT_EQ(split_schedule.stream_position, whole_schedule.stream_position);
  EXPECT_EQ(whole_schedule.stream_position, 4);  // 100 = 6 x 16 + 4
  // Six blocks are used up; the seventh is only begun, so its counter value is still in place. The
  // cast brings the int sum back to a byte, as the counter itself would wrap.
  EXPECT_EQ(whole_counter[0], static_cast<std::uint8_t>(initial_counter[0] + 6));
}

TEST(AesCounterMode, DecryptionIsTheSameCallInPlace) {
  const std::vector<std::uint8_t> key = FromHex("000102030405060708090a0b0c0d0e0f");
  const std::vector<std::uint8_t> initial_counter(16, 0x5a);
  std::vector<std::uint8_t> data(300);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
  const std::vector<std::uint8_t> original = data;
  for (int pass = 0; pass < 2; ++pass) {
    // Both passes need the same key stream, so schedule and counter start over. Carried on
    // instead, the second pass would begin at byte 300, 12 bytes into a block, and would not undo
    // the first.
    AesKeySchedule schedule;
    ASSERT_EQ(AesSetEncryptKey(key.data(), 16, schedule), 0);
    std::vector<std::uint8_t> counter = initial_counter;
    ASSERT_EQ(AesCtrCrypt(data.data(), data.data(), data.size(), counter.data(), StepByteZero, schedule), 0);
    // Without this check, a call that left the data alone would also pass the final comparison.
    if (pass == 0) {
      EXPECT_NE(data, original);
    }
  }
  EXPECT_EQ(data, original);
}

TEST(AesCounterMode, ByteZeroCounterWrapsAfter4096Bytes) {
  const std::vector<std::uint8_t> key = FromHex("000102030405060708090a0b0c0d0e0f");
  // Starting at fe puts the wrap inside the run: byte 0 goes fe, ff, 00 and is back at fe after
  // 4096 / 16 = 256 steps. A carry into byte 1 would make the counter comparison fail.
  const std::vector<std::uint8_t> initial_counter = FromHex("fe0102030405060708090a0b0c0d0e0f");
  AesKeySchedule schedule;
  ASSERT_EQ(AesSetEncryptKey(key.data(), 16, schedule), 0);
  std::vector<std::uint8_t> counter = initial_counter;
  std::vector<std::uint8_t> data(4096, 0);
  ASSERT_EQ(AesCtrCrypt(data.data(), data.data(), data.size(), counter.data(), StepByteZero, schedule), 0);
  EXPECT_EQ(counter, initial_counter);
  // With a zero input the output is the key stream: block 256 repeats block 0.
  std::vector<std::uint8_t> more(16, 0);
  ASSERT_EQ(AesCtrCrypt(more.data(), more.data(), 16, counter.data(), StepByteZero, schedule), 0);
  EXPECT_TRUE(std::equal(more.begin(), more.end(), data.begin()));
}

TEST(AesCounterMode, RefusesAScheduleWithoutAKey) {
  AesKeySchedule schedule;
  std::array<std::uint8_t, 16> counter{};
  std::array<std::uint8_t, 4> data{};
  EXPECT_EQ(AesCtrCrypt(data.data(), data.data(), data.size(), counter.data(), StepByteZero, schedule), 1);
}

}  // namespace
}  // namespace kwal
