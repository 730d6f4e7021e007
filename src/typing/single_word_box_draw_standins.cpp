// STAND-IN for the drawing of the word boxes, which does not exist yet: a
// shown box draws its back plate, its word and player 0's untyped keys, and
// nothing else (no frame, opening, fly-in or reactions).
#include "app/objects/colli_obj_task.h"
#include "engine/standin_trace.h"
#include "render2d/font_module.h"
#include "render2d/wordbox_sheet.h"
#include "typing/single_word_box.h"
#include "typing/word_box_mgr.h"

namespace kwal {

void SingleWordBoxClass::DrawBack(std::uint32_t) {}
void SingleWordBoxClass::DrawFrame(std::uint32_t) {}
void SingleWordBoxClass::DrawWord() {}
void SingleWordBoxClass::DrawSpellingSide0() {}
void SingleWordBoxClass::DrawSpellingSide1() {}
void SingleWordBoxClass::DrawCompact() {}
void SingleWordBoxClass::DrawOpening() {}
void SingleWordBoxClass::DrawKeyAnimes() {}
void SingleWordBoxClass::DrawTargetAnimes() {}
void SingleWordBoxClass::DrawFlyIn() {}

void SingleWordBoxClass::DrawShown() {
  DrawWordboxBox(static_cast<float>(rect.x0), static_cast<float>(rect.y0), static_cast<float>(rect.Width()),
                 static_cast<float>(rect.Height()), tint);
  const TypingJudge* side0 = Judge(0);
  if (side0 == nullptr) return;
  const JudgeDisplay display = GetJudgeDisplay(*side0);
  FontDrawString(0, rect.x0 + 20, rect.y0 + 14, side0->text.data(), text_colour);
  FontDrawString(1, rect.x0 + 20, rect.y0 + 46, display.keys.data() + display.typed_length, tint);
}

void SingleWordBoxClass::Put() {
  if (visible == 0 || GetWordBoxMgr() == nullptr || owner == nullptr) return;
  NoteStandInCall("SingleWordBoxClass::Put");
  if (state == kBoxShownFirst || state == kBoxShown) DrawShown();
}

}  // namespace kwal
