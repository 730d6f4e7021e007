#include "gamestate/sealed_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "gamestate/aes_cipher.h"
#include "gamestate/hmac_sha1.h"
#include "gamestate/sha1.h"

namespace kwal {

namespace {

using Block = std::array<std::uint8_t, kSealedFieldSize>;

// Only byte 0 of the counter steps, so the key stream repeats after 256
// blocks: it is made once per call and laid over the data period by period.
constexpr std::size_t kKeyStreamBlocks = 256;
constexpr std::size_t kKeyStreamPeriod = kKeyStreamBlocks * kAesBlockSize;

std::uint32_t LoadLe32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

void StoreLe32(std::uint8_t* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool InitialCounterBlock(const SealKeys& keys, const std::uint8_t* salt, Block& counter_block) {
  return HmacSha1(keys.counter.data(), keys.counter.size(), salt, kSealedFieldSize, counter_block.data(),
                  counter_block.size());
}

bool PayloadDigest(std::span<const std::uint8_t> payload, std::uint8_t* digest_field) {
  Sha1DigestBytes digest;
  if (!Sha1Digest(digest, payload.data(), payload.size())) return false;
  std::memcpy(digest_field, digest.data(), kSealedFieldSize);
  return true;
}

// output = input ^ key_stream over `length` bytes, eight at a time; `input`
// may be `output`. The loop decides nothing a fuzzer could learn from, and
// under coverage its comparison per word cost most of the time of a fuzz
// input that seals a whole save: it is left out of the coverage.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))
#endif
void XorKeyStream(std::uint8_t* output, const std::uint8_t* input, const std::uint8_t* key_stream,
                  std::size_t length) {
  std::size_t i = 0;
  for (; i + sizeof(std::uint64_t) <= length; i += sizeof(std::uint64_t)) {
    std::uint64_t data;
    std::uint64_t key;
    std::memcpy(&data, input + i, sizeof data);
    std::memcpy(&key, key_stream + i, sizeof key);
    data ^= key;
    std::memcpy(output + i, &data, sizeof data);
  }
  for (; i < length; ++i) output[i] = input[i] ^ key_stream[i];
}

}  // namespace

std::uint32_t SealedPayloadLength(std::span<const std::uint8_t> image) {
  if (image.size() < kSealedLengthOffset + 4) return 0;
  return LoadLe32(image.data() + kSealedLengthOffset);
}

void StepSealCounter(std::uint8_t* counter_block) { ++counter_block[0]; }

// The same stream as AesCtrCrypt with StepSealCounter from a fresh schedule,
// made in one library call instead of one per eight blocks.
int SealCtrCrypt(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                 std::uint8_t* counter_block, const SealKeys& keys) {
  AesKeySchedule schedule;
  if (AesSetEncryptKey(keys.cipher.data(), 128, schedule) != 0) return 1;
  if (length == 0) return 0;
  const std::size_t blocks = std::min(kKeyStreamBlocks, (length + kAesBlockSize - 1) / kAesBlockSize);
  std::array<std::uint8_t, kKeyStreamPeriod> key_stream;
  for (std::size_t block = 0; block < blocks; ++block) {
    std::uint8_t* counter = key_stream.data() + block * kAesBlockSize;
    std::memcpy(counter, counter_block, kAesBlockSize);
    counter[0] = static_cast<std::uint8_t>(counter_block[0] + block);
  }
  if (!schedule.cipher.EncryptBlocks(key_stream.data(), key_stream.data(), blocks)) return 1;
  for (std::size_t done = 0; done < length; done += kKeyStreamPeriod) {
    XorKeyStream(output + done, input + done, key_stream.data(), std::min(kKeyStreamPeriod, length - done));
  }
  // A partial last block leaves the counter on it, as the general mode does.
  counter_block[0] = static_cast<std::uint8_t>(counter_block[0] + length / kAesBlockSize);
  return 0;
}

int SealCtrCrypt(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                 std::uint8_t* counter_block) {
  return SealCtrCrypt(output, input, length, counter_block, ActiveSealKeys());
}

bool SealRecord(std::span<std::uint8_t> image, std::span<const std::uint8_t> payload, const SealKeys& keys,
                const LocalTimeRecord& sealed_at) {
  if (payload.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  if (image.size() < SealedFileSize(payload.size())) return false;

  Sha1DigestBytes time_digest;
  if (!Sha1Digest(time_digest, &sealed_at, sizeof(sealed_at))) return false;
  std::uint8_t* const header = image.data();
  std::memset(header, 0, kSealedLengthOffset);
  StoreLe32(header + kSealedLengthOffset, static_cast<std::uint32_t>(payload.size()));
  std::memcpy(header + kSealedSaltOffset, time_digest.data(), kSealedFieldSize);
  if (!PayloadDigest(payload, header + kSealedDigestOffset)) return false;

  Block counter_block;
  if (!InitialCounterBlock(keys, header + kSealedSaltOffset, counter_block)) return false;
  return SealCtrCrypt(header + kSealedHeaderSize, payload.data(), payload.size(), counter_block.data(),
                      keys) == 0;
}

bool SealRecord(std::span<std::uint8_t> image, std::span<const std::uint8_t> payload) {
  return SealRecord(image, payload, ActiveSealKeys(), ReadLocalTime());
}

bool OpenSealedRecord(std::span<std::uint8_t> payload, std::span<const std::uint8_t> image,
                      const SealKeys& keys) {
  if (image.size() < kSealedHeaderSize) return false;
  const std::uint32_t length = SealedPayloadLength(image);
  if (image.size() - kSealedHeaderSize < length || payload.size() < length) return false;

  Block counter_block;
  if (!InitialCounterBlock(keys, image.data() + kSealedSaltOffset, counter_block)) return false;
  if (SealCtrCrypt(payload.data(), image.data() + kSealedHeaderSize, length, counter_block.data(), keys) !=
      0) {
    return false;
  }
  std::uint8_t digest[kSealedFieldSize];
  if (!PayloadDigest(payload.first(length), digest)) return false;
  return std::memcmp(digest, image.data() + kSealedDigestOffset, kSealedFieldSize) == 0;
}

bool OpenSealedRecord(std::span<std::uint8_t> payload, std::span<const std::uint8_t> image) {
  return OpenSealedRecord(payload, image, ActiveSealKeys());
}

std::uint32_t PathDigestWord(std::string_view text) {
  Sha1DigestBytes digest{};
  if (!Sha1Digest(digest, text.data(), text.size())) return 0;
  return LoadLe32(digest.data());
}

}  // namespace kwal
