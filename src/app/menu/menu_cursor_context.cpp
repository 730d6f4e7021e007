/*
 * Supplies the services a menu cursor calls, held in one shared context that starts out bound to
 * the game. Installing or resetting assigns over that same object, so a reference obtained earlier
 * sees the new bindings.
 */
#include "app/menu/menu_cursor_context.h"

#include <utility>

#include "app/input/keyboard_channels.h"
#include "app/input/pads.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_returns.h"
#include "app/shell/xb_application.h"
#include "gamestate/game_vars.h"
#include "gamestate/sound_ids.h"

namespace kwal {
namespace {

// The application's quit-dialog request while the dialog is open.
constexpr int kQuitDialogOpen = 2;

MenuCursorContext& InstalledContext() {
  static MenuCursorContext context = DefaultMenuCursorContext();
  return context;
}

}  // namespace

MenuCursorContext DefaultMenuCursorContext() {
  MenuCursorContext context;
  context.is_player_button_pressed = [](int player, std::uint32_t bits) {
    return IsPlayerButtonPressed(player, bits);
  };
  context.get_key_pressed = GetKeyPressed;
  context.get_key_held = GetKeyHeld;
  context.get_last_key_down = GetLastKeyDown;
  context.play_sound_id = PlaySoundId;
  context.current_scene = GetCurrentScene;
  context.get_game_var = GetGameVar;
  context.return_to_main_menu = ReturnToMainMenu;
  context.return_to_player_mode_select = ReturnToPlayerModeSelect;
  context.return_to_lesson_start = ReturnToTutorialMenu;
  // The application is looked up at each call, so the context may be built before it exists; until
  // then the dialog counts as closed.
  context.quit_dialog_open = [] {
    const CXBApplication* app = GetApplication();
    return app != nullptr && app->quit_dialog_request == kQuitDialogOpen;
  };
  // Reads the countdown at each call instead of storing its value now.
  context.input_hold_off = [] { return g_window_active; };
  return context;
}

const MenuCursorContext& GetMenuCursorContext() { return InstalledContext(); }

// The cursor calls these members without testing them, and an empty std::function throws when
// called, so a replacement must fill those the cursor uses.
void SetMenuCursorContext(MenuCursorContext context) { InstalledContext() = std::move(context); }

void ResetMenuCursorContext() { InstalledContext() = DefaultMenuCursorContext(); }

}  // namespace kwal
