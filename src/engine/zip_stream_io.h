#pragma once
// The I/O functions through which minizip reads an archive from a rwops, and
// the one fact about the archive's layout that minizip keeps to itself.

#include <minizip/ioapi.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/rwops.h"

namespace kwal {

// What the I/O functions work with. minizip closes the stream through them
// (on refusal and in unzClose); `stream` is then null.
struct ZipStreamIo {
  rwops* stream = nullptr;
  // Taken once at open: archives do not change while they are read.
  std::uint64_t size = 0;
  // The last read delivered less than asked. minizip's field readers take a
  // short read for success unless the I/O reports it as an error, and would
  // then use a value that was never read.
  bool last_read_short = false;
};

// minizip's I/O table over `io`. The open function answers io->stream; seeks
// outside [0, size] fail without moving; a short read is an error; close
// closes and frees the stream.
zlib_filefunc64_def MakeZipStreamFunctions(ZipStreamIo* io);

// The bytes in front of the archive proper (a self-extracting program, say):
// minizip reads every directory position shifted by this amount. Found the
// way minizip finds it, from the last end-record signature in the final
// 64 KiB; nothing when there is no usable end record.
std::optional<std::uint64_t> FindBytesBeforeArchive(rwops& stream, std::uint64_t size);

// The little-endian values of the zip format.
inline std::uint16_t ZipLoad16(const std::uint8_t* bytes) {
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}
inline std::uint32_t ZipLoad32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
         (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// Reads exactly `size` bytes at absolute `position`, within [0, stream_size).
bool ReadZipBytesAt(rwops& stream, std::uint64_t stream_size, std::uint64_t position, std::uint8_t* bytes,
                    std::size_t size);

}  // namespace kwal
