#pragma once
// Sealed data files on disk (see sealed_file.h for the format).

#include <cstdint>
#include <filesystem>
#include <span>

namespace kwal {

// The payload length stated in the file's header; 0 when the file cannot be
// read or is shorter than 48 bytes plus that length, so that a caller never
// sizes a buffer from a length the file does not back.
std::uint32_t ReadSealedFileLength(const std::filesystem::path& path);

// Opens the file into the first `expected_length` bytes of `payload`. False
// when the file cannot be read, its header states another length, it is
// truncated, `payload` is too small, or the digest differs (then `payload`
// holds bytes that must not be used).
[[nodiscard]] bool OpenSealedFile(const std::filesystem::path& path, std::span<std::uint8_t> payload,
                                  std::uint32_t expected_length);

}  // namespace kwal
