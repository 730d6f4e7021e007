/*
 * Installs a menu cursor context whose functions read and write this object's fields, so presses
 * set by a test reach the next cursor update. They hold the object's address: Uninstall has to run
 * before it is destroyed.
 */
#include "frontend/menu_input_fixture.h"

#include <algorithm>

#include "frontend/menu_cursor_context.h"
#include "gamestate/game_vars.h"

namespace kwal::testing {

void FakeMenuInput::Install() {
  MenuCursorContext context;
  context.is_player_button_pressed = [this](int player, std::uint32_t bits) {
    return player == 0 && (pad_pressed & bits) != 0;
  };
  context.get_key_pressed = [this](int channel, int key) -> std::uint32_t {
    return channel == 0 && keys_pressed.count(key) != 0 ? 0x80 : 0;
  };
  // A new press counts as held within its own frame, so PressKey need not touch keys_held.
  // EndFrame then releases the key, unless the test also put it in keys_held.
  context.get_key_held = [this](int channel, int key) -> std::uint32_t {
    return channel == 0 && (keys_held.count(key) != 0 || keys_pressed.count(key) != 0) ? 0x80 : 0;
  };
  context.get_last_key_down = [this] { return last_key_down; };
  context.play_sound_id = [this](int id) { sounds.push_back(id); };
  context.current_scene = [this] { return scene; };
  context.get_game_var = [](std::int32_t key) { return GetGameVar(key); };
  context.return_to_main_menu = [] {};
  context.return_to_player_mode_select = [] {};
  context.return_to_lesson_start = [] {};
  context.quit_dialog_open = [] { return false; };
  context.input_hold_off = [] { return 0; };
  SetMenuCursorContext(context);
}

void FakeMenuInput::Uninstall() { ResetMenuCursorContext(); }

void FakeMenuInput::EndFrame() {
  pad_pressed = 0;
  keys_pressed.clear();
  last_key_down = 0;
}

int FakeMenuInput::SoundCount(int id) const {
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), id));
}

}  // namespace kwal::testing
