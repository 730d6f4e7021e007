#pragma once
// Word files: one word list each, "word/" + list name + ".bin", a sealed data
// file whose payload is (little-endian)
//
//   0    4   record count n
//   4    4   name check: PathDigestWord of the name the file was opened by
//   8    8   not read
//   16  28n  word records, seven 32-bit fields each:
//            text offset, reading offset (from the start of the string pool),
//            genre, category, attributes, value, flags
//   16+28n   string pool: NUL-ended CP932 strings
//
// The name check makes a list copied over another list's name useless. The
// reader trusts nothing in the payload: every count, offset and string is
// checked against the bytes that are there before a record is made of it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace kwal {

inline constexpr std::size_t kWordFileHeaderSize = 16;
inline constexpr std::size_t kWordRecordSize = 28;

// Record flag: never picked at random; reached only by a sequential pick, on
// the typing-test stage or during a genre run.
inline constexpr std::uint32_t kWordNotRandom = 0x100;

struct WordRecord {
  std::string_view text;     // display text; a NUL follows it inside the list image
  std::string_view reading;  // kana reading, which is what is typed
  std::int32_t genre = 0;    // 0 to 5
  std::int32_t category = 0;
  std::uint32_t attributes = 0;
  std::uint32_t value = 0;
  std::uint32_t flags = 0;
};

// A loaded list: the payload image in one block and its records, whose
// strings point into that block. Never changed once loaded.
class WordList {
 public:
  WordList(std::vector<std::uint8_t> image, std::vector<WordRecord> records)
      : image_(std::move(image)), records_(std::move(records)) {}
  WordList(const WordList&) = delete;
  WordList& operator=(const WordList&) = delete;

  // The record count from the file's header.
  int size() const { return static_cast<int>(records_.size()); }
  bool empty() const { return records_.empty(); }
  const WordRecord& operator[](int index) const { return records_[static_cast<std::size_t>(index)]; }
  std::span<const WordRecord> records() const { return records_; }

 private:
  std::vector<std::uint8_t> image_;
  std::vector<WordRecord> records_;
};

enum class WordFileError {
  kNone,
  kTooShort,        // no room for the header
  kNameCheck,       // opened under another list's name
  kRecordsPastEnd,  // the record count does not fit the payload
  kOffsetPastPool,  // a string offset outside the string pool
  kStringPastPool,  // a string without its NUL inside the pool
  kUnreadable,      // missing, refused name, damaged or foreign envelope
};

const char* DescribeWordFileError(WordFileError error);

struct WordFileParse {
  std::unique_ptr<WordList> list;  // null on any error
  WordFileError error = WordFileError::kNone;
  std::uint32_t bad_record = 0;  // the record at fault, for the offset and string errors
};

// Checks and indexes a plain payload; `name_check` is what its name check
// must say (PathDigestWord of the path it was opened by).
WordFileParse ParseWordPayload(std::vector<std::uint8_t> payload, std::uint32_t name_check);

// `LoadWordFile`: opens the sealed word file `path` (spelled as the game
// spells it, e.g. "word/fix_01.bin") from the data folder and parses it
// with the name check of exactly that spelling. A refused file is logged
// with its reason.
WordFileParse LoadWordFile(std::string_view path);

}  // namespace kwal
