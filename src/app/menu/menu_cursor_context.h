#pragma once
// What the menu cursor reads and calls outside itself: player 0's pad,
// keyboard channel 0, sound ids, the current scene and the scene returns of
// the back-out keys, the game variables, the application's quit
// confirmation and the input hold-off after the window is activated. One
// context serves every cursor; tests install one that is driven by
// synthetic input.

#include <cstdint>
#include <functional>

namespace kwal {

// Pad button bits the cursor asks about.
namespace menu_pad {
inline constexpr std::uint32_t kLeft = 0x1000;
inline constexpr std::uint32_t kRight = 0x2000;
inline constexpr std::uint32_t kUp = 0x8000;
inline constexpr std::uint32_t kDown = 0x4000;
// Either bit of each pair: the low one is a pad input the keyboard never
// sets, but a pad may.
inline constexpr std::uint32_t kDecide = 0x0401;
inline constexpr std::uint32_t kCancel = 0x0802;
}  // namespace menu_pad

struct MenuCursorContext {
  // Any of the bits went down in this frame on the player's pad.
  std::function<bool(int player, std::uint32_t bits)> is_player_button_pressed;
  // A DirectInput key code on a keyboard channel: non-zero when it went down
  // in this frame; bit 7 while it is held.
  std::function<std::uint32_t(int channel, int key_code)> get_key_pressed;
  std::function<std::uint32_t(int channel, int key_code)> get_key_held;
  // The first key event of the frame on channel 0 when it is a key-down,
  // else 0 (the text fields and the birthday boxes read it).
  std::function<std::uint32_t()> get_last_key_down;
  std::function<void(int id)> play_sound_id;
  std::function<int()> current_scene;
  std::function<std::int32_t(std::int32_t key)> get_game_var;
  std::function<void()> return_to_main_menu;
  std::function<void()> return_to_player_mode_select;
  std::function<void()> return_to_lesson_start;
  // The application's quit confirmation is open.
  std::function<bool()> quit_dialog_open;
  // The window-active countdown; input is ignored while it is above 0.
  std::function<int()> input_hold_off;
};

// Bound to the game's own services.
MenuCursorContext DefaultMenuCursorContext();

// The context that MenuCursor::Update() uses: the default until another is
// installed. Main thread only.
const MenuCursorContext& GetMenuCursorContext();
void SetMenuCursorContext(MenuCursorContext context);
void ResetMenuCursorContext();

}  // namespace kwal
