#pragma once
// `KeyboardTask`: the on-screen keyboard guide at the bottom of the screen.
// It lights the next key of the word the player types (stage play), a
// finger's keys or a lesson's marked keys (the tutorial), and flashes typed
// keys blue and mistyped ones red. In stage play, when the player's profile
// allows it, F12 slides it in and out while the 3D view keeps to the space
// above it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/task_node.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr std::uint8_t kKeyMarked = 0x40;
inline constexpr std::uint8_t kKeyFingerGroup = 0x80;
inline constexpr std::int32_t kGuideTopIn = 352;
inline constexpr std::int32_t kGuideTopOut = 480;
inline constexpr std::int32_t kFlashFrames = 60;
inline constexpr std::int32_t kF12Key = 0x58;

// `KeyboardViewport`: where the 3D view ends above the guide.
struct KeyboardViewport {
  std::int32_t top = kGuideTopOut;
  std::int32_t offset_x = 0;
  std::int32_t offset_y = 0;
  std::int32_t base_width = 640;
  std::int32_t width = 640;
  std::int32_t height = 480;
};
KeyboardViewport& GetKeyboardViewport();

struct KeyFlash {
  std::uint8_t red;  // 1 red, 0 blue
  std::int32_t code;
  std::int32_t frames_left;
  std::int32_t age;
  std::uint8_t by_key_code;  // 1: code is a key code; 0: a character
};
std::vector<KeyFlash>& GetKeyFlashList();

class KeyboardTask : public virtual SystemTask2 {
 public:
  KeyboardTask();
  ~KeyboardTask() override;

  // "&KeyboardTask::Ctrl": F12, the top line, the drawing and the keys
  // to light in stage play.
  void Ctrl();
  virtual void Draw();

  void SetKeyGroup(int group);

  std::uint8_t visible = 1;
  float x = 64.0f;
  float y = 352.0f;
  float z = 0.00002f;
  std::array<std::uint8_t, 256> key_states{};
  std::int32_t frames = 0;
  std::uint8_t hidden = 0xFF;

 private:
  void MoveTopLine();
  void MarkTypingKeys();
  void DrawFlashes();
};

// `CreateKeyboardTask`: the flash list emptied, the guide at the end of
// `list`.
KeyboardTask* CreateKeyboardTask(SYSTEM_TASK* list);
// The stage build's step.
void CreateStageKeyboardGuide(SYSTEM_TASK* list);

// With `full` (or while a screen flag hides the guide) the whole back
// buffer; otherwise the view above the guide.
void SetKeyboardViewport(int full);
// The game lets the guide slide in during play (flag 0x100).
bool IsOnScreenKeyboardOn();
void ResetOnScreenKeyboard();
void MarkOnScreenKey(std::int32_t code);
// Flashes of a character: red for a mistyped one, blue for a typed one.
void FlashOnScreenKey(std::int32_t character);
void FlashTypedKey(std::int32_t character);
// A red flash of a key code.
void FlashOnScreenKeyCode(std::int32_t code);

// The next character of the judge text from `position`: one byte, or a
// Shift-JIS lead and trail byte as lead x 256 + trail; -1 at the end.
std::int32_t NextTextCharacter(const char* text, std::size_t length, std::size_t position);

}  // namespace kwal
