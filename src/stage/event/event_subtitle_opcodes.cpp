// The script's subtitles: `EVENT_SETJIMAKU` chooses the scene bank of a
// subtitle set, `EVENT_ENTJ` shows one of its entries between two frames.
// In time mode the play clock takes the screen's foot, where the lines'
// band lies, so the script shows none there (as a hostage's voice lines).
#include <optional>
#include <string>

#include "platform/log.h"
#include "stage/event/event_handlers.h"
#include "stage/event/event_image.h"
#include "stage/event/event_interpreter.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitle_banks.h"
#include "stage/subtitles/subtitles.h"

namespace kwal {

void EventEnterSubtitle(const EventRecord& record) {
  if (GetStagePlayGlobals().play_mode == kPlayModeTime) {
    platform::LogDebug("event script: no subtitle line in time mode");
  } else if (!IsEventSkipping()) {
    EnsureSubtitleManager();
    const std::optional<std::int32_t> entry = ReadImageWord(GetEventImage(), record.Word(1));
    if (!entry) {
      ReportEventFileDamage("the subtitle entry at offset " + std::to_string(record.Word(1)) +
                            " lies outside the event file");
    } else if (EnterSceneSubtitle(*entry, record.Word(2), record.Word(3))) {
      platform::LogDebug("event script: subtitle entry %d of set %d from frame %d to %d", *entry,
                         CurrentSubtitleSet(), record.Word(2), record.Word(3));
    } else {
      platform::LogDebug("event script: subtitle entry %d of set %d shows nothing", *entry,
                         CurrentSubtitleSet());
    }
  }
  AdvanceEventScript(record);
}

void EventSetSubtitleSet(const EventRecord& record) {
  ClearSubtitleLines();
  SelectSubtitleSet(record.Word(1));
  AdvanceEventScript(record);
}

}  // namespace kwal
