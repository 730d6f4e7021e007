/*
 * Answers the lessons' key tests and plays their voice lines through a replaceable table of device
 * functions. Playing a line restarts a countdown in the tutorial's globals, which
 * IsLessonVoiceDone runs down while the voice is silent; remarks leave that countdown alone.
 */
#include "modes/tutorial/lesson_input.h"

#include "app/input/keyboard_channels.h"
#include "app/pause/game_state_stack.h"
#include "app/sound/sound_streams.h"
#include "engine/frame_pacer.h"
#include "gamestate/game_record.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_guide.h"
#include "modes/tutorial/tutorial_globals.h"

namespace kwal {
namespace {

constexpr int kLocalChannel = 0;
constexpr int kVoiceChannel = 0;
constexpr int kRemarkChannel = 1;
constexpr std::uint8_t kKanaInputLayout = 1;

// Keys a learner holds or brushes while reaching for the asked one.
constexpr std::int32_t kNeverWrongKeys[] = {0x1C, 0x2A, 0x36, 0x38, 0x3A, 0x70, 0x94, 0xB8};

bool GamePressed(std::int32_t code) { return GetKeyPressed(kLocalChannel, code) != 0; }
bool GameHeld(std::int32_t code) { return GetKeyHeld(kLocalChannel, code) != 0; }
void GamePlayVoice(std::int32_t index) { PlayVoice(index, kVoiceChannel); }
void GameStopVoice() { StopVoice(kVoiceChannel); }
bool GameVoiceBusy() { return IsVoiceBusy(); }

// The remark and tick entries stay null, so PlayLessonRemark and LessonTick fall back to the
// game's own.
constexpr LessonDevices kGameDevices{&GamePressed, &GameHeld, &GamePlayVoice, &GameStopVoice, &GameVoiceBusy};
const LessonDevices* g_devices = &kGameDevices;

bool IsNeverWrong(std::int32_t code) {
  for (std::int32_t key : kNeverWrongKeys)
    if (key == code) return true;
  return false;
}

}  // namespace

// Keeps the pointer rather than a copy, so the table must outlive its use. Its first five
// functions are called without a null test and must be set.
void SetLessonDevices(const LessonDevices* devices) {
  g_devices = devices != nullptr ? devices : &kGameDevices;
}

const LessonDevices& GetLessonDevices() { return *g_devices; }

bool IsLessonPaused() { return !IsTopStateBelow(1); }

bool IsEnterPressed() { return IsLessonKeyPressed(kEnterKey); }

bool IsLessonKeyPressed(std::int32_t code) { return !IsLessonPaused() && g_devices->key_pressed(code); }

bool IsLessonKeyHeld(std::int32_t code) { return !IsLessonPaused() && g_devices->key_held(code); }

// Codes are tried in rising order and the search stops at the first hit, so of two wrong keys
// pressed in one frame only the lower code flashes.
bool CheckWrongLessonKey(std::int32_t code) {
  if (IsLessonPaused()) return false;
  for (std::int32_t key = 0; key < 256; ++key) {
    if (key == code || IsNeverWrong(key)) continue;
    if (!g_devices->key_pressed(key)) continue;
    FlashWrongGuideKey(key);
    return true;
  }
  return false;
}

// A `kana` of 0 keeps the `romaji` line: (834, 0) plays 834 under either layout.
void PlayLessonVoice(std::int32_t romaji, std::int32_t kana) {
  std::int32_t voice = romaji;
  if (GetUserData().input_method == kKanaInputLayout) {
    if (kana < 0)
      voice = -1;
    else if (kana > 0)
      voice = kana;
  }
  if (voice >= 0) g_devices->play_voice(voice);
  GetTutorialGlobals().voice_countdown = kLessonVoiceCountdown;
}

void StopLessonVoice() { g_devices->stop_voice(); }

bool IsLessonVoiceDone() {
  std::int32_t& countdown = GetTutorialGlobals().voice_countdown;
  // Tested before the decrement: from 60, sixty silent calls answer false and the 61st true. Every
  // such call takes one off, so call this once a frame.
  const bool spent = countdown <= 0;
  if (!IsLessonPaused() && !g_devices->voice_busy()) --countdown;
  return spent;
}

void PlayLessonRemark(std::int32_t index) {
  if (g_devices->play_remark != nullptr)
    g_devices->play_remark(index);
  else
    PlayVoice(index, kRemarkChannel);
}

std::uint32_t LessonTick() { return g_devices->tick != nullptr ? g_devices->tick() : GetGameTickCount(); }

}  // namespace kwal
