#pragma once
// AES-128/192/256 encryption (FIPS-197) and the counter mode that sealed data
// files are encrypted with. The block arithmetic is libcrypto's; the counter
// mode is our own because its chunking, its caller-supplied counter step and
// its position kept between calls are part of the file format's behaviour.

#include <cstddef>
#include <cstdint>

#include "platform/crypto.h"

namespace kwal {

inline constexpr std::size_t kAesBlockSize = platform::kAesBlockSize;

// The encryption key schedule, owned by the caller.
struct AesKeySchedule {
  platform::AesBlockCipher cipher;  // the expanded round keys
  int rounds = 0;                   // 10, 12 or 14; 0 before a key is set
  // Bytes of the current key-stream block that the counter mode has already
  // used (0 to 15): a call may end inside a block and the next one goes on
  // from there.
  std::uint8_t stream_position = 0;
};

// Steps a 16-byte counter block in place after each key-stream block.
using AesCounterStep = void (*)(std::uint8_t* counter_block);

// `key_length` is in bytes (16, 24, 32) or in bits (128, 192, 256). Returns 0
// with the schedule filled and its stream position at 0, or 1 for any other
// length (the schedule is left as it was) or when the library fails.
[[nodiscard]] int AesSetEncryptKey(const std::uint8_t* key, int key_length, AesKeySchedule& schedule);
[[nodiscard]] int AesSetEncryptKey128(const std::uint8_t* key, AesKeySchedule& schedule);
[[nodiscard]] int AesSetEncryptKey192(const std::uint8_t* key, AesKeySchedule& schedule);
[[nodiscard]] int AesSetEncryptKey256(const std::uint8_t* key, AesKeySchedule& schedule);

// Encrypts one block; `input` may be `output`. Returns 0, or 1 without a key.
[[nodiscard]] int AesEncryptBlock(AesKeySchedule& schedule, const std::uint8_t* input, std::uint8_t* output);

// Counter mode (NIST SP 800-38A) with the counter step supplied by the caller;
// encryption and decryption are the same call. `counter_block` (16 bytes) is
// updated in place and, with the schedule's stream position, carries the
// stream from one call to the next. `input` may be `output`. Returns 0, or 1
// when the schedule has no key or no step is given.
[[nodiscard]] int AesCtrCrypt(const std::uint8_t* input, std::uint8_t* output, std::size_t length,
                              std::uint8_t* counter_block, AesCounterStep step, AesKeySchedule& schedule);

}  // namespace kwal
