// The script's subtitles: `EVENT_SETJIMAKU` chooses the scene bank of a
// subtitle set, `EVENT_ENTJ` shows one of its entries between two frames.
// In time mode the play clock takes the screen's foot, where the lines'
// band lies: there the lines stand above the clock.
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

namespace {

// The clock's dial reaches up to about y 300, and the route selection's two
// word boxes (at y 350) stand from y 301 at either side of a centred line:
// a line whose band sits at the foot (y 380) ends 8 pixels above them
// raised by this much.
constexpr float kTimeModeLift = 120.0f;

}  // namespace

void EventEnterSubtitle(const EventRecord& record) {
  if (!IsEventSkipping()) {
    const float lift = GetStagePlayGlobals().play_mode == kPlayModeTime ? kTimeModeLift : 0.0f;
    EnsureSubtitleManager();
    const std::optional<std::int32_t> entry = ReadImageWord(GetEventImage(), record.Word(1));
    if (!entry) {
      ReportEventFileDamage("the subtitle entry at offset " + std::to_string(record.Word(1)) +
                            " lies outside the event file");
    } else if (EnterSceneSubtitle(*entry, record.Word(2), record.Word(3), lift)) {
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
