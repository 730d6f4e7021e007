#pragma once
// Sealed data files: the envelope of the save file and of the word files.
// A sealed image is a 48-byte header and the payload encrypted with AES-128 in
// counter mode:
//
//   0   12  reserved, written as 0, ignored when opening
//   12   4  payload length n (little-endian)
//   16  16  salt: SHA-1 of the local time when sealed, first 16 bytes
//   32  16  SHA-1 of the plain payload, first 16 bytes
//   48   n  the payload, encrypted
//
// The initial counter block is HMAC-SHA1(counter key, salt), first 16 bytes;
// after each key-stream block only byte 0 of the counter steps (mod 256).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "gamestate/local_time_record.h"
#include "gamestate/seal_keys.h"

namespace kwal {

inline constexpr std::size_t kSealedHeaderSize = 48;
inline constexpr std::size_t kSealedLengthOffset = 12;
inline constexpr std::size_t kSealedSaltOffset = 16;
inline constexpr std::size_t kSealedDigestOffset = 32;
inline constexpr std::size_t kSealedFieldSize = 16;

constexpr std::uint64_t SealedFileSize(std::uint64_t payload_length) {
  return payload_length + kSealedHeaderSize;
}

// The payload length stored in the header, unchecked; 0 for an image too short
// to hold the field.
std::uint32_t SealedPayloadLength(std::span<const std::uint8_t> image);

// Seals `payload` into the first SealedFileSize(payload.size()) bytes of
// `image`, with the active keys and the current local time as salt source.
// False when the image is too small, the payload exceeds 4 GiB - 1 or the
// cipher library fails.
[[nodiscard]] bool SealRecord(std::span<std::uint8_t> image, std::span<const std::uint8_t> payload);
[[nodiscard]] bool SealRecord(std::span<std::uint8_t> image, std::span<const std::uint8_t> payload,
                              const SealKeys& keys, const LocalTimeRecord& sealed_at);

// Decrypts the payload into the first n bytes of `payload` and checks its
// digest. False when the image is shorter than 48 + n bytes (nothing is read
// past it), `payload` holds fewer than n bytes, or the digest differs; after a
// digest failure the decrypted bytes are in `payload` and must not be used.
[[nodiscard]] bool OpenSealedRecord(std::span<std::uint8_t> payload, std::span<const std::uint8_t> image);
[[nodiscard]] bool OpenSealedRecord(std::span<std::uint8_t> payload, std::span<const std::uint8_t> image,
                                    const SealKeys& keys);

// The counter mode of sealed files over `length` bytes (0, or 1 when the
// cipher library fails), with the active keys or the given ones.
[[nodiscard]] int SealCtrCrypt(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                               std::uint8_t* counter_block);
[[nodiscard]] int SealCtrCrypt(std::uint8_t* output, const std::uint8_t* input, std::size_t length,
                               std::uint8_t* counter_block, const SealKeys& keys);

// Adds 1 to byte 0 of the counter block, wrapping at 256; bytes 1 to 15 never
// change.
void StepSealCounter(std::uint8_t* counter_block);

// The first four bytes of SHA-1 of the text, as a little-endian word: the
// word files carry it to prove they were opened under their own name.
std::uint32_t PathDigestWord(std::string_view text);

}  // namespace kwal
