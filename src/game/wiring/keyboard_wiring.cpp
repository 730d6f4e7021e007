/*
 * Chooses the keyboards of a run and connects them to the input channels. ReadNetKeyConfig turns
 * the settings into an optional configuration, and GameKeyboards is built either from that or from
 * a replay script. InitGameKeyboardInput then passes the chosen pair to the channels together with
 * hooks that read the game's state when called. Both the channels and the hooks refer to the
 * GameKeyboards object without owning it, so it must outlive their use.
 */
#include "game/wiring/keyboard_wiring.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "app/input/text_input.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "app/shell/xb_application.h"
#include "game/shell/window_procedure.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "platform/log.h"
#include "platform/netkey/netkey_protocol.h"
#include "platform/private_profile.h"
#include "platform/textinput/text_events.h"
#include "render2d/debug_overlay.h"

namespace kwal {
namespace {

constexpr char kNetKeySection[] = "NETKEY";
constexpr int kHighestPort = 65535;
// Game variable 1 opens channel 1 while it is not -1.
constexpr std::int32_t kNetworkPlayerVar = 1;

// SDL calls this for every event it queues. Key and window events are queued
// by the event pump on the main thread; the only events other threads queue
// are the window timers' ticks, which pass through untouched.
int ForwardKeyboardEvent(void* source_pointer, SDL_Event* event) {
  // The pointer is the one registered with SDL_AddEventWatch, the window's keyboard source.
  auto* source = static_cast<platform::KeyboardEventSource*>(source_pointer);
  if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP) {
    source->OnSdlKeyEvent(event->key);
  } else if (event->type == SDL_WINDOWEVENT) {
    if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) source->OnFocusGained();
    if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) source->OnFocusLost();
    if (event->window.event == SDL_WINDOWEVENT_CLOSE) source->OnCloseRequest();
  }
  // SDL ignores what an event watch returns, so this does not filter anything.
  return 1;
}

}  // namespace

// The token is looked at first: without one the function returns before reading the port, so a bad
// port is then not reported.
std::optional<platform::NetKeyConfig> ReadNetKeyConfig(const std::filesystem::path& settings_file) {
  const std::string token = platform::GetPrivateProfileString(kNetKeySection, "token", "", settings_file);
  if (token.empty()) return std::nullopt;
  // The token itself is never logged.
  if (!platform::netkey::IsValidToken(token)) {
    platform::LogWarning(
        "the network keyboard token is not 1 to 64 printable characters; "
        "the network keyboard stays off");
    return std::nullopt;
  }
  const int port =
      platform::GetPrivateProfileInt(kNetKeySection, "port", platform::kDefaultNetKeyPort, settings_file);
  // Tested while still an int, because the narrowing to 16 bits below would hide the error: 70000
  // would become 4464. Port 0 passes.
  if (port < 0 || port > kHighestPort) {
    platform::LogWarning("the network keyboard port %d is not a port number; the network keyboard stays off",
                         port);
    return std::nullopt;
  }
  platform::NetKeyConfig config;
  // The configuration's own initial address serves as the fallback, so a missing key leaves it
  // unchanged.
  config.address =
      platform::GetPrivateProfileString(kNetKeySection, "address", config.address, settings_file);
  config.port = static_cast<std::uint16_t>(port);
  config.token = token;
  return config;
}

// Leaves local_ and network_ null and adds no SDL event watch, so real key presses do not mix with
// the replay through this object. The other methods tell the two kinds of run apart by these null
// pointers.
GameKeyboards::GameKeyboards(platform::ReplayScript replay)
    : replay_(std::make_unique<platform::ReplayKeyboard>(std::move(replay))) {
  // A replay's text takes the road of the input method's events.
  replay_->set_text_sink([this](const platform::ReplayTextEvent& event) {
    // One text event may yield several window messages, which are delivered in order;
    // replay_text_state_ carries the editing state over to the next event.
    std::vector<platform::WindowMessage> messages;
    if (event.kind == platform::ReplayTextEvent::Kind::kEdit) {
      platform::TranslateEditingText(event.utf8, event.start, event.length, replay_text_state_, messages);
    } else {
      platform::TranslateCommittedText(event.utf8, replay_text_state_, messages);
    }
    for (const platform::WindowMessage& message : messages) static_cast<void>(OnCharMessage(message));
  });
}

GameKeyboards::GameKeyboards(std::optional<platform::NetKeyConfig> netkey)
    : local_(std::make_unique<platform::KeyboardEventSource>()) {
  if (netkey) network_ = std::make_unique<platform::NetKeyServer>(std::move(*netkey));
  // SDL keeps the raw pointer, so the source must stay at its address until the watch is removed.
  SDL_AddEventWatch(&ForwardKeyboardEvent, local_.get());
}

GameKeyboards::~GameKeyboards() {
  // Runs before the members are destroyed, so SDL cannot call into a freed source. The function
  // and pointer must be the same pair that was added, or SDL finds no match.
  if (local_ != nullptr) SDL_DelEventWatch(&ForwardKeyboardEvent, local_.get());
}

// The pointers stay owned by this object. In a run without a replay the second one is null when no
// network keyboard was configured.
KeyboardDevices GameKeyboards::devices() {
  if (replay_ != nullptr) return {&replay_->local(), &replay_->network()};
  return {local_.get(), network_.get()};
}

bool GameKeyboards::has_focus() const { return local_ == nullptr || local_->has_focus(); }

std::int32_t InitGameKeyboardInput(CXBApplication& app, GameKeyboards& keyboards) {
  KeyboardHooks hooks;
  // Captures both objects by reference and tests them at each call, so a change of focus takes
  // effect without installing the hooks again.
  hooks.window_has_keyboard = [&app, &keyboards] {
    return app.active && g_window_active == 0 && keyboards.has_focus();
  };
  hooks.network_player_var = [] { return GetGameVar(kNetworkPlayerVar); };
  hooks.keyboard_type = [] { return GetUserData().keyboard_layout; };
  // The network keyboard's connect and disconnect notices: a line of the
  // screen's message overlay, and the log.
  hooks.show_notice = [](std::string_view cp932) {
    // A string_view need not end in a zero byte, so the length goes along as the precision, which
    // printf expects as an int.
    const int length = static_cast<int>(cp932.size());
    DebugOverlayPrintf("%.*s", length, cp932.data());
    platform::LogInfo("%.*s", length, cp932.data());
  };
  hooks.pause_keys_are_commands = [] { return GetCurrentScene() == kSceneStagePlay; };
  return InitKeyboardInput(app.input_block, keyboards.devices(), std::move(hooks), &app.panels);
}

}  // namespace kwal
