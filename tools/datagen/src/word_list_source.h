#pragma once
// The word lists of the demo data as they are written in content/words/*.txt
// (UTF-8). A list starts with its name in brackets; each further line is a
// word or takes in the words of another list:
//
//   [general_030]
//   # text  reading  genre  category  [attributes  [value  [flags]]]
//   桜      さくら    2      24
//   < general_020
//
// Fields are separated by spaces or tabs; numbers are decimal or 0x hex;
// attributes, value and flags default to 0; '#' starts a comment line. A
// list whose name starts with '_' is only there to be taken in by others.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kwal::datagen {

struct SourceWord {
  std::string text;     // UTF-8
  std::string reading;  // UTF-8 kana
  std::int32_t genre = 0;
  std::int32_t category = 0;
  std::uint32_t attributes = 0;
  std::uint32_t value = 0;
  std::uint32_t flags = 0;
  std::string origin;  // "file:line", for messages
};

// A list as written: its words and the lists it takes in, in order.
struct SourceWordList {
  struct Item {
    SourceWord word;
    std::string included_list;  // non-empty: the words of this list go here
  };
  std::string name;
  std::string origin;
  std::vector<Item> items;
};

// Parses one file's text into `lists`. False with a message naming the file
// and line on a malformed line or a list named twice.
bool ParseWordListSource(std::string_view text, std::string_view file_name,
                         std::vector<SourceWordList>& lists, std::string& error);

// Every list with the lists it takes in spelled out. False on an unknown or
// circular inclusion.
bool ResolveWordLists(const std::vector<SourceWordList>& lists,
                      std::map<std::string, std::vector<SourceWord>>& resolved, std::string& error);

}  // namespace kwal::datagen
