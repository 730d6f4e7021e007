#pragma once
// The MD5 digest (RFC 1321) of bytes as 32 lower-case hexadecimal digits: how
// the event server signs its data replies and the clone upload its record.

#include <cstddef>
#include <cstdint>
#include <string>

namespace kwal {

inline constexpr std::size_t kMd5HexLength = 32;

// Writes the 32 digits and a zero byte to `output` (33 bytes).
void Md5Hex(const void* data, std::size_t length, char* output);
std::string Md5Hex(const void* data, std::size_t length);

}  // namespace kwal
