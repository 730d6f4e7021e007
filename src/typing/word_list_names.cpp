/*
 * Builds a list's file path and looks up its name by index.
 */
#include "typing/word_list_names.h"

namespace kwal {

// An entry added or dropped ahead of one of these positions shifts it and stops the build.
static_assert(kWordListNames[kFirstGeneralListIndex] == "general_020");
static_assert(kWordListNames[kLastGeneralListIndex] == "general_210");
static_assert(kWordListNames[89] == "genre");
static_assert(kWordListNames[120] == "staffroll");

std::string WordListPath(std::string_view list_name) {
  std::string path = "word/";
  path += list_name;
  path += ".bin";
  return path;
}

std::string_view WordListName(int index) {
  if (index < 0 || index >= kWordListNameCount) return {};
  return kWordListNames[static_cast<std::size_t>(index)];
}

}  // namespace kwal
