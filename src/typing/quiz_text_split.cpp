// Splitting a quiz word's text at its separator. The ASCII separators are
// below 0x40, so they are never the second byte of a Shift-JIS character;
// the full-width ones are found character by character.
#include <string_view>

#include "platform/text_encoding.h"
#include "typing/quiz_word_boxes.h"

namespace kwal {
namespace {

// Shift-JIS full-width colon and question mark.
constexpr std::string_view kWideColon = "\x81\x46";
constexpr std::string_view kWideQuestion = "\x81\x48";

std::size_t FindWide(std::string_view text, std::string_view wide) {
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, 2) == wide) return i;
    i += platform::IsCp932LeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
  }
  return std::string_view::npos;
}

QuizTextParts SplitAt(std::string_view text, char ascii, std::string_view wide) {
  std::size_t at = text.find(ascii);
  std::size_t width = 1;
  if (at == std::string_view::npos) {
    at = FindWide(text, wide);
    width = wide.size();
  }
  if (at == std::string_view::npos) return {};
  return {std::string(text.substr(0, at)), std::string(text.substr(at + width))};
}

}  // namespace

QuizTextParts SplitQuizAnswer(std::string_view text) { return SplitAt(text, ':', kWideColon); }

QuizTextParts SplitQuizQuestion(std::string_view text) { return SplitAt(text, '?', kWideQuestion); }

}  // namespace kwal
