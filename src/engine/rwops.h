#pragma once
// The small stream object the zip reader takes its input from: a record of
// eight operations over either a block of memory or an open file descriptor,
// so that one archive reader serves archives on disk and archive images that
// were already read into memory.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace kwal {

struct rwops;

using RwopsSeekFunction = std::int64_t (*)(rwops* stream, std::int64_t offset);
using RwopsReadFunction = std::size_t (*)(rwops* stream, void* buffer, std::size_t size);
using RwopsWriteFunction = std::size_t (*)(rwops* stream, const void* buffer, std::size_t size);
using RwopsQueryFunction = std::int64_t (*)(rwops* stream);
using RwopsAtEndFunction = bool (*)(rwops* stream);
using RwopsCloseFunction = int (*)(rwops* stream);

struct rwops {
  // Both seeks answer the new position (-1 when a file seek fails); no caller
  // relies on it. Reads and writes answer the byte count moved.
  RwopsSeekFunction seek_relative;
  RwopsSeekFunction seek_absolute;
  RwopsReadFunction read;
  RwopsWriteFunction write;
  RwopsQueryFunction tell;
  RwopsAtEndFunction at_end;
  // Releases the buffer or file when the stream owns it. Memory streams answer
  // 1; file streams answer 0 after closing an owned file, else 1. Closing twice
  // is harmless. The record itself stays allocated.
  RwopsCloseFunction close;
  RwopsQueryFunction size;

  // The stream releases its buffer (memory) or its descriptor (file) on close.
  std::int32_t owns = 0;

  // Memory variant. The position and the end are byte offsets from the base,
  // so that no seek can form an address outside the block.
  std::uint8_t* base = nullptr;
  std::size_t position = 0;
  std::size_t end = 0;

  // File variant. The stream keeps its own position and reads ahead in
  // blocks, so the zip reader's many small reads of header fields cost one
  // system call per block. The descriptor's offset is brought to the stream's
  // position when a stream that does not own it closes.
  int descriptor = -1;
  std::int64_t file_position = 0;
  std::unique_ptr<std::uint8_t[]> read_ahead;
  std::int64_t read_ahead_start = 0;  // the file offset of read_ahead[0]
  std::size_t read_ahead_count = 0;   // the bytes it holds from there
};

// Closes the stream and frees its record.
struct RwopsCloser {
  void operator()(rwops* stream) const;
};
using RwopsPtr = std::unique_ptr<rwops, RwopsCloser>;

// A stream over `size` bytes at `buffer`, read and written in place and not
// owned. With a null buffer the stream allocates a zeroed block of `size`
// bytes and owns it. Null (with a log message) when memory runs out.
RwopsPtr rwops_open_mem(void* buffer, std::size_t size);

// A stream over an open file descriptor; with `owns` the stream closes it.
RwopsPtr rwops_open_fp(int descriptor, std::int32_t owns);

}  // namespace kwal
