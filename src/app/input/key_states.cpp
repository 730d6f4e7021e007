#include "app/input/key_states.h"

#include "app/input/keyboard_channels.h"
#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

// A watched virtual key and the keyboard codes that stand for it (0: none).
struct WatchedKeyRow {
  std::uint8_t virtual_key;
  std::uint8_t key_codes[2];
};

constexpr WatchedKeyRow kWatchedKeys[kWatchedKeyCount] = {
    // clang-format off
    {0x0D, {dik::kReturn, dik::kNumpadEnter}},  // Enter
    {0x1B, {dik::kEscape, 0}},
    {0x70, {dik::kF1, 0}},
    {0x71, {dik::kF2, 0}},
    {0x72, {dik::kF3, 0}},
    {0x73, {dik::kF4, 0}},
    {0x74, {dik::kF5, 0}},
    {0x75, {dik::kF6, 0}},
    {0x76, {dik::kF7, 0}},
    {0x77, {dik::kF8, 0}},
    {0x08, {dik::kBackspace, 0}},
    {0x01, {0, 0}},  // left mouse button
    {0x02, {0, 0}},  // right mouse button
    {0x04, {0, 0}},  // middle mouse button
    {0x20, {dik::kSpace, 0}},
    {0x14, {dik::kCapsLock, 0}},
    {0x90, {dik::kNumLock, 0}},
    {0x91, {dik::kScrollLock, 0}},
    {0x15, {dik::kKana, 0}},
    {0x19, {dik::kKanji, 0}},
    // clang-format on
};

std::array<KeyStateEntry, kWatchedKeyCount> g_key_states{};

// Down at any point of the frame: held at its end, or pressed during it. A
// quick tap, or a slow frame that gathers a key's press and release into
// one poll, would otherwise never be seen going down.
bool WasDownOnLocalKeyboard(const WatchedKeyRow& row) {
  for (std::uint8_t code : row.key_codes) {
    if (code == 0) continue;
    if (((GetKeyHeld(0, code) | GetKeyPressed(0, code)) & platform::kKeyDownBit) != 0) return true;
  }
  return false;
}

}  // namespace

void UpdateKeyStates() {
  for (int i = 0; i < kWatchedKeyCount; ++i) {
    KeyStateEntry& entry = g_key_states[static_cast<std::size_t>(i)];
    const std::uint16_t old_state = entry.state;
    const bool was_down = (old_state & kKeyStateDown) != 0;
    const bool down = WasDownOnLocalKeyboard(kWatchedKeys[i]);
    std::uint16_t state = old_state & kKeyStateToggled;
    if (down && !was_down) state ^= kKeyStateToggled;
    if (down) state |= kKeyStateDown;
    entry.state = state;
    entry.newly_set = static_cast<std::uint16_t>(state & ~old_state);
    entry.newly_cleared = static_cast<std::uint16_t>(old_state & ~state);
  }
}

void ClearKeyStates() { g_key_states = {}; }

const KeyStateEntry& GetKeyStateEntry(int watched_key) {
  static const KeyStateEntry kNone{};
  if (watched_key < 0 || watched_key >= kWatchedKeyCount) return kNone;
  return g_key_states[static_cast<std::size_t>(watched_key)];
}

bool IsWatchedKeyNewlyDown(int watched_key) {
  return static_cast<std::int16_t>(GetKeyStateEntry(watched_key).newly_set) < 0;
}

}  // namespace kwal
