#include "engine/rwops.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/log.h"

namespace kwal {
namespace {

// Memory variant.

std::int64_t MemorySeekRelative(rwops* stream, std::int64_t offset) {
  if (offset < 0) {
    // Negated in unsigned arithmetic, so the most negative offset is fine too.
    const std::uint64_t back = std::uint64_t{0} - static_cast<std::uint64_t>(offset);
    stream->position = back >= stream->position ? 0 : stream->position - static_cast<std::size_t>(back);
  } else {
    const std::uint64_t forward = static_cast<std::uint64_t>(offset);
    const std::size_t room = stream->end - stream->position;
    stream->position = forward >= room ? stream->end : stream->position + static_cast<std::size_t>(forward);
  }
  return static_cast<std::int64_t>(stream->position);
}

std::int64_t MemorySeekAbsolute(rwops* stream, std::int64_t offset) {
  // A negative offset is the address that would wrap below the block: it
  // lands on the base, as the pointer arithmetic this replaces did.
  if (offset < 0) {
    stream->position = 0;
  } else {
    stream->position = std::min<std::uint64_t>(static_cast<std::uint64_t>(offset), stream->end);
  }
  return static_cast<std::int64_t>(stream->position);
}

std::size_t MemoryRead(rwops* stream, void* buffer, std::size_t size) {
  const std::size_t count = std::min(size, stream->end - stream->position);
  if (count > 0) std::memcpy(buffer, stream->base + stream->position, count);
  stream->position += count;
  return count;
}

std::size_t MemoryWrite(rwops* stream, const void* buffer, std::size_t size) {
  const std::size_t count = std::min(size, stream->end - stream->position);
  if (count > 0) std::memcpy(stream->base + stream->position, buffer, count);
  stream->position += count;
  return count;
}

std::int64_t MemoryTell(rwops* stream) { return static_cast<std::int64_t>(stream->position); }

bool MemoryAtEnd(rwops* stream) { return stream->position == stream->end; }

int MemoryClose(rwops* stream) {
  if (stream->owns != 0) {
    std::free(stream->base);
    stream->base = nullptr;
    stream->position = 0;
    stream->end = 0;
    stream->owns = 0;
  }
  return 1;
}

std::int64_t MemorySize(rwops* stream) { return static_cast<std::int64_t>(stream->end); }

// File variant.

// Reads smaller than this are served from a block of this size read at once;
// larger ones go straight to the caller's buffer.
constexpr std::size_t kReadAheadSize = 16 * 1024;

std::int64_t FileSeekTo(rwops* stream, std::int64_t position) {
  // As lseek: a position before the file's start fails and moves nothing.
  if (position < 0) {
    errno = EINVAL;
    return -1;
  }
  stream->file_position = position;
  return position;
}

std::int64_t FileSeekRelative(rwops* stream, std::int64_t offset) {
  std::int64_t position = 0;
  if (__builtin_add_overflow(stream->file_position, offset, &position)) {
    errno = EOVERFLOW;
    return -1;
  }
  return FileSeekTo(stream, position);
}

std::int64_t FileSeekAbsolute(rwops* stream, std::int64_t offset) { return FileSeekTo(stream, offset); }

// Reads at `position` until `size` bytes, the file's end or an error.
std::size_t ReadFileAt(int descriptor, std::uint8_t* buffer, std::size_t size, std::int64_t position) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::pread(descriptor, buffer + done, size - done,
                                  static_cast<off_t>(position) + static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
  }
  return done;
}

std::size_t FileRead(rwops* stream, void* buffer, std::size_t size) {
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const std::int64_t position = stream->file_position;
    const std::int64_t held_end =
        stream->read_ahead_start + static_cast<std::int64_t>(stream->read_ahead_count);
    if (position >= stream->read_ahead_start && position < held_end) {
      const auto skip = static_cast<std::size_t>(position - stream->read_ahead_start);
      const std::size_t count = std::min(size - done, stream->read_ahead_count - skip);
      std::memcpy(out + done, stream->read_ahead.get() + skip, count);
      done += count;
      stream->file_position += static_cast<std::int64_t>(count);
      continue;
    }
    if (!stream->read_ahead && size - done < kReadAheadSize) {
      stream->read_ahead.reset(new (std::nothrow) std::uint8_t[kReadAheadSize]);
    }
    if (!stream->read_ahead || size - done >= kReadAheadSize) {
      const std::size_t count = ReadFileAt(stream->descriptor, out + done, size - done, position);
      done += count;
      stream->file_position += static_cast<std::int64_t>(count);
      break;
    }
    // Reading on forwards, the block starts at the request; stepping back
    // (as the search for the zip end record does), it ends with the request.
    std::int64_t start = position;
    if (stream->read_ahead_count > 0 && position < stream->read_ahead_start) {
      start = std::max<std::int64_t>(
          0, position + static_cast<std::int64_t>(size - done) - static_cast<std::int64_t>(kReadAheadSize));
    }
    stream->read_ahead_start = start;
    stream->read_ahead_count =
        ReadFileAt(stream->descriptor, stream->read_ahead.get(), kReadAheadSize, start);
    if (position >= start + static_cast<std::int64_t>(stream->read_ahead_count)) break;
  }
  return done;
}

std::size_t FileWrite(rwops* stream, const void* buffer, std::size_t size) {
  stream->read_ahead_count = 0;  // the bytes held may be the ones written
  std::size_t done = 0;
  while (done < size) {
    const ssize_t count = ::pwrite(stream->descriptor, static_cast<const std::uint8_t*>(buffer) + done,
                                   size - done, static_cast<off_t>(stream->file_position));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    done += static_cast<std::size_t>(count);
    stream->file_position += count;
  }
  return done;
}

std::int64_t FileTell(rwops* stream) { return stream->file_position; }

std::int64_t FileSize(rwops* stream) {
  struct stat status {};
  if (::fstat(stream->descriptor, &status) != 0) return -1;
  return status.st_size;
}

bool FileAtEnd(rwops* stream) { return stream->file_position == FileSize(stream); }

int FileClose(rwops* stream) {
  stream->read_ahead.reset();
  stream->read_ahead_count = 0;
  if (stream->owns == 0) {
    // The caller goes on with the descriptor where the stream left off.
    if (stream->descriptor >= 0) ::lseek(stream->descriptor, stream->file_position, SEEK_SET);
    return 1;
  }
  ::close(stream->descriptor);
  stream->descriptor = -1;
  stream->owns = 0;
  return 0;
}

}  // namespace

void RwopsCloser::operator()(rwops* stream) const {
  if (stream == nullptr) return;
  stream->close(stream);
  delete stream;
}

RwopsPtr rwops_open_mem(void* buffer, std::size_t size) {
  RwopsPtr stream(new (std::nothrow) rwops{});
  if (!stream) {
    platform::LogError("%s", "rwops_open_mem() - Can't create rwops !\n");
    return nullptr;
  }
  stream->seek_relative = MemorySeekRelative;
  stream->seek_absolute = MemorySeekAbsolute;
  stream->read = MemoryRead;
  stream->write = MemoryWrite;
  stream->tell = MemoryTell;
  stream->at_end = MemoryAtEnd;
  stream->close = MemoryClose;
  stream->size = MemorySize;
  if (buffer == nullptr) {
    // calloc(0) may answer null on some systems; a one-byte block keeps an
    // empty owned stream valid.
    buffer = std::calloc(std::max<std::size_t>(size, 1), 1);
    if (buffer == nullptr) {
      platform::LogError("%s", "rwops_open_mem() - Unable to alloc mem !\n");
      return nullptr;
    }
    stream->owns = 1;
  }
  stream->base = static_cast<std::uint8_t*>(buffer);
  stream->position = 0;
  stream->end = size;
  return stream;
}

RwopsPtr rwops_open_fp(int descriptor, std::int32_t owns) {
  RwopsPtr stream(new (std::nothrow) rwops{});
  if (!stream) {
    platform::LogError("%s", "rwops_open_fp() - Can't create rwops !\n");
    return nullptr;
  }
  stream->seek_relative = FileSeekRelative;
  stream->seek_absolute = FileSeekAbsolute;
  stream->read = FileRead;
  stream->write = FileWrite;
  stream->tell = FileTell;
  stream->at_end = FileAtEnd;
  stream->close = FileClose;
  stream->size = FileSize;
  stream->owns = owns;
  stream->descriptor = descriptor;
  // The stream starts where the descriptor stands.
  stream->file_position = std::max<std::int64_t>(::lseek(descriptor, 0, SEEK_CUR), 0);
  return stream;
}

}  // namespace kwal
