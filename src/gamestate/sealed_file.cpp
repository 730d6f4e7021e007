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

// The key stream of the first min(256, blocks of `length`) counter values
// from `counter_block`: the whole period the stream repeats with.
bool MakeKeyStream(const SealKeys& keys, const std::uint8_t* counter_block, std::size_t length,
                   std::array<std::uint8_t, kKeyStreamPeriod>& key_stream) {
  AesKeySchedule schedule;
  if (AesSetEncryptKey(keys.cipher.data(), 128, schedule) != 0) return false;
  if (length == 0) return true;
  const std::size_t blocks = std::min(kKeyStreamBlocks, (length + kAesBlockSize - 1) / kAesBlockSize);
  for (std::size_t block = 0; block < blocks; ++block) {
    std::uint8_t* counter = key_stream.data() + block * kAesBlockSize;
    std::memcpy(counter, counter_block, kAesBlockSize);
    counter[0] = static_cast<std::uint8_t>(counter_block[0] + block);
  }
  return schedule.cipher.EncryptBlocks(key_stream.data(), key_stream.data(), blocks);
}

// output = input ^ the repeating key stream, from the stream's start.
void XorRepeating(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                  const std::array<std::uint8_t, kKeyStreamPeriod>& key_stream) {
  for (std::size_t done = 0; done < length; done += kKeyStreamPeriod) {
    XorKeyStream(output + done, input + done, key_stream.data(), std::min(kKeyStreamPeriod, length - done));
  }
}

// Slices small enough to stay in the processor's cache between the digest's
// pass and the cipher's, so that a large record is read from memory once. A
// whole number of key-stream periods, so every slice starts the stream anew.
constexpr std::size_t kSliceBytes = 16 * kKeyStreamPeriod;

enum class Plain { kInput, kOutput };

// The counter mode of the seal over `length` bytes, with the SHA-1 digest of
// the plain side (the input when sealing, the output when opening) in
// `digest_field`.
bool CryptAndDigest(std::uint8_t* output, const std::uint8_t* input, std::size_t length, Plain plain,
                    std::uint8_t* counter_block, const SealKeys& keys, std::uint8_t* digest_field) {
  std::array<std::uint8_t, kKeyStreamPeriod> key_stream;
  if (!MakeKeyStream(keys, counter_block, length, key_stream)) return false;
  Sha1Context context;
  Sha1Begin(context);
  for (std::size_t done = 0; done < length; done += kSliceBytes) {
    const std::size_t slice = std::min(kSliceBytes, length - done);
    if (plain == Plain::kInput) Sha1Hash(input + done, slice, context);
    XorRepeating(output + done, input + done, slice, key_stream);
    if (plain == Plain::kOutput) Sha1Hash(output + done, slice, context);
  }
  counter_block[0] = static_cast<std::uint8_t>(counter_block[0] + length / kAesBlockSize);
  Sha1DigestBytes digest;
  if (!Sha1End(context, digest)) return false;
  std::memcpy(digest_field, digest.data(), kSealedFieldSize);
  return true;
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
  std::array<std::uint8_t, kKeyStreamPeriod> key_stream;
  if (!MakeKeyStream(keys, counter_block, length, key_stream)) return 1;
  if (length == 0) return 0;
  XorRepeating(output, input, length, key_stream);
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

  Block counter_block;
  if (!InitialCounterBlock(keys, header + kSealedSaltOffset, counter_block)) return false;
  return CryptAndDigest(header + kSealedHeaderSize, payload.data(), payload.size(), Plain::kInput,
                        counter_block.data(), keys, header + kSealedDigestOffset);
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
  std::uint8_t digest[kSealedFieldSize];
  if (!CryptAndDigest(payload.data(), image.data() + kSealedHeaderSize, length, Plain::kOutput,
                      counter_block.data(), keys, digest)) {
    return false;
  }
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
