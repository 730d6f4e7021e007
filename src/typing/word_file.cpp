/*
 * Turns a sealed word file into a WordList, or into an error that says why not. LoadWordFile
 * resolves the path, reads the payload and hands it to ParseWordPayload, which checks the header,
 * the name check and the table size before it reads a record. The records' strings are views into
 * the payload, so the buffer moves into the list together with them. A refused file that exists is
 * reported as unusable data, while an absent one is only logged.
 */
#include "typing/word_file.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "engine/unusable_data_files.h"
#include "gamestate/sealed_file.h"
#include "gamestate/sealed_file_io.h"
#include "platform/game_path.h"
#include "platform/log.h"

namespace kwal {
namespace {

// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 as a plain int
// would reach the sign bit. Bytes 10 01 00 00 (hex) give 0x110, or 272, on a host of either byte
// order.
std::uint32_t ReadLe32(const std::uint8_t* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

WordFileParse Refused(WordFileError error, std::uint32_t record = 0) {
  WordFileParse parse;
  parse.error = error;
  parse.bad_record = record;
  return parse;
}

// The NUL-ended string at `offset` of the pool; false when the offset or the
// string's end lies outside it.
WordFileError PoolString(std::span<const std::uint8_t> pool, std::uint32_t offset, std::string_view& out) {
  // An offset equal to the pool size is refused too, because even an empty string needs its NUL
  // inside the pool. The test also keeps the length given to memchr from wrapping below zero.
  if (offset >= pool.size()) return WordFileError::kOffsetPastPool;
  const std::uint8_t* start = pool.data() + offset;
  const void* end = std::memchr(start, '\0', pool.size() - offset);
  if (end == nullptr) return WordFileError::kStringPastPool;
  out = std::string_view(reinterpret_cast<const char*>(start),
                         static_cast<std::size_t>(static_cast<const std::uint8_t*>(end) - start));
  return WordFileError::kNone;
}

}  // namespace

const char* DescribeWordFileError(WordFileError error) {
  switch (error) {
    case WordFileError::kNone:
      return "no error";
    case WordFileError::kTooShort:
      return "payload shorter than its header";
    case WordFileError::kNameCheck:
      return "name check does not match the file name";
    case WordFileError::kRecordsPastEnd:
      return "record count runs past the payload";
    case WordFileError::kOffsetPastPool:
      return "string offset outside the string pool";
    case WordFileError::kStringPastPool:
      return "string runs past the end of the string pool";
    case WordFileError::kUnreadable:
      return "missing, refused or damaged sealed file";
  }
  // Reached only by a value that is none of the enumerators.
  return "unknown error";
}

WordFileParse ParseWordPayload(std::vector<std::uint8_t> payload, std::uint32_t name_check) {
  if (payload.size() < kWordFileHeaderSize) return Refused(WordFileError::kTooShort);
  const std::uint32_t count = ReadLe32(payload.data());
  if (ReadLe32(payload.data() + 4) != name_check) return Refused(WordFileError::kNameCheck);
  // 64-bit arithmetic: a lying count cannot wrap around to a small size.
  const std::uint64_t records_end = kWordFileHeaderSize + std::uint64_t{count} * kWordRecordSize;
  // Three records end at 16 + 3 * 28 = 100, so a 100-byte payload passes here with an empty pool,
  // and record 0 is then refused for its offset. The check must stay ahead of the vector below,
  // whose size comes from the file's count.
  if (records_end > payload.size()) return Refused(WordFileError::kRecordsPastEnd);

  const std::span<const std::uint8_t> pool =
      std::span<const std::uint8_t>(payload).subspan(static_cast<std::size_t>(records_end));
  std::vector<WordRecord> records(count);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* field = payload.data() + kWordFileHeaderSize + std::size_t{i} * kWordRecordSize;
    WordRecord& record = records[i];
    WordFileError error = PoolString(pool, ReadLe32(field), record.text);
    if (error == WordFileError::kNone) error = PoolString(pool, ReadLe32(field + 4), record.reading);
    // One bad string refuses the whole list, so a caller gets either all the records or none. The
    // other five fields are stored as read and cannot refuse a record.
    if (error != WordFileError::kNone) return Refused(error, i);
    record.genre = static_cast<std::int32_t>(ReadLe32(field + 8));
    record.category = static_cast<std::int32_t>(ReadLe32(field + 12));
    record.attributes = ReadLe32(field + 16);
    record.value = ReadLe32(field + 20);
    record.flags = ReadLe32(field + 24);
  }
  // The views stay valid: moving a vector keeps its heap block.
  WordFileParse parse;
  parse.list = std::make_unique<WordList>(std::move(payload), std::move(records));
  return parse;
}

WordFileParse LoadWordFile(std::string_view path) {
  // The log call needs a NUL-ended string, which a string_view does not promise.
  const std::string name(path);
  WordFileParse parse;
  const std::optional<std::filesystem::path> file = platform::ResolveDataPath(path);
  // Zero stands for failure from here on: an unresolved path, an unreadable length and a refused
  // open all end in the one kUnreadable branch.
  std::uint32_t length = 0;
  std::vector<std::uint8_t> payload;
  if (file.has_value()) length = ReadSealedFileLength(*file);
  if (length != 0) {
    payload.resize(length);
    if (!OpenSealedFile(*file, payload, length)) length = 0;
  }
  if (length == 0) {
    parse.error = WordFileError::kUnreadable;
  } else {
    // The digest is taken from the path as the caller spelled it, not from the resolved file, so
    // another spelling of the same file can fail the name check.
    parse = ParseWordPayload(std::move(payload), PathDigestWord(path));
  }
  if (parse.error == WordFileError::kNone) return parse;
  std::string problem = DescribeWordFileError(parse.error);
  if (parse.error == WordFileError::kOffsetPastPool || parse.error == WordFileError::kStringPastPool) {
    problem = "record " + std::to_string(parse.bad_record) + ": " + problem;
  }
  std::error_code error;
  // This overload of exists does not throw; if the query itself fails it returns false and the
  // file is treated as absent.
  if (file.has_value() && std::filesystem::exists(*file, error)) {
    // The words to type cannot come from a damaged list: unusable data, which
    // ends the run, naming the file.
    ReportUnusableDataFile(DataFileLabel(path), "a word list that is refused: " + problem);
  } else {
    // A list the data does not hold: the callers fall back to another.
    platform::LogWarning("word list %s refused: %s", name.c_str(), problem.c_str());
  }
  return parse;
}

}  // namespace kwal
