/*
 * Pins down the sealed record format and the functions that write and open it. A 48-byte header
 * (12 reserved bytes, a little-endian payload length, a 16-byte salt and a 16-byte payload digest)
 * comes before the payload, which is XORed with an AES counter-mode key stream. The salt is
 * derived from a time record and, through an HMAC, yields the starting counter, so fixed keys and
 * times make an image repeatable. Seal and Opens wrap the two directions for the tests, while the
 * layout test rebuilds an image from primitives.
 */
#include "gamestate/sealed_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gamestate/aes_cipher.h"
#include "gamestate/hex_fixture.h"
#include "gamestate/sha1.h"
#include "platform/crypto.h"

namespace kwal {
namespace {

using test::FromHex;
using test::ToHex;

// The two keys get different byte patterns, so using one in place of the other would change the
// image.
SealKeys TestKeys() {
  SealKeys keys{};
  for (std::size_t i = 0; i < keys.cipher.size(); ++i) keys.cipher[i] = static_cast<std::uint8_t>(0x10 + i);
  for (std::size_t i = 0; i < keys.counter.size(); ++i) keys.counter[i] = static_cast<std::uint8_t>(0xa0 + i);
  return keys;
}

LocalTimeRecord TimeAt(std::uint16_t second, std::uint16_t milliseconds) {
  LocalTimeRecord time{};
  time.year = 2007;
  time.month = 12;
  time.day_of_week = 2;
  time.day = 4;
  time.hour = 12;
  time.minute = 34;
  time.second = second;
  time.milliseconds = milliseconds;
  return time;
}

std::vector<std::uint8_t> Payload(std::size_t size) {
  std::vector<std::uint8_t> payload(size);
  // 13 * 256 is a multiple of 256, so the first term alone would repeat every 256 bytes. Adding i
  // >> 8 shifts the pattern (byte 0 is 0, byte 256 is 1), so data displaced by a block or a
  // key-stream period does not match.
  for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>(i * 13 + (i >> 8));
  return payload;
}

std::vector<std::uint8_t> Seal(std::span<const std::uint8_t> payload,
                               const LocalTimeRecord& time = TimeAt(5, 6)) {
  std::vector<std::uint8_t> image(SealedFileSize(payload.size()));
  // A fatal GoogleTest assertion needs a function that returns void, so this helper uses EXPECT
  // and hands back the image even after a failure.
  EXPECT_TRUE(SealRecord(image, payload, TestKeys(), time));
  return image;
}

bool Opens(std::span<const std::uint8_t> image, std::size_t payload_size) {
  std::vector<std::uint8_t> payload(payload_size);
  return OpenSealedRecord(payload, image, TestKeys());
}

TEST(SealedFile, SizeIsPayloadPlusHeader) {
  EXPECT_EQ(SealedFileSize(0), 48u);
  EXPECT_EQ(SealedFileSize(2617000), 2617048u);
}

// The sealed image of `payload` built again here block by block with the
// library primitives: salt from the time record, counter from the salt, one
// key-stream block per 16 bytes with only byte 0 of the counter stepping.
void CheckImageLayout(const std::vector<std::uint8_t>& payload) {
  const LocalTimeRecord time = TimeAt(59, 999);
  const std::vector<std::uint8_t> image = Seal(payload, time);
  ASSERT_EQ(image.size(), payload.size() + 48);

  std::uint8_t length_word[4];
  // Lowest byte first: 5000 is 0x1388 and gives 88 13 00 00.
  for (int i = 0; i < 4; ++i) length_word[i] = static_cast<std::uint8_t>(payload.size() >> (8 * i));
  EXPECT_EQ(ToHex(std::span(image).first(16)), "000000000000000000000000" + ToHex(length_word));
  platform::Sha1DigestBytes salt_digest;
  // The salt hashes the raw bytes of the whole time record, so a change to that struct's size or
  // field order changes the salt.
  ASSERT_TRUE(platform::ComputeSha1(&time, sizeof(time), salt_digest));
  EXPECT_EQ(ToHex(std::span(image).subspan(16, 16)), ToHex(std::span(salt_digest).first(16)));
  platform::Sha1DigestBytes payload_digest;
  ASSERT_TRUE(platform::ComputeSha1(payload.data(), payload.size(), payload_digest));
  EXPECT_EQ(ToHex(std::span(image).subspan(32, 16)), ToHex(std::span(payload_digest).first(16)));

  const SealKeys keys = TestKeys();
  platform::Sha1DigestBytes mac;
  // The counter key signs the 16 salt bytes at offset 16; of the 20-byte result the first 16
  // become the starting counter.
  ASSERT_TRUE(platform::ComputeHmacSha1(keys.counter, image.data() + 16, 16, mac));
  platform::AesBlockCipher cipher;
  ASSERT_TRUE(cipher.SetEncryptKey(keys.cipher));
  std::uint8_t counter[16];
  std::memcpy(counter, mac.data(), 16);
  for (std::size_t block = 0; block * 16 < payload.size(); ++block) {
    std::uint8_t key_stream[16];
    ASSERT_TRUE(cipher.EncryptBlocks(counter, key_stream, 1));
    // The second bound ends a short last block: 5000 bytes are 312 full blocks and 8 bytes more.
    for (std::size_t i = 0; i < 16 && block * 16 + i < payload.size(); ++i) {
      ASSERT_EQ(image[48 + block * 16 + i], payload[block * 16 + i] ^ key_stream[i]) << block * 16 + i;
    }
    // The byte wraps from 0xff to 0 with no carry into byte 1, so block 256 gets the same counter
    // as block 0.
    ++counter[0];
  }
}

TEST(SealedFile, ImageLayoutFollowsTheFormat) {
  // Past 4,096 bytes byte 0 of the counter wraps, and the key stream repeats
  // its 4 KB period; the larger record runs through many periods.
  for (const std::size_t size : {std::size_t{5000}, std::size_t{2 * 65536 + 4097 + 5}}) {
    SCOPED_TRACE(size);
    // The larger size is 135,174 bytes, which is 33 whole periods of 4,096 and 6 bytes over.
    CheckImageLayout(Payload(size));
  }
}

TEST(SealedFile, ALargeRecordOpensToItsPayload) {
  const std::vector<std::uint8_t> payload = Payload(3 * 65536 + 17);
  std::vector<std::uint8_t> image = Seal(payload);
  std::vector<std::uint8_t> opened(payload.size());
  ASSERT_TRUE(OpenSealedRecord(opened, image, TestKeys()));
  EXPECT_EQ(opened, payload);
  image[48 + 2 * 65536 + 3] ^= 1;  // a byte far past the first key-stream period
  EXPECT_FALSE(OpenSealedRecord(opened, image, TestKeys()));
}

TEST(SealedFile, EmptyPayloadSealsToTheHeaderAlone) {
  const std::vector<std::uint8_t> image = Seal({});
  ASSERT_EQ(image.size(), 48u);
  EXPECT_EQ(SealedPayloadLength(image), 0u);
  // With no payload the digest field still holds the first 16 bytes of the SHA-1 of zero bytes of
  // data.
  EXPECT_EQ(ToHex(std::span(image).subspan(32, 16)), "da39a3ee5e6b4b0d3255bfef95601890");
  EXPECT_TRUE(Opens(image, 0));
}

TEST(SealedFile, RoundTripsAndSaltsDifferByTime) {
  const std::vector<std::uint8_t> payload = Payload(1000);
  const std::vector<std::uint8_t> first = Seal(payload, TimeAt(1, 0));
  const std::vector<std::uint8_t> second = Seal(payload, TimeAt(1, 1));
  EXPECT_NE(ToHex(std::span(first).subspan(16, 16)), ToHex(std::span(second).subspan(16, 16)));
  // One millisecond changes the salt, hence the starting counter and the key stream, so equal
  // payloads give different sealed bytes.
  EXPECT_NE(std::vector(first.begin() + 48, first.end()), std::vector(second.begin() + 48, second.end()));
  for (const auto& image : {first, second}) {
    std::vector<std::uint8_t> opened(payload.size());
    ASSERT_TRUE(OpenSealedRecord(opened, image, TestKeys()));
    EXPECT_EQ(opened, payload);
  }
}

TEST(SealedFile, ChangedBytesFailExceptTheReservedWords) {
  const std::vector<std::uint8_t> payload = Payload(300);
  const std::vector<std::uint8_t> image = Seal(payload);
  struct Case {
    std::size_t offset;
    bool opens;
  };
  // A changed salt gives another key stream, so the payload no longer matches its digest; a
  // changed digest or payload byte fails the same comparison. Offsets 12 to 15, the length, are
  // left out here because a wrong length is a different kind of failure.
  constexpr Case kCases[] = {
      {0, true},   {5, true},         {11, true},         // reserved words
      {16, false}, {31, false},                           // salt
      {32, false}, {47, false},                           // digest
      {48, false}, {48 + 150, false}, {48 + 299, false},  // payload
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.offset);
    std::vector<std::uint8_t> changed = image;
    changed[c.offset] ^= 0x01;
    EXPECT_EQ(Opens(changed, payload.size()), c.opens);
  }
}

TEST(SealedFile, ForeignKeysFail) {
  const std::vector<std::uint8_t> image = Seal(Payload(64));
  for (int which = 0; which < 2; ++which) {
    SealKeys keys = TestKeys();
    if (which == 0) keys.cipher[3] ^= 0x80;
    // Byte 19 lies beyond the first 16, which shows that the HMAC uses the longer counter key past
    // that point.
    if (which == 1) keys.counter[19] ^= 0x80;
    std::vector<std::uint8_t> payload(64);
    EXPECT_FALSE(OpenSealedRecord(payload, image, keys)) << which;
  }
}

TEST(SealedFile, TruncatedImagesAndShortBuffersFail) {
  // The full image is 148 bytes. Sizes 0, 15 and 47 end before the header does, 48 is the header
  // alone, and 147 lacks just the last payload byte.
  const std::vector<std::uint8_t> image = Seal(Payload(100));
  for (std::size_t size :
       {std::size_t{0}, std::size_t{15}, std::size_t{47}, std::size_t{48}, std::size_t{147}}) {
    SCOPED_TRACE(size);
    const std::vector<std::uint8_t> truncated(image.begin(),
                                              image.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(Opens(truncated, 100));
  }
  EXPECT_FALSE(Opens(image, 99));
  EXPECT_TRUE(Opens(image, 100));
}

TEST(SealedFile, HeaderStatingMoreThanTheImageHoldsFails) {
  std::vector<std::uint8_t> image = Seal(Payload(16));
  image[12] = 0xff;
  image[13] = 0xff;
  image[14] = 0xff;
  image[15] = 0xff;
  // The stated length is returned as it stands, without comparing it to the image size. Opening
  // must make that comparison without 32-bit wrap-around: 0xffffffff + 48 would come to 47, which
  // this 64-byte image could satisfy.
  EXPECT_EQ(SealedPayloadLength(image), 0xffffffffu);
  EXPECT_FALSE(Opens(image, 16));
}

TEST(SealedFile, PayloadLengthOfAShortImageIsZero) {
  // These 14 bytes stop halfway through the length word at offsets 12 to 15, so there is no length
  // to read.
  EXPECT_EQ(SealedPayloadLength(FromHex("000000000000000000000000ffff")), 0u);
}

TEST(SealedFile, SealRefusesAnImageBufferTooSmall) {
  const std::vector<std::uint8_t> payload = Payload(10);
  // Ten payload bytes need 58, so 57 is one too few.
  std::vector<std::uint8_t> image(57);
  EXPECT_FALSE(SealRecord(image, payload, TestKeys(), TimeAt(0, 0)));
}

TEST(SealedFile, CounterStepTouchesByteZeroOnly) {
  std::uint8_t counter[16];
  // With 0xff in all 16 bytes, a carry out of byte 0 would turn the following bytes to zero and
  // show up.
  std::memset(counter, 0xff, sizeof(counter));
  StepSealCounter(counter);
  EXPECT_EQ(ToHex(counter), "00ffffffffffffffffffffffffffffff");
}

TEST(SealedFile, CounterModeMatchesTheGeneralModeAtEveryLength) {
  // The sealed path makes its repeating key stream in one piece; the general
  // counter mode with the byte-0 step must give the same bytes and leave the
  // counter in the same place, from odd addresses and in place too.
  const SealKeys keys = TestKeys();
  const std::vector<std::uint8_t> plain = Payload(3 * 4096 + 40);
  constexpr std::size_t kLengths[] = {0, 1, 15, 16, 17, 255, 4095, 4096, 4097, 8192 + 23, 3 * 4096 + 33};
  for (const std::size_t length : kLengths) {
    SCOPED_TRACE(length);
    // From 0xf7 byte 0 wraps after 9 blocks, or 144 bytes; from 0x00 it wraps after 256 blocks, or
    // 4,096 bytes.
    const std::uint8_t start = length % 2 == 0 ? 0xf7 : 0x00;  // byte 0 wraps early or late
    std::uint8_t general_counter[16] = {start, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
    std::uint8_t sealed_counter[16];
    std::memcpy(sealed_counter, general_counter, 16);

    AesKeySchedule schedule;
    ASSERT_EQ(AesSetEncryptKey(keys.cipher.data(), 128, schedule), 0);
    std::vector<std::uint8_t> general(length + 1);
    // Mind the argument order: this call takes the input first, while SealCtrCrypt below takes the
    // output first.
    ASSERT_EQ(
        AesCtrCrypt(plain.data() + 1, general.data() + 1, length, general_counter, StepSealCounter, schedule),
        0);

    std::vector<std::uint8_t> sealed(length + 3);
    // Output starts at offset 3 and input at offset 1, so the two buffers differ in alignment as
    // well.
    ASSERT_EQ(SealCtrCrypt(sealed.data() + 3, plain.data() + 1, length, sealed_counter, keys), 0);
    EXPECT_EQ(ToHex(std::span(sealed).subspan(3)), ToHex(std::span(general).subspan(1)));
    EXPECT_EQ(ToHex(sealed_counter), ToHex(general_counter));

    std::vector<std::uint8_t> in_place(plain.begin() + 1,
                                       plain.begin() + 1 + static_cast<std::ptrdiff_t>(length));
    // A new copy of the starting value is needed because the earlier calls have moved their
    // counters on.
    std::uint8_t counter[16] = {start, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5};
    ASSERT_EQ(SealCtrCrypt(in_place.data(), in_place.data(), length, counter, keys), 0);
    EXPECT_EQ(ToHex(in_place), ToHex(std::span(general).subspan(1)));
  }
}

TEST(SealedFile, PathDigestWordIsTheFirstDigestWordLittleEndian) {
  EXPECT_EQ(PathDigestWord("abc"), 0x363e99a9u);  // SHA-1 "abc" = a9 99 3e 36 ...
  Sha1DigestBytes digest;
  ASSERT_TRUE(Sha1Digest(digest, "word/fix_01.bin", 15));
  // The cast keeps the top byte unsigned: digest[3] would otherwise be promoted to int, and a
  // value of 0x80 or more shifted by 24 does not fit there.
  EXPECT_EQ(PathDigestWord("word/fix_01.bin"),
            digest[0] | digest[1] << 8 | digest[2] << 16 | static_cast<std::uint32_t>(digest[3]) << 24);
}

}  // namespace
}  // namespace kwal
