// The word-selection opcodes: word list levels and files, the word modes of
// multi-word, zoom and quiz boxes, and the forced word value.
#include "gamestate/dynamic_difficulty.h"
#include "stage/event/event_handlers.h"
#include "stage/stage_play_globals.h"
#include "typing/word_box_commands.h"
#include "typing/word_list_slots.h"
#include "typing/word_selection.h"

namespace kwal {
namespace {

// Forced word values of 10 and more name a word list file: value / 10,
// among the 21 general lists.
constexpr int kForcedListThreshold = 10;
constexpr int kGeneralListNames = 21;

}  // namespace

void EventWordMode(const EventRecord& record) {
  switch (record.opcode) {
    case 104:
      SetWordListLevel(record.Word(3), record.Word(1), record.Word(2));
      break;
    case 105:
      SetWordDisplayFlag(record.Word(2));
      break;
    case 106:
      SetMultiWordMode(record.Word(1), record.Word(2));
      break;
    case 107:
      ResetWordModeLists();
      break;
    case 110:
      SetZoomWordMode();
      break;
    case 111:
      SetNormalWordMode();
      break;
    case 112:
      SetBrainWordMode(record.Word(1), record.Word(2), record.Word(3), record.Word(4));
      break;
    case 113:
      ResetWordModeCandidates();
      break;
    case 114:
      NextQuizWord();
      EnableWordBoxMgr();
      break;
    default:
      break;
  }
  AdvanceEventScript(record);
}

void EventForceWordValue(const EventRecord& record) {
  const int value = record.Word(1);
  GetStagePlayGlobals().forced_word_value = value;
  if (value < kForcedListThreshold) {
    SetWordListLevel(0, 0, ComputeStageWordLevel());
  } else {
    LoadWordListFile(0, (value / 10) % kGeneralListNames);
  }
  AdvanceEventScript(record);
}

void EventWordRange(const EventRecord& record) {
  LoadWordListAtRandomLevel(record.Word(1), record.Word(2), record.Word(3));
  AdvanceEventScript(record);
}

}  // namespace kwal
