/*
 * Sets up AES keys, encrypts single blocks and runs a resumable counter mode, returning 0 for
 * success and 1 for failure. A key must be set before either kind of encryption. AesCtrCrypt keeps
 * its place in the caller's counter block and in the schedule's stream_position together, so the
 * two must stay paired between calls.
 */
#include "gamestate/aes_cipher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace kwal {

namespace {

// Eight blocks of key stream are made per library call.
constexpr std::size_t kChunkSize = 8 * kAesBlockSize;

int SetKey(const std::uint8_t* key, std::size_t key_size, int rounds, AesKeySchedule& schedule) {
  if (key == nullptr) return 1;
  if (!schedule.cipher.SetEncryptKey(std::span<const std::uint8_t>(key, key_size))) {
    schedule.rounds = 0;
    return 1;
  }
  schedule.rounds = rounds;
  // A new key starts a new stream; a leftover position would make the next call begin inside a
  // block.
  schedule.stream_position = 0;
  return 0;
}

}  // namespace

int AesSetEncryptKey128(const std::uint8_t* key, AesKeySchedule& schedule) {
  return SetKey(key, 16, 10, schedule);
}

int AesSetEncryptKey192(const std::uint8_t* key, AesKeySchedule& schedule) {
  return SetKey(key, 24, 12, schedule);
}

int AesSetEncryptKey256(const std::uint8_t* key, AesKeySchedule& schedule) {
  return SetKey(key, 32, 14, schedule);
}

int AesSetEncryptKey(const std::uint8_t* key, int key_length, AesKeySchedule& schedule) {
  // The byte and bit lengths share no value, so one switch can accept both units.
  switch (key_length) {
    case 16:
    case 128:
      return AesSetEncryptKey128(key, schedule);
    case 24:
    case 192:
      return AesSetEncryptKey192(key, schedule);
    case 32:
    case 256:
      return AesSetEncryptKey256(key, schedule);
    default:
      return 1;
  }
}

int AesEncryptBlock(AesKeySchedule& schedule, const std::uint8_t* input, std::uint8_t* output) {
  return schedule.cipher.EncryptBlocks(input, output, 1) ? 0 : 1;
}

int AesCtrCrypt(const std::uint8_t* input, std::uint8_t* output, std::size_t length,
                std::uint8_t* counter_block, AesCounterStep step, AesKeySchedule& schedule) {
  if (step == nullptr || !schedule.cipher.has_key()) return 1;
  std::size_t position = schedule.stream_position;

  // Finish the key-stream block that the previous call left part-used. Its
  // counter was not stepped then, so encrypting it again gives the same block.
  if (position != 0) {
    std::array<std::uint8_t, kAesBlockSize> key_stream;
    if (AesEncryptBlock(schedule, counter_block, key_stream.data()) != 0) return 1;
    while (position < kAesBlockSize && length > 0) {
      *output++ = *input++ ^ key_stream[position++];
      --length;
    }
    if (position < kAesBlockSize) {
      schedule.stream_position = static_cast<std::uint8_t>(position);
      return 0;
    }
    step(counter_block);
    position = 0;
  }

  std::array<std::uint8_t, kChunkSize> key_stream;
  while (length > 0) {
    const std::size_t chunk = std::min(length, kChunkSize);
    const std::size_t full_blocks = chunk / kAesBlockSize;
    std::size_t blocks = 0;
    for (; blocks < full_blocks; ++blocks) {
      // The buffer first holds the counters themselves; EncryptBlocks then turns them into key
      // stream in place. For 40 bytes, two counters are stepped and a third is copied unstepped.
      std::memcpy(key_stream.data() + blocks * kAesBlockSize, counter_block, kAesBlockSize);
      step(counter_block);
    }
    // A partial last block uses the counter without stepping it; the step
    // comes when a later call uses up the rest of that block.
    if (chunk % kAesBlockSize != 0) {
      std::memcpy(key_stream.data() + blocks * kAesBlockSize, counter_block, kAesBlockSize);
      ++blocks;
    }
    if (!schedule.cipher.EncryptBlocks(key_stream.data(), key_stream.data(), blocks)) return 1;
    for (std::size_t i = 0; i < chunk; ++i) output[i] = input[i] ^ key_stream[i];
    input += chunk;
    output += chunk;
    length -= chunk;
    // Chunks before the last are whole multiples of the block size, so only the last can leave a
    // non-zero position.
    position = chunk % kAesBlockSize;
  }
  schedule.stream_position = static_cast<std::uint8_t>(position);
  return 0;
}

}  // namespace kwal
