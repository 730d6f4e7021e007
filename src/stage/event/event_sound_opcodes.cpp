// Sound effects, music and voices. The SK opcodes, the positioned effect and
// the voice line play nothing while the script skips; the voice stop of
// opcode 54 acts only then.
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "stage/event/event_handlers.h"

namespace kwal {

void EventSound(const EventRecord& record) {
  const bool skipping = IsEventSkipping();
  switch (record.opcode) {
    case 45:
      PlaySe(record.Word(1));
      break;
    case 46:
      if (!skipping) PlaySe(record.Word(1));
      break;
    case 47:
      if (!skipping) {
        SeHandle handle = nullptr;  // the script keeps no handle
        PlaySeWithHandle(record.Word(1), &handle);
      }
      break;
    case 50:
      StartBgm(record.Word(1), record.Word(2));
      break;
    case 51:
      SetBgmVolume(record.Word(1));
      break;
    case 52:
      if (!skipping) PlayVoice(record.Word(1), record.Word(3));
      break;
    case 53:
      StopVoice(record.Word(1));
      break;
    case 54:
      if (skipping) StopVoice(record.Word(1));
      break;
    case 55:
      SetVoiceVolume(record.Word(2), record.Word(1));
      break;
    default:
      break;
  }
  AdvanceEventScript(record);
}

}  // namespace kwal
