/*
 * Reads sealed files in two steps: ReadSealedFileLength gives the size for the caller's buffer,
 * then OpenSealedFile reads the file afresh and decrypts it. The header is therefore checked again
 * in the second step, as the file may have changed in between.
 */
#include "gamestate/sealed_file_io.h"

#include <vector>

#include "gamestate/file_read.h"
#include "gamestate/sealed_file.h"

namespace kwal {

std::uint32_t ReadSealedFileLength(const std::filesystem::path& path) {
  std::vector<std::uint8_t> header;
  if (ReadFilePrefix(path, kSealedHeaderSize, header) != FileReadStatus::kRead) return 0;
  if (header.size() < kSealedHeaderSize) return 0;
  const std::uint32_t length = SealedPayloadLength(header);
  std::error_code error;
  const std::uintmax_t file_size = std::filesystem::file_size(path, error);
  // A stated length of 100 needs a file of at least 148 bytes; a longer file passes.
  if (error || file_size < SealedFileSize(length)) return 0;
  return length;
}

bool OpenSealedFile(const std::filesystem::path& path, std::span<std::uint8_t> payload,
                    std::uint32_t expected_length) {
  if (payload.size() < expected_length) return false;
  // The read stops at the length the caller can hold, and at the file's end.
  std::vector<std::uint8_t> image;
  if (ReadFilePrefix(path, SealedFileSize(expected_length), image) != FileReadStatus::kRead) return false;
  if (image.size() < kSealedHeaderSize || SealedPayloadLength(image) != expected_length) return false;
  return OpenSealedRecord(payload, image);
}

}  // namespace kwal
