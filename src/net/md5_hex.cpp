#include "net/md5_hex.h"

#include "platform/crypto.h"

namespace kwal {

void Md5Hex(const void* data, std::size_t length, char* output) {
  constexpr char kDigits[] = "0123456789abcdef";
  platform::Md5DigestBytes digest{};
  // libcrypto fails only when it cannot run at all; the digits are then
  // zeros, which match no reply.
  if (!platform::ComputeMd5(data, length, digest)) digest.fill(0);
  for (std::size_t i = 0; i < digest.size(); ++i) {
    output[2 * i] = kDigits[digest[i] >> 4];
    output[2 * i + 1] = kDigits[digest[i] & 15];
  }
  output[kMd5HexLength] = '\0';
}

std::string Md5Hex(const void* data, std::size_t length) {
  char text[kMd5HexLength + 1];
  Md5Hex(data, length, text);
  return std::string(text, kMd5HexLength);
}

}  // namespace kwal
