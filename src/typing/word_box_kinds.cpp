/*
 * Turns a box type number into a new box of the matching class, owned by the caller; the manager's
 * Register then gives it its owner, text and id.
 */
#include "typing/word_box_kinds.h"

namespace kwal {

std::unique_ptr<SingleWordBoxClass> MakeWordBoxOfType(int type) {
  switch (type) {
    case kBoxDash:
      return std::make_unique<DashWordBoxClass>();
    case kBoxZoom:
      return std::make_unique<ZoomWordBoxClass>();
    // MakeBox builds this kind and the labelled answer itself, since their mode fields need the
    // concrete type.
    case kBoxQuizQuestion:
      return std::make_unique<QuizQuestionWordBoxClass>();
    case kBoxQuizAnswer:
      return std::make_unique<QuizAnswerWordBoxClass>();
    case kBoxQuizInput:
      return std::make_unique<QuizInputWordBoxClass>();
    case kBoxSequential:
      return std::make_unique<SequentialWordBoxClass>();
    case kBoxStaffRoll:
      return std::make_unique<StaffRollWordBoxClass>();
    // kBoxMulti has no case, so it too yields a plain box.
    default:
      return std::make_unique<SingleWordBoxClass>();
  }
}

}  // namespace kwal
