#pragma once
// Synthetic input for the front end's screens: the menu cursor context
// installed with player 0's pad presses and the local keyboard's keys of
// the current frame, and every sound id the screens play recorded.
//
//   FakeMenuInput input;   // Install() in SetUp, Uninstall() in TearDown
//   input.PressPad(menu_pad::kDecide);   // for the next frame
//   Frame(); input.EndFrame();

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace kwal::testing {

struct FakeMenuInput {
  void Install();
  void Uninstall();

  void PressPad(std::uint32_t bits) { pad_pressed |= bits; }
  // Also the frame's first key-down, unless one was pressed before it.
  void PressKey(int key) {
    keys_pressed.insert(key);
    if (last_key_down == 0) last_key_down = static_cast<std::uint32_t>(key);
  }
  // The presses are over: the next frame starts with none.
  void EndFrame();
  int SoundCount(int id) const;

  std::uint32_t pad_pressed = 0;
  std::set<int> keys_pressed;
  std::set<int> keys_held;
  std::uint32_t last_key_down = 0;
  std::vector<int> sounds;
  int scene = 26;
  std::map<std::int32_t, std::int32_t> game_vars;
};

}  // namespace kwal::testing
