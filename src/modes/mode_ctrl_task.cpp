#include "modes/mode_ctrl_task.h"

#include "modes/mode_carry_record.h"
#include "render2d/graph_sheet.h"
#include "render2d/key_info_sheet.h"
#include "render2d/menu_sheet.h"
#include "render2d/personal_sheet.h"
#include "render2d/result_sheet.h"

namespace kwal {
namespace {

void RequestResultRange(int first, int last) {
  for (int row = first; row <= last; ++row) RequestResultTexture(row);
}

}  // namespace

ModeSheetReferences::ModeSheetReferences() {
  AcquireResultSheet();
  AcquireMenuSheet();
  AcquireGraphSheet();
  AcquireKeyInfoSheet();
  AcquirePersonalSheet();
}

ModeSheetReferences::~ModeSheetReferences() {
  ReleasePersonalSheet();
  ReleaseKeyInfoSheet();
  ReleaseGraphSheet();
  ReleaseMenuSheet();
  ReleaseResultSheet();
}

void QueueModeArtwork() {
  RequestResultRange(13, 21);    // base panels
  RequestResultRange(36, 45);    // category captions
  RequestResultRange(46, 84);    // digit sets of heights 16, 22 and 24
  RequestResultRange(95, 101);   // word-rank letters and the times sign
  RequestResultRange(104, 105);  // borderline and new-record comments
  RequestResultTexture(122);     // line
  RequestResultTexture(124);     // mode base
  RequestResultRange(194, 207);  // large digits and marks, hyphen
  RequestResultRange(266, 277);  // typing points
  for (int row = 205; row <= 207; ++row) RequestMenuTexture(row);
  for (int k = 0; k <= 8; ++k) {
    for (int row : {172 + k, 54 + k, 92 + k, 123 + k}) RequestMenuTexture(row);
  }
  for (int k = 0; k <= 8; ++k) {
    RequestGraphTexture(21 + k);
    RequestGraphTexture(52 + k);
  }
  for (int row : {1, 2, 3, 43, 20, 39, 40, 41, 42, 0, 13, 46, 47, 48, 49, 50, 14, 15, 16, 17, 18, 62, 19})
    RequestGraphTexture(row);
  RequestKeyInfoTexture();
  RequestPersonalWhiteCursor();
  RequestMenuTexture(142);
}

// The members and the sheet references are built before this body runs;
// the counters start cleared.
ModeCtrlTask::ModeCtrlTask() {
  GetModeCarryRecord().current = this;
  script_started = 0;
  QueueModeArtwork();
}

// The current-mode pointer goes first, before anything is released; the
// members then go in reverse order (the points into the side scores, the
// clock into the last-clock record).
ModeCtrlTask::~ModeCtrlTask() {
  ModeCarryRecord& carry = GetModeCarryRecord();
  if (carry.current == this) carry.current = nullptr;
}

}  // namespace kwal
