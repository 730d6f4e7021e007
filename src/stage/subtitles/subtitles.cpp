#include "stage/subtitles/subtitles.h"

#include "app/pause/game_state_stack.h"
#include "engine/aligned_alloc.h"
#include "platform/log.h"
#include "stage/event/event_script_state.h"
#include "stage/subtitles/subtitle_banks.h"

namespace kwal {
namespace {

PtrArray g_lines;

IJimaku* LineAt(const PtrArray& array, std::int32_t i) { return static_cast<IJimaku*>(array.buffer[i]); }

bool MakeRoom() {
  if (g_lines.buffer != nullptr) return true;
  g_lines.buffer = static_cast<void**>(MemAlloc(sizeof(void*) * kPtrArrayGrowth));
  g_lines.count = 0;
  g_lines.capacity = g_lines.buffer != nullptr ? kPtrArrayGrowth : 0;
  return g_lines.buffer != nullptr;
}

IJimaku* MakeLine(SubtitleSlot slot, int index, int start, int end, float lift = 0.0f) {
  const SubtitleEntry* entry = FindSubtitleEntry(slot, index);
  if (entry == nullptr) return nullptr;
  std::unique_ptr<CLineStringBase> line = MakeSubtitleLine(entry->kind, entry->text, start, end);
  if (line != nullptr && lift != 0.0f) line->Lift(lift);
  return line.release();
}

}  // namespace

PtrArray* EnsureSubtitleArray() {
  MakeRoom();
  return &g_lines;
}

void StepSubtitleObjects(PtrArray* array) {
  if (array == nullptr || array->buffer == nullptr) return;
  if (GetEventSkipState().skip_in_progress != 0) {
    ClearSubtitleLines();
    return;
  }
  const bool paused = !IsTopStateBelow(1);
  for (std::int32_t i = 0; i < array->count; ++i) {
    IJimaku* line = LineAt(*array, i);
    if (!paused) line->Step();
    line->Draw();
  }
  // The line that moves into a removed line's place waits for the next frame.
  for (std::int32_t i = 0; i < array->count; ++i) {
    IJimaku* line = LineAt(*array, i);
    if (!line->IsEnded()) continue;
    delete line;
    for (std::int32_t j = i + 1; j < array->count; ++j) array->buffer[j - 1] = array->buffer[j];
    --array->count;
  }
}

void ClearSubtitleLines() {
  if (g_lines.buffer != nullptr) {
    for (std::int32_t i = 0; i < g_lines.count; ++i) delete LineAt(g_lines, i);
    MemFree(g_lines.buffer);
    g_lines = PtrArray{};
  }
  MakeRoom();
}

void ResetSubtitles() {
  ClearSubtitleLines();
  ReleaseSceneSubtitleBank();
}

void SelectSubtitleSet(int set) {
  EnsureSubtitleManager();
  SelectSubtitleBank(set);
}

void AppendSubtitleLine(IJimaku* line) {
  if (line == nullptr) return;
  if (!MakeRoom() || !PtrArrayPush(line, &g_lines)) {
    platform::LogWarning("subtitles: no memory for another line; it is not shown");
    delete line;
  }
}

bool EnterSceneSubtitle(int index, int start, int end, float lift) {
  IJimaku* line = MakeLine(SubtitleSlot::kScene, index, start, end, lift);
  if (line == nullptr) return false;
  AppendSubtitleLine(line);
  return true;
}

IJimaku* StartSubtitleCue(int index, int end) { return MakeLine(SubtitleSlot::kLanguage, index, 0, end); }

}  // namespace kwal
