#pragma once
// The active subtitle lines and what the rest of the game does with them:
// the event script starts lines from the scene bank (`EVENT_ENTJ`) and
// chooses that bank (`EVENT_SETJIMAKU`), enemy items show lines of the
// language bank, and the game frame steps, draws and removes them every
// frame. A scene change clears the lines and lets the scene bank go.

#include <cstdint>

#include "engine/ptr_array.h"
#include "stage/subtitles/subtitle_lines.h"

namespace kwal {

// `GetSubtitleLineList`: the active lines (IJimaku pointers, owned by the
// list), made with room for 128 on first use.
PtrArray* EnsureSubtitleArray();
// The game frame's step: while a skip is in progress every line goes;
// otherwise each line is stepped (unless the game is paused) and drawn, then
// the ended ones are removed.
void StepSubtitleObjects(PtrArray* array);
// `ClearSubtitleLines`: every line destroyed, the list empty with room for 128.
void ClearSubtitleLines();
// A scene change: the lines cleared and the scene bank released.
void ResetSubtitles();
// `EVENT_SETJIMAKU` and the chapter preload: the manager made if needed and
// the scene bank of the set selected.
void SelectSubtitleSet(int set);

// `AppendSubtitleLine`: the list takes the line (null does nothing).
void AppendSubtitleLine(IJimaku* line);
// A line of scene-bank entry `index` shown from `start` to `end` appended;
// false (nothing made) when the bank is not loaded, has no such entry, or
// the entry's kind makes no line. `lift` raises the line by that height
// (where something else takes the screen's foot).
bool EnterSceneSubtitle(int index, int start, int end, float lift = 0.0f);
// `StartSubtitleCue`: a line of language-bank entry `index` from frame 0 to
// `end`, for the caller to append; null as above.
IJimaku* StartSubtitleCue(int index, int end);

}  // namespace kwal
