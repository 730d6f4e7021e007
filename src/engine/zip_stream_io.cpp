/*
 * Lets minizip read an archive from a rwops stream, and works out how many bytes stand in front of
 * that archive. MakeZipStreamFunctions fills the callback table, and minizip hands the ZipStreamIo
 * back to the callbacks as `opaque`. Through it they share the size that bounds seeks and the
 * short-read flag that StreamError reports. FindBytesBeforeArchive works on the stream directly
 * and moves its position.
 */
#include "engine/zip_stream_io.h"

#include <algorithm>
#include <array>
#include <limits>

namespace kwal {
namespace {

constexpr std::uint32_t kEndRecordSignature = 0x06054B50;
constexpr std::size_t kEndRecordSize = 22;
// minizip looks for the end record only this far back from the end.
constexpr std::uint64_t kEndRecordSearchSpan = 0xFFFF;
constexpr std::size_t kSearchChunk = 1024;

ZipStreamIo& IoOf(voidpf opaque) { return *static_cast<ZipStreamIo*>(opaque); }

voidpf OpenStream(voidpf opaque, const void* /*filename*/, int /*mode*/) { return IoOf(opaque).stream; }

uLong ReadStream(voidpf opaque, voidpf stream, void* buffer, uLong size) {
  auto* source = static_cast<rwops*>(stream);
  const std::size_t count = source->read(source, buffer, size);
  // Overwritten by each read, so StreamError speaks for the latest read alone. A read that ends
  // exactly at the stream's end is not short.
  IoOf(opaque).last_read_short = count < size;
  return static_cast<uLong>(count);
}

uLong WriteStream(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
  auto* target = static_cast<rwops*>(stream);
  return static_cast<uLong>(target->write(target, buffer, size));
}

ZPOS64_T TellStream(voidpf /*opaque*/, voidpf stream) {
  auto* source = static_cast<rwops*>(stream);
  const std::int64_t position = source->tell(source);
  return position < 0 ? std::numeric_limits<ZPOS64_T>::max() : static_cast<ZPOS64_T>(position);
}

// The bound is tested by subtraction because from + offset could wrap. With size 100 and from 60,
// offset 40 lands on the end and is accepted, while 41 is refused.
long SeekStream(voidpf opaque, voidpf stream, ZPOS64_T offset, int origin) {
  auto* source = static_cast<rwops*>(stream);
  const std::uint64_t size = IoOf(opaque).size;
  std::uint64_t from = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET:
      break;
    case ZLIB_FILEFUNC_SEEK_CUR: {
      const std::int64_t position = source->tell(source);
      if (position < 0) return -1;
      from = static_cast<std::uint64_t>(position);
      break;
    }
    case ZLIB_FILEFUNC_SEEK_END:
      from = size;
      break;
    default:
      return -1;
  }
  // Every position minizip derives from the archive's own offsets passes
  // here; one outside the archive is a damaged archive, not a place to read.
  if (from > size || offset > size - from) return -1;
  source->seek_absolute(source, static_cast<std::int64_t>(from + offset));
  return 0;
}

int CloseStream(voidpf opaque, voidpf stream) {
  auto* source = static_cast<rwops*>(stream);
  const int result = source->close(source);
  delete source;
  IoOf(opaque).stream = nullptr;
  return result;
}

int StreamError(voidpf opaque, voidpf /*stream*/) { return IoOf(opaque).last_read_short ? 1 : 0; }

}  // namespace

zlib_filefunc64_def MakeZipStreamFunctions(ZipStreamIo* io) {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenStream;
  functions.zread_file = ReadStream;
  functions.zwrite_file = WriteStream;
  functions.ztell64_file = TellStream;
  functions.zseek64_file = SeekStream;
  functions.zclose_file = CloseStream;
  functions.zerror_file = StreamError;
  functions.opaque = io;
  return functions;
}

bool ReadZipBytesAt(rwops& stream, std::uint64_t stream_size, std::uint64_t position, std::uint8_t* bytes,
                    std::size_t size) {
  if (position > stream_size || size > stream_size - position) return false;
  stream.seek_absolute(&stream, static_cast<std::int64_t>(position));
  return stream.read(&stream, bytes, size) == size;
}

std::optional<std::uint64_t> FindBytesBeforeArchive(rwops& stream, std::uint64_t size) {
  if (size < kEndRecordSize) return std::nullopt;
  const std::uint64_t lowest = size > kEndRecordSearchSpan ? size - kEndRecordSearchSpan : 0;
  // Candidate signature starts are [lowest, size - 4], searched from the end
  // in chunks that overlap by the signature's last three bytes.
  std::array<std::uint8_t, kSearchChunk + 3> chunk;
  // Exclusive upper bound of the starts still to search. A stream of 22 bytes gives 19, so the
  // last start tried is 18.
  std::uint64_t top = size - 3;
  std::optional<std::uint64_t> record;
  while (!record && top > lowest) {
    const std::uint64_t bottom = top - std::min<std::uint64_t>(kSearchChunk, top - lowest);
    const std::size_t count = static_cast<std::size_t>(top - bottom) + 3;
    if (!ReadZipBytesAt(stream, size, bottom, chunk.data(), count)) return std::nullopt;
    // Walks down from count - 4, so the signature nearest the end wins. For 3000 bytes the first
    // chunk begins at 1973 and covers starts 1973 to 2996.
    for (std::size_t i = count - 3; i-- > 0;) {
      if (ZipLoad32(&chunk[i]) == kEndRecordSignature) {
        record = bottom + i;
        break;
      }
    }
    top = bottom;
  }
  if (!record) return std::nullopt;

  std::array<std::uint8_t, kEndRecordSize> fields;
  // A signature within the last 21 bytes leaves no room for a full record: this read fails and no
  // earlier signature is tried.
  if (!ReadZipBytesAt(stream, size, *record, fields.data(), fields.size())) return std::nullopt;
  const std::uint64_t directory_size = ZipLoad32(&fields[12]);
  const std::uint64_t directory_offset = ZipLoad32(&fields[16]);
  // The 32-bit fields are added in 64 bits, so the sum cannot wrap. A record at 1500 with
  // directory offset 1000 and size 300 gives 200 bytes in front.
  if (*record < directory_offset + directory_size) return std::nullopt;
  return *record - directory_offset - directory_size;
}

}  // namespace kwal
