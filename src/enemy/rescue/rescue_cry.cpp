// The hostage's cry for help: a scream, a voice line and, in life mode, its
// subtitle held on screen for the line's frames; and the voice subtitles of
// the rescue's voices.
#include <array>

#include "app/pause/game_state_stack.h"
#include "app/shell/region_language.h"
#include "app/sound/sound_effects.h"
#include "app/sound/sound_streams.h"
#include "engine/task_state.h"
#include "enemy/rescue/rescue_task.h"
#include "stage/stage_play_globals.h"
#include "stage/subtitles/subtitles.h"

namespace kwal {
namespace {

constexpr std::int32_t kCryDelay = 60;
constexpr std::int32_t kHeldLinePriority = 4;
constexpr std::array<std::int32_t, 4> kVoicesAtOnce = {247, 254, 504, 514};
constexpr std::array<std::int32_t, 3> kSet49Screams = {0x140FA9, 0x150FA9, 0x160FA9};
constexpr std::array<std::int32_t, 3> kScreams = {0x170FA9, 0x180FA9, 0x190FA9};

struct VoiceRow {
  std::int32_t voice;
  VoiceSubtitle subtitle;
};
constexpr std::array<VoiceRow, 30> kVoiceRows = {{
    {245, {0, 100}},   {246, {1, 100}},   {247, {29, 100}},  {251, {4, 100}},   {252, {2, 100}},
    {254, {3, 100}},   {258, {7, 100}},   {259, {5, 100}},   {260, {8, 100}},   {261, {9, 100}},
    {262, {6, 100}},   {263, {11, 120}},  {264, {14, 100}},  {265, {12, 100}},  {266, {13, 150}},
    {267, {10, 100}},  {499, {16, 100}},  {502, {17, 130}},  {503, {18, 100}},  {504, {19, 120}},
    {514, {15, 100}},  {516, {24, 150}},  {517, {21, 150}},  {518, {22, 120}},  {519, {20, 100}},
    {520, {23, 100}},  {521, {25, 120}},  {522, {27, 120}},  {523, {28, 100}},  {524, {26, 150}},
}};

bool SpeaksAtOnce(std::int32_t voice) {
  for (const std::int32_t v : kVoicesAtOnce) {
    if (v == voice) return true;
  }
  return false;
}

}  // namespace

std::int32_t HostageScream(std::int32_t model_set, std::int32_t index) {
  const std::array<std::int32_t, 3>& screams = model_set == kHostageModelSetOfSide1 ? kSet49Screams : kScreams;
  // The second remainder keeps negative indices in range: -1 becomes 2.
  return screams[static_cast<std::size_t>((index % 3 + 3) % 3)];
}

std::optional<VoiceSubtitle> GetVoiceSubtitle(std::int32_t voice, int language_code) {
  // Only language codes 2 to 6 get subtitles; for others even a listed voice returns none.
  if (language_code < 2 || language_code > 6) return std::nullopt;
  for (const VoiceRow& row : kVoiceRows) {
    if (row.voice == voice && row.subtitle.frames > 0) return row.subtitle;
  }
  return std::nullopt;
}

void RescueTask::CryForHelp() {
  // These voices skip both the scream and the delay. SpeakCry removes the state that is running,
  // so it may be called from here or from the countdown.
  if (SpeaksAtOnce(cry_voice)) {
    SpeakCry();
    return;
  }
  PlaySe(HostageScream(model_set_index, random_value % 3));
  // This counter has two uses: first the delay between scream and voice, then, set again in
  // SpeakCry, the frames its subtitle stays up. From 60, the voice starts on the countdown's
  // sixtieth step.
  held_line_frames = kCryDelay;
  SetState(this, &RescueTask::CryCountdown, this);
}

void RescueTask::CryCountdown() {
  if (--held_line_frames > 0) return;
  SpeakCry();
}

void RescueTask::SpeakCry() {
  PlayVoice(cry_voice, 0);
  const std::optional<VoiceSubtitle> subtitle = GetVoiceSubtitle(cry_voice, GetLanguageCode());
  if (GetStagePlayGlobals().play_mode != kPlayModeTime && subtitle) {
    // An earlier cry may still hold a line; it must go before the pointer is overwritten, or
    // nothing would delete it.
    ReleaseHeldLine();
    held_line = StartSubtitleCue(subtitle->line, 1);
    if (held_line != nullptr) {
      // The cue is stepped just this once. CryForHelp01 only draws it, so held_line_frames decides
      // how long it stays.
      held_line->Step();
      held_line_frames = subtitle->frames;
      AddState(this, &RescueTask::CryForHelp01, kHeldLinePriority, "&RescueTask::CryForHelp01", this);
    }
  }
  // Ends the cry itself; the drawing state added above runs on by itself.
  RemoveState(this);
}

void RescueTask::CryForHelp01() {
  if (held_line == nullptr) {
    RemoveState(this);
    return;
  }
  held_line->Draw();
  // Drawing goes on under a higher game state, but the count waits, so the line does not run out
  // meanwhile.
  if (IsTopStateBelow(2) && --held_line_frames <= 0) {
    ReleaseHeldLine();
    RemoveState(this);
  }
}

// The rescue owns the held line. Clearing the pointer lets this run again, as the destructor does,
// without deleting twice.
void RescueTask::ReleaseHeldLine() {
  delete held_line;
  held_line = nullptr;
}

}  // namespace kwal
