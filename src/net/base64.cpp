/*
 * Turns a clone record into Base64 text and Base64 text back into bytes. Both directions use the
 * same alphabet order: the encoder indexes `kAlphabet`, and `SextetOf` inverts it by character
 * ranges. The decoder collects sextets in fours and lets one local step both count and write each
 * group, so measuring and decoding follow the same path.
 */
#include "net/base64.h"

namespace kwal {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

bool Base64EncodeClone(char* output, const CloneRecord* record, std::size_t* size) {
  if (output == nullptr || record == nullptr || size == nullptr || *size < kCloneBase64Length) return false;
  const std::uint8_t* bytes = record->bytes;
  for (std::size_t i = 0; i < kCloneBase64Groups; ++i) {
    const std::uint8_t b0 = bytes[3 * i];
    const std::uint8_t b1 = bytes[3 * i + 1];
    const std::uint8_t b2 = bytes[3 * i + 2];
    char* out = output + 4 * i;
    out[0] = kAlphabet[b0 >> 2];
    out[1] = kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
    out[2] = kAlphabet[((b1 & 15) << 2) | (b2 >> 6)];
    out[3] = kAlphabet[b2 & 63];
  }
  *size = kCloneBase64Length;
  return true;
}

bool Base64Decode(std::size_t length, const char* text, std::uint8_t* output, std::size_t* size) {
  if (size == nullptr) return false;
  const std::size_t capacity = output != nullptr ? *size : 0;
  std::size_t decoded = 0;
  bool fitted = output != nullptr;
  int group[4];
  int collected = 0;
  // A group of 4, 3, 2 or 1 characters gives 3, 2, 1 or 0 bytes. Absent sextets count as zero
  // bits: "QQ" is 16 and 16, the 24 bits become 0x410000, and the one byte written is 0x41.
  auto flush = [&] {
    const std::size_t bytes = static_cast<std::size_t>(collected) * 6 / 8;
    if (fitted && decoded + bytes <= capacity) {
      std::uint32_t bits = 0;
      for (int k = 0; k < 4; ++k)
        bits = (bits << 6) | static_cast<std::uint32_t>(k < collected ? group[k] : 0);
      for (std::size_t k = 0; k < bytes; ++k)
        output[decoded + k] = static_cast<std::uint8_t>(bits >> (16 - 8 * k));
    } else {
      fitted = false;  // nothing more is written once one group did not fit
    }
    // Counted even when nothing was written, so a caller can learn the needed size.
    decoded += bytes;
    collected = 0;
  };
  for (std::size_t i = 0; text != nullptr && i < length && text[i] != '\0'; ++i) {
    const int sextet = SextetOf(text[i]);
    if (sextet < 0) continue;
    group[collected++] = sextet;
    if (collected == 4) flush();
  }
  if (collected > 0) flush();
  *size = decoded;
  return fitted;
}

}  // namespace kwal
