/*
 * Runs the program from command line to exit code. KwalMain reads the options, folders and game
 * record, builds the application, window, graphics and input, wires them together through hooks,
 * and then runs the message loop. The objects are locals destroyed in reverse order, so the order
 * of declaration is also the order of shut-down and must be kept: things that hold pointers come
 * after what they point to, or are cleared by hand.
 */
#include "app/shell/entry.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/command_line.h"
#include "app/shell/cpu_level.h"
#include "app/display/d3d_device_setup.h"
#include "app/display/display_setup.h"
#include "app/shell/fatal_stop.h"
#include "app/display/font_wiring.h"
#include "app/display/word_box_device_wiring.h"
#include "app/input/keyboard_channels.h"
#include "app/input/keyboard_wiring.h"
#include "app/input/text_input.h"
#include "app/shell/message_loop.h"
#include "app/shell/my_d3d_application.h"
#include "app/display/record_display_settings.h"
#include "app/display/render_core_wiring.h"
#include "app/pause/screen_fade.h"
#include "app/display/screenshots.h"
#include "app/shell/settings_file.h"
#include "app/shell/shell_services.h"
#include "app/shell/system_utilities.h"
#include "app/shell/window_texts.h"
#include "engine/frame_pacer.h"
#include "gamestate/game_record.h"
#include "gamestate/seal_keys.h"
#include "gamestate/start_switches.h"
#include "platform/adx_kit_calls.h"
#include "platform/desktop_display.h"
#include "platform/folders.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_system.h"
#include "platform/input/replay_file.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/sdl_message_box.h"
#include "platform/sdl_session.h"
#include "platform/sdl_window.h"
#include "platform/text_encoding.h"
#include "platform/textinput/input_method_context.h"
#include "render2d/preview_target.h"

namespace kwal {
namespace {

// The exit codes of runs that end before the message loop; an unusable replay file also counts as
// a usage error.
constexpr int kExitUsage = 2;
constexpr int kExitSecondInstance = -1;
constexpr int kExitStartFailed = 1;

// "RIMA" and "KWAL体験版": the per-user folder's maker and product folders.
constexpr const char kMakerFolder[] = "RIMA";
// These are CP932 bytes and must pass through Cp932ToUtf8 before they can name a folder.
constexpr const char kProductFolder[] = "KWAL\x91\xcc\x8c\xb1\x94\xc5";

// Log text is CP932, while paths are taken as UTF-8.
std::string ForLog(const std::filesystem::path& path) { return platform::Utf8ToCp932(path.string()); }

// The per-user folder, created when missing; the executable's folder when
// there is none to be had, as the game did on systems without one.
std::filesystem::path PrepareUserFolder(const CommandLineOptions& options,
                                        const platform::FolderEnvironment& environment) {
  // A user folder given in the options goes into the same resolution, and it too falls back to the
  // executable's folder if it cannot be created.
  const std::filesystem::path folder = platform::ResolveUserFolder(
      options.user_dir, environment, kMakerFolder, platform::Cp932ToUtf8(kProductFolder));
  if (!folder.empty() && platform::CreateFolderIfMissing(folder)) return folder;
  platform::LogWarning("no per-user folder; using the executable's folder %s",
                       ForLog(environment.executable_folder).c_str());
  return environment.executable_folder;
}

// The keyboard block lives in the application; it must be let go of before
// the application and the keyboards behind it are.
struct KeyboardInputRelease {
  ~KeyboardInputRelease() { ShutdownKeyboardInput(); }
};

// The text input keeps the window's input-method context, which lives only
// as long as the run (a run that stops early never reaches the clean-up).
struct ImeContextRelease {
  ~ImeContextRelease() { ReleaseImeContext(); }
};

}  // namespace

int KwalMain(int argc, char** argv) {
  std::string error;
  // A failed parse leaves its reason in error, printed to stderr because nothing else has been
  // started yet.
  const std::optional<CommandLineOptions> options = ParseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "kwal: %s\n", error.c_str());
    PrintUsage(stderr);
    return kExitUsage;
  }
  SetProgramOptions(*options);

  std::optional<platform::ReplayScript> replay;
  if (options->replay) {
    replay.emplace();
    std::string replay_error;
    // The replay is loaded before SDL starts, so a bad file ends the run without a window ever
    // opening.
    if (!platform::LoadReplayFile(options->replay->string(), &*replay, &replay_error)) {
      std::fprintf(stderr, "kwal: cannot use the replay file %s: %s\n", options->replay->c_str(),
                   replay_error.c_str());
      return kExitUsage;
    }
  }

  // Declared ahead of the window, graphics and text input, so the session outlasts them on every
  // way out.
  platform::SdlSession sdl;
  if (!sdl.Start(options->headless)) return kExitStartFailed;

  const platform::FolderEnvironment environment = platform::FolderEnvironment::Current();
  const std::filesystem::path data_folder = platform::ResolveDataFolder(options->data_dir, environment);
  // A missing data folder is only reported here, and the start goes on with that path.
  if (!std::filesystem::is_directory(data_folder)) {
    platform::LogWarning("the data folder %s does not exist", ForLog(data_folder).c_str());
  }
  platform::SetDataFolder(data_folder);
  const std::filesystem::path user_folder = PrepareUserFolder(*options, environment);

  // The game record is read before anything else of the game runs; the data
  // folder may bring the keys its sealed files were made with.
  static_cast<void>(ApplySealKeyFile(data_folder));
  loadUserData(user_folder, ReadStartSwitches(argc, argv));

  platform::HeadlessMessageBoxes headless_boxes;
  platform::SdlMessageBoxes sdl_boxes;
  platform::MessageBoxes& boxes =
      options->headless ? static_cast<platform::MessageBoxes&>(headless_boxes) : sdl_boxes;
  const std::unique_ptr<platform::DesktopDisplay> desktop = platform::CreateSystemDesktopDisplay();

  // The display settings come from the game record, so loadUserData must have run by now.
  CMyD3DApplication app(DisplaySettingsFromRecord(GetUserData()), *desktop, user_folder);
  // Frame time 0 switches the pacer's waits (and its draw skipping) off.
  if (options->unpaced) GetFramePacer().set_frame_time(0.0f);
  app.message_boxes = &boxes;
  app.frame_limit = options->frames;
  WireShellServices(app);

  // The lock sits in this local until KwalMain returns, which covers the whole run. It is taken
  // before the window is made, so a second instance shows only its message box.
  std::optional<platform::SingleInstanceLock> instance =
      CreateSingleInstanceMutex(user_folder, kSingleInstanceName);
  if (!instance) {
    ShowTextFileMessage(boxes, kWindowTitle, kSecondInstanceMessageFile, kSecondInstanceMessageBytes,
                        platform::MessageBoxKind::kWarning);
    return kExitSecondInstance;
  }
  app.sse = GetCpuLevel() == 3;

  // SDL applies GL attributes when a window is created, so they have to be set before that.
  if (!options->headless) platform::PrepareSdlGlAttributes();
  std::unique_ptr<platform::SdlWindow> window =
      options->headless ? platform::SdlWindow::CreateHeadless(app.screen_width, app.screen_height)
                        : platform::SdlWindow::Create(platform::Cp932ToUtf8(kWindowTitle).c_str(),
                                                      app.screen_width, app.screen_height);
  if (window == nullptr) return kExitStartFailed;
  // From here error boxes belong to the window. The boxes outlive it, so the parent is cleared
  // again on the later ways out.
  sdl_boxes.set_parent(window->sdl_window());

  // The Direct3D-style object: on the window's GL context, or on an
  // off-screen one without a window.
  std::string gfx_error;
  const std::unique_ptr<platform::GfxSystem> gfx =
      options->headless ? platform::CreateHeadlessGfxSystem(&gfx_error)
                        : platform::CreateSdlGfxSystem(window->sdl_window(), &gfx_error);
  if (gfx == nullptr) {
    platform::LogError("cannot start the graphics: %s", gfx_error.c_str());
    sdl_boxes.set_parent(nullptr);
    return kExitStartFailed;
  }

  std::optional<GameKeyboards> keyboards;
  // A replay takes the place of the configured keyboards for the whole run; its script is moved
  // out and must not be used afterwards.
  if (replay) {
    keyboards.emplace(std::move(*replay));
  } else {
    keyboards.emplace(ReadNetKeyConfig(GetSettingsFilePath()));
  }
  // Declared after the keyboards, so its destructor runs before theirs, also on an early return.
  const KeyboardInputRelease keyboard_release;

  platform::SdlTextInputBackend text_input;
  platform::InputMethodContext ime_context(text_input);
  // Placed after ime_context for the same reason: the text input lets go of the context before it
  // is destroyed.
  const ImeContextRelease ime_release;

  DisplayDevice display(gfx.get(), app.settings);
  WireDisplayHooks(app, display, *window);
  display.device_users().release_fade_resources = ScreenFadeOnDeviceLost;
  display.device_users().release_preview_target = &ReleasePreviewTarget;
  display.device_users().recreate_preview_target = &RecreatePreviewTarget;
  display.device_users().restore_fade_resources = ScreenFadeOnDeviceReset;
  // The hooks capture locals by reference, which works because app, keyboards and ime_context are
  // declared before display and so outlive it. They must be in place before SetUpDisplay is
  // called.
  display.hooks().init_keyboard_input = [&app, &keyboards] {
    if (InitGameKeyboardInput(app, *keyboards) == platform::kInputOk) return platform::D3D_OK;
    platform::LogError("the keyboard could not be set up");
    return platform::E_FAIL;
  };
  display.hooks().init_ime_context = [&ime_context] { static_cast<void>(InitImeContext(&ime_context)); };
  StartRenderCore(display);
  WireFontDeviceHooks(display);
  WireWordBoxDeviceHooks(display);
  // The render core gets the device before the application starts up, so StartUp can already rely
  // on it.
  display.hooks().start_up = [&app] {
    AttachRenderCoreToDevice(GetGameDevice());
    return app.StartUp();
  };

  ScreenshotTaker screenshots(options->screenshots);
  app.services.after_frame_step = [&screenshots](std::uint64_t step) {
    screenshots.AfterFrameStep(step, GetGameDevice());
  };

  // Failure is the starting value, so a display that cannot be set up still passes through the
  // clean-up below and reports 1.
  int exit_code = kExitStartFailed;
  if (SetUpDisplay(app, display, *window)) {
    window->BringToFront();
    const int loop_exit = RunMessageLoop(app);
    // A stop for unusable data leaves the loop without the close path's shut-down.
    ShutdownApplication(app);
    screenshots.ReportMissed();
    // Only the data error is passed on; any other loop result ends as 0.
    exit_code = loop_exit == kExitDataError ? kExitDataError : 0;
  }
  // The render core lets go of the device and stops while display and gfx still exist; they are
  // destroyed only on return.
  AttachRenderCoreToDevice(nullptr);
  StopRenderCore();
  sdl_boxes.set_parent(nullptr);
  return exit_code;
}

}  // namespace kwal
