/*
 * Passes the tutorial's requests to the keyboard guide through one lookup, which yields no guide
 * while no tutorial is registered, so a guide made for stage play is left alone.
 */
#include "modes/tutorial/keyboard_guide.h"

#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/tutorial_globals.h"

namespace kwal {
namespace {

KeyboardTask* Guide() {
  TutorialGlobals& globals = GetTutorialGlobals();
  return globals.tutorial != nullptr ? globals.keyboard : nullptr;
}

}  // namespace

void SetGuideKeyboardMode(int flag) {
  if (KeyboardTask* guide = Guide()) guide->visible = static_cast<std::uint8_t>(flag);
}

void SetGuideKeyboardPos(float x, float y, float z) {
  if (KeyboardTask* guide = Guide()) {
    guide->x = x;
    guide->y = y;
    guide->z = z;
  }
}

void ClearGuideKeys() {
  if (KeyboardTask* guide = Guide()) guide->key_states.fill(0);
}

void SetGuideKeyGroup(int group) {
  if (KeyboardTask* guide = Guide()) guide->SetKeyGroup(group);
}

void MarkGuideKey(std::int32_t code) {
  // Codes outside 0 to 255 are dropped, as key_states has 256 entries; the bit is added to what
  // the key already holds.
  if (KeyboardTask* guide = Guide(); guide != nullptr && code >= 0 && code < 256)
    guide->key_states[static_cast<std::size_t>(code)] |= kKeyMarked;
}

void FlashWrongGuideKey(std::int32_t code) {
  if (Guide() != nullptr) FlashOnScreenKeyCode(code);
}

}  // namespace kwal
