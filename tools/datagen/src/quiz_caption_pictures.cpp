#include "quiz_caption_pictures.h"

#include <string_view>

#include "sheet_art.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kCaptionInk = 0xFFFFFFFF;
constexpr uint32_t kCaptionPlate = 0xC0203060;

// By caption id: stages 53 and 54, 55 (before and during the answer), 56,
// 57, 58 likewise, 59, 60, the four categories of 61, 62. Stage 54 offers
// three answers for its first turns and four later: its caption names no
// count.
constexpr std::string_view kCaptions[kQuizCaptionCount] = {
    "正しい答えを打とう",
    "選択肢から正しい答えを打とう",
    "出てくる言葉を覚えよう",
    "出てきた言葉はどれ？",
    "言葉をよく見て覚えよう",
    "覚えた言葉を打とう",
    "消える順番を覚えよう",
    "消えた順に打とう",
    "二つの言葉を覚えてEnter",
    "二つの言葉を打とう",
    "正しい答えを打とう",
    "正しい答えを二つ打とう",
    "果物を打とう",
    "動物を打とう",
    "乗り物を打とう",
    "色を打とう",
    "一瞬で見分けよう",
};

}  // namespace

Picture QuizCaptionPicture(int caption) {
  const std::string_view text = caption >= 0 && caption < kQuizCaptionCount ? kCaptions[caption] : "";
  // The question's word box of the quizzes with three answers stands from
  // 26 texels down the caption's place.
  return TextPlate(512, 64, 512, 24, text, kCaptionInk, kCaptionPlate);
}

}  // namespace kwal::datagen
