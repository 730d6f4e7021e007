#pragma once
// What the lessons read from the keyboard and the voice player: Enter, the
// awaited key and any wrong key, and the lesson voice lines with the wait
// that ends a second after a line has stopped. Every key test answers false
// while the game is paused.

#include <cstdint>

namespace kwal {

inline constexpr std::int32_t kEnterKey = 0x1C;
inline constexpr std::int32_t kLessonVoiceCountdown = 60;

// The sources the lessons read; the game's keyboard channel 0 and voice
// channel 0 unless a test puts its own in (null puts the game's back).
struct LessonDevices {
  // Newly pressed this frame on the local keyboard.
  bool (*key_pressed)(std::int32_t code) = nullptr;
  bool (*key_held)(std::int32_t code) = nullptr;
  void (*play_voice)(std::int32_t index) = nullptr;
  void (*stop_voice)() = nullptr;
  bool (*voice_busy)() = nullptr;
  // Voice channel 1 (the lesson's remarks); null plays the game's.
  void (*play_remark)(std::int32_t index) = nullptr;
  // The millisecond clock keys are timed by; null reads the game's.
  std::uint32_t (*tick)() = nullptr;
};
void SetLessonDevices(const LessonDevices* devices);
const LessonDevices& GetLessonDevices();

bool IsLessonPaused();
bool IsEnterPressed();
bool IsLessonKeyPressed(std::int32_t code);
bool IsLessonKeyHeld(std::int32_t code);
// The first other key newly pressed (Enter, both SHIFT keys, both Alt keys,
// Caps Lock, Kana and Kanji never count) flashes red on the guide: true.
bool CheckWrongLessonKey(std::int32_t code);

// Under the kana input layout voice `kana` plays instead of `romaji`, and a
// negative `kana` plays nothing; the voice wait starts over either way.
void PlayLessonVoice(std::int32_t romaji, std::int32_t kana);
void StopLessonVoice();
// Counts the wait down while the voice is silent and the game runs; true
// once the countdown was already spent.
bool IsLessonVoiceDone();
// A remark on voice channel 1, beside the lesson's own voice.
void PlayLessonRemark(std::int32_t index);
std::uint32_t LessonTick();

}  // namespace kwal
