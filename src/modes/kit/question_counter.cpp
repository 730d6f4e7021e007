#include "modes/kit/question_counter.h"

#include "render2d/font_module.h"
#include "render2d/game_sheet.h"

namespace kwal {
namespace {

// "残り問題数0123456789" in CP932: the caption and the digits of the count.
constexpr char kCaptionGlyphs[] =
    "\x8e\x63\x82\xe8\x96\xe2\x91\xe8\x90\x94"
    "0123456789";

}  // namespace

QuestionCounter::QuestionCounter() {
  AcquireGameSheet();
  FontCacheString(0, kCaptionGlyphs, false);
}

QuestionCounter::~QuestionCounter() {
  FontReleaseString(0, kCaptionGlyphs);
  DropGameSheet();
}

}  // namespace kwal
