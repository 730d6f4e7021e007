#include "game/shell/entry.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/display/d3d_device_setup.h"
#include "app/display/display_setup.h"
#include "app/display/record_display_settings.h"
#include "app/input/keyboard_channels.h"
#include "app/input/text_input.h"
#include "app/loading/archive_files.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_table.h"
#include "app/shell/fatal_stop.h"
#include "app/shell/window_texts.h"
#include "engine/frame_pacer.h"
#include "engine/slow_machine.h"
#include "game/shell/command_line.h"
#include "game/shell/cpu_level.h"
#include "game/shell/drawn_frames.h"
#include "game/shell/message_loop.h"
#include "game/shell/my_d3d_application.h"
#include "game/shell/new_run_state.h"
#include "game/shell/repeatable_calendar.h"
#include "game/shell/screenshots.h"
#include "game/shell/sound_clock.h"
#include "game/shell/start_stage_check.h"
#include "game/shell/system_utilities.h"
#include "game/wiring/font_wiring.h"
#include "game/wiring/keyboard_wiring.h"
#include "game/wiring/render_core_wiring.h"
#include "game/wiring/shell_services.h"
#include "game/wiring/word_box_device_wiring.h"
#include "gamestate/game_record.h"
#include "gamestate/lost_save.h"
#include "gamestate/player_slot.h"
#include "gamestate/record_clock.h"
#include "gamestate/seal_keys.h"
#include "gamestate/start_switches.h"
#include "net/event_server_client.h"
#include "net/settings_file.h"
#include "net/web/web_page_panel.h"
#include "platform/adx_kit_calls.h"
#include "platform/clipboard/clipboard.h"
#include "platform/desktop_display.h"
#include "platform/folders.h"
#include "platform/font_face.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_context.h"
#include "platform/gfx/gl_system.h"
#include "platform/input/replay_file.h"
#include "platform/input/replay_keyboard.h"
#include "platform/log.h"
#include "platform/message_box.h"
#include "platform/message_box_helper.h"
#include "platform/sdl_session.h"
#include "platform/sdl_window.h"
#include "platform/start_up_steps.h"
#include "platform/text_encoding.h"
#include "platform/textinput/input_method_context.h"
#include "render2d/preview_target.h"
#include "stage/npc/npc_menu_board.h"
#include "stage/screen_fade.h"

namespace kwal {
namespace {

// The exit statuses (the README lists them): 0 a run that did what it was
// asked; 1 a start that failed (no display, no graphics, no usable user
// folder) or a requested screenshot that was not written; 2 a command line
// that cannot be used; 3 (kExitDataError) data that cannot be used; 4 a run
// that ended well but whose last save could not be written; -1, seen as 255,
// a second instance.
constexpr int kExitFailed = 1;
constexpr int kExitSaveFailed = 4;
// A paced frame leaves the load queue its waiting time, about sixteen steps
// of a sprite bank's textures; a run that must repeat exactly gives it that
// many steps a frame instead, so that banks queued behind the large font
// bank are there within the first seconds as in paced play.
constexpr int kDeterministicLoadStepsPerFrame = 16;
constexpr int kExitUsage = 2;
constexpr int kExitSecondInstance = -1;
// How long a second game's message box waits for its OK.
constexpr std::chrono::seconds kSecondInstanceNoticeTime{30};

// "RIMA" and "KWAL体験版": the per-user folder's maker and product folders.
constexpr const char kMakerFolder[] = "RIMA";
constexpr const char kProductFolder[] = "KWAL\x91\xcc\x8c\xb1\x94\xc5";

std::string& MessageBoxProgram() {
  static std::string program;
  return program;
}

std::string ForLog(const std::filesystem::path& path) { return platform::Utf8ToCp932(path.string()); }

// A start that cannot go on: the message goes to the log and into an error
// box, and the caller ends the program with `status`.
int StopAtStart(platform::MessageBoxes& boxes, const std::string& message, int status) {
  platform::LogError("%s", message.c_str());
  boxes.Show(kWindowTitle, message, platform::MessageBoxKind::kError);
  return status;
}

// The per-user folder, created when missing. A folder given on the command
// line must be usable: nothing (and `error` says why) when it cannot be made,
// so that nothing is written anywhere else. Without one, the executable's
// folder stands in when there is none to be had, as the game did on systems
// without one.
std::optional<std::filesystem::path> PrepareUserFolder(const CommandLineOptions& options,
                                                       const platform::FolderEnvironment& environment,
                                                       std::string* error) {
  const std::filesystem::path folder = platform::ResolveUserFolder(
      options.user_dir, environment, kMakerFolder, platform::Cp932ToUtf8(kProductFolder));
  if (!folder.empty() && platform::CreateFolderIfMissing(folder, error)) return folder;
  if (options.user_dir) return std::nullopt;
  platform::LogWarning("no per-user folder; using the executable's folder %s",
                       ForLog(environment.executable_folder).c_str());
  return environment.executable_folder;
}

// A second game for the same per-user folder: its message (the text of
// dstart.txt) goes to standard error and, with a display, into a box. The
// box never holds the program: it ends when the box is answered, on SIGTERM
// or SIGINT, or after a time-out. Headless nothing waits.
void TellOfRunningGame(const CommandLineOptions& options, const std::filesystem::path& user_folder) {
  platform::LogError("another game is running for the user folder %s", ForLog(user_folder).c_str());
  const std::optional<std::string> text =
      ReadTextFileMessage(kSecondInstanceMessageFile, kSecondInstanceMessageBytes);
  if (!text) return;
  platform::HeadlessMessageBoxes standard_error;
  standard_error.Show(kWindowTitle, *text, platform::MessageBoxKind::kWarning);
  if (options.headless || MessageBoxProgram().empty()) return;
  platform::HelperMessageBoxes boxes(MessageBoxProgram(), kSecondInstanceNoticeTime);
  boxes.Show(kWindowTitle, *text, platform::MessageBoxKind::kWarning);
}

// A save that could not be written (a full disk, a file-size limit) and was
// not made good later: only the log told of it while the game ran, so the
// player hears of it once more as the game ends. True when it was so.
bool TellOfLostSave() {
  if (!HasLostSave()) return false;
  platform::LogError("the save file %s could not be written (%s): what changed since the last save is lost",
                     ForLog(GetUserDataStore().save_path()).c_str(), LostSaveReason().c_str());
  return true;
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

// In runs that must repeat, the profiles' play time is counted in the
// pacer's updates, as the key times are, not in the time the machine took.
class PlayTimeTicks {
 public:
  explicit PlayTimeTicks(bool follow_updates) : on_(follow_updates) {
    if (!on_) return;
    SetTickCountSource(&GetGameTickCount);
    RestartPlayTime();
  }
  ~PlayTimeTicks() {
    if (on_) SetTickCountSource(nullptr);
  }
  PlayTimeTicks(const PlayTimeTicks&) = delete;
  PlayTimeTicks& operator=(const PlayTimeTicks&) = delete;

 private:
  bool on_;
};

// The text fields' copy and paste: the desktop's clipboard in a window, one
// of the run's own without one, so headless runs never touch the desktop's.
class ClipboardInstall {
 public:
  explicit ClipboardInstall(bool headless) {
    platform::SetClipboardBackend(headless ? static_cast<platform::ClipboardBackend*>(&memory_) : &desktop_);
  }
  ~ClipboardInstall() { platform::SetClipboardBackend(nullptr); }
  ClipboardInstall(const ClipboardInstall&) = delete;
  ClipboardInstall& operator=(const ClipboardInstall&) = delete;

 private:
  platform::SdlClipboard desktop_;
  platform::MemoryClipboard memory_;
};

// A run played as on a slow machine (--slow-machine): the pacer on the
// simulated clock, each frame's work moving it, settling archive reads
// ending late and the replay's keyboard polled early, all drawn from the
// seed. Everything goes back as it was when the run ends.
class SlowMachineRun {
 public:
  explicit SlowMachineRun(std::uint64_t seed)
      : machine_(seed), kept_clock_(GetFramePacer().clock()), kept_frame_time_(GetFramePacer().frame_time()) {
    platform::LogInfo("slow machine: seed %llu", static_cast<unsigned long long>(seed));
    GetFramePacer().set_clock(&clock_);
    GetFramePacer().set_frame_time(FramePacer::kFrameTime);
    platform::SetSettlingArchiveReadsLate([this] { return machine_.NextReadLatePolls(); });
  }
  ~SlowMachineRun() {
    const SlowMachine::Tally& tally = machine_.tally();
    platform::LogInfo(
        "slow machine: %llu frames, %llu drawn, %llu keyboard polls early, %llu archive reads late",
        static_cast<unsigned long long>(tally.frames), static_cast<unsigned long long>(drawn_),
        static_cast<unsigned long long>(tally.early_polls),
        static_cast<unsigned long long>(tally.late_reads));
    platform::SetSettlingArchiveReadsLate(nullptr);
    GetFramePacer().set_clock(kept_clock_);
    GetFramePacer().set_frame_time(kept_frame_time_);
  }
  SlowMachineRun(const SlowMachineRun&) = delete;
  SlowMachineRun& operator=(const SlowMachineRun&) = delete;

  void PollEarlyOn(platform::ReplayKeyboard* keyboard) {
    if (keyboard != nullptr) keyboard->set_early_poll([this] { return machine_.NextPollIsEarly(); });
  }
  // The frame step just run: its work takes the machine's time.
  void AfterFrameStep() {
    if (IsDrawFrame()) ++drawn_;
    clock_.Advance(machine_.NextFrameMilliseconds());
  }

 private:
  SlowMachine machine_;
  SimulatedPacerClock clock_;
  PacerClock* kept_clock_;
  float kept_frame_time_;
  std::uint64_t drawn_ = 0;
};

platform::ReplayKeyboard*& RunningReplay() {
  static platform::ReplayKeyboard* keyboard = nullptr;
  return keyboard;
}

// The running replay's keyboard, known while it lives.
class RunningReplayScope {
 public:
  explicit RunningReplayScope(platform::ReplayKeyboard* keyboard) { RunningReplay() = keyboard; }
  ~RunningReplayScope() { RunningReplay() = nullptr; }
  RunningReplayScope(const RunningReplayScope&) = delete;
  RunningReplayScope& operator=(const RunningReplayScope&) = delete;
};

}  // namespace

platform::ReplayKeyboard* RunningReplayKeyboard() { return RunningReplay(); }

int KwalMain(int argc, char** argv, const FrameStepObserver& observer) {
  std::string error;
  std::optional<CommandLineOptions> options = ParseCommandLine(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "kwal: %s\n", error.c_str());
    PrintUsage(stderr);
    return kExitUsage;
  }
  if (options->help) {
    PrintUsage(stdout);
    return 0;
  }
  if (options->scene_after_boot && !IsSceneNumberInUse(*options->scene_after_boot)) {
    std::fprintf(stderr, "kwal: there is no scene %d\n", *options->scene_after_boot);
    return kExitUsage;
  }
  platform::LogStartUpStep("the libraries loaded and the command line read");
  // The fonts' configuration is read while SDL, the save and the GL driver start.
  platform::StartFontconfigWarmUp();
  SetProgramOptions(*options);
  // A run starts as a new process does, whatever ran before it in this one.
  ResetForNewRun();
  SetSceneAfterBoot(options->scene_after_boot.value_or(-1));

  std::optional<platform::ReplayScript> replay;
  if (options->replay) {
    replay.emplace();
    std::string replay_error;
    if (!platform::LoadReplayFile(options->replay->string(), &*replay, &replay_error)) {
      std::fprintf(stderr, "kwal: cannot use the replay file %s: %s\n", options->replay->c_str(),
                   replay_error.c_str());
      return kExitUsage;
    }
  }

  // Without a window, or without the program that shows boxes, they go to the log.
  platform::HeadlessMessageBoxes headless_boxes;
  platform::HelperMessageBoxes helper_boxes(MessageBoxProgram());
  platform::MessageBoxes& boxes = options->headless || MessageBoxProgram().empty()
                                      ? static_cast<platform::MessageBoxes&>(headless_boxes)
                                      : helper_boxes;

  const platform::FolderEnvironment environment = platform::FolderEnvironment::Current();
  const std::filesystem::path data_folder = platform::ResolveDataFolder(options->data_dir, environment);
  if (!std::filesystem::is_directory(data_folder)) {
    return StopAtStart(boxes,
                       "KZ_ERROR: the data folder " + ForLog(data_folder) +
                           " does not exist (give it with --data-dir or KWAL_DATA_DIR)",
                       kExitDataError);
  }
  platform::SetDataFolder(data_folder);
  if (const std::optional<std::string> refusal = RefuseUnplayableStart(data_folder, *options)) {
    std::fprintf(stderr, "kwal: %s\n", refusal->c_str());
    return kExitUsage;
  }
  SetProgramOptions(*options);
  std::string folder_error;
  const std::optional<std::filesystem::path> prepared_user_folder =
      PrepareUserFolder(*options, environment, &folder_error);
  if (!prepared_user_folder) {
    return StopAtStart(boxes,
                       "KZ_ERROR: the user folder " + ForLog(*options->user_dir) + " cannot be created (" +
                           folder_error + ")",
                       kExitFailed);
  }
  const std::filesystem::path& user_folder = *prepared_user_folder;

  // Only the game that holds the lock may read or write anything of the
  // per-user folder (the save, the settings file).
  std::string lock_error;
  std::optional<platform::SingleInstanceLock> instance =
      CreateSingleInstanceMutex(user_folder, kSingleInstanceName, &lock_error);
  if (!instance && !lock_error.empty()) {
    // Not another game: the folder itself refuses the lock file.
    return StopAtStart(
        boxes, "KZ_ERROR: the user folder " + ForLog(user_folder) + " cannot be written (" + lock_error + ")",
        kExitFailed);
  }
  if (!instance) {
    TellOfRunningGame(*options, user_folder);
    return kExitSecondInstance;
  }

  // The box of a second game is shown before SDL starts, by a process of its
  // own; the game itself starts SDL only now.
  platform::SdlSession sdl;
  if (!sdl.Start(options->headless)) return kExitFailed;
  const ClipboardInstall clipboard(options->headless);

  // The game record is read before anything else of the game runs; the data
  // folder may bring the keys its sealed files were made with.
  static_cast<void>(ApplySealKeyFile(data_folder));
  const RepeatableCalendar calendar(RunsDeterministically(*options));
  loadUserData(user_folder, ReadStartSwitches(argc, argv));
  platform::LogStartUpStep("SDL started and the save read");

  const std::unique_ptr<platform::DesktopDisplay> desktop = platform::CreateSystemDesktopDisplay();

  CMyD3DApplication app(DisplaySettingsFromRecord(GetUserData()), *desktop, user_folder);
  // Frame time 0 switches the pacer's waits (and its draw skipping) off.
  if (options->unpaced) GetFramePacer().set_frame_time(0.0f);
  // The same command must give the same pictures: archive reads end at the
  // first poll, and the load queue moves only at the game frame's own steps.
  const bool deterministic = RunsDeterministically(*options);
  platform::SetArchiveReadsSettleWhenPolled(deterministic);
  SetWebPagesSettleWhenPolled(deterministic);
  SetEventServerRepliesSettleWhenPolled(deterministic);
  GetFramePacer().set_load_steps_while_waiting(!deterministic);
  GetFramePacer().set_ticks_follow_updates(deterministic);
  GetFramePacer().set_load_steps_per_frame(deterministic ? kDeterministicLoadStepsPerFrame : 0);
  const PlayTimeTicks play_time_ticks(deterministic);
  std::optional<SlowMachineRun> slow_machine;
  if (options->slow_machine_seed) slow_machine.emplace(*options->slow_machine_seed);
  const SoundClockChoice sound_clock(deterministic, !options->headless);
  app.message_boxes = &boxes;
  app.frame_limit = options->frames;
  WireShellServices(app);

  app.sse = GetCpuLevel() == 3;

  if (!options->headless) platform::PrepareSdlGlAttributes();
  std::unique_ptr<platform::SdlWindow> window =
      options->headless ? platform::SdlWindow::CreateHeadless(app.screen_width, app.screen_height)
                        : platform::SdlWindow::Create(platform::Cp932ToUtf8(kWindowTitle).c_str(),
                                                      app.screen_width, app.screen_height);
  if (window == nullptr) return kExitFailed;

  // The Direct3D-style object: on the window's GL context, or on an
  // off-screen one without a window.
  std::string gfx_error;
  const std::unique_ptr<platform::GfxSystem> gfx =
      options->headless ? platform::CreateHeadlessGfxSystem(&gfx_error)
                        : platform::CreateSdlGfxSystem(window->sdl_window(), &gfx_error);
  platform::LogStartUpStep("the window and the GL context made");
  if (gfx == nullptr) {
    platform::LogError("cannot start the graphics: %s", gfx_error.c_str());
    return kExitFailed;
  }

  std::optional<GameKeyboards> keyboards;
  if (replay) {
    keyboards.emplace(std::move(*replay));
    if (slow_machine) slow_machine->PollEarlyOn(keyboards->replay_keyboard());
  } else {
    keyboards.emplace(ReadNetKeyConfig(GetSettingsFilePath()));
  }
  const KeyboardInputRelease keyboard_release;
  const RunningReplayScope running_replay(keyboards->replay_keyboard());

  platform::SdlTextInputBackend text_input;
  platform::InputMethodContext ime_context(text_input);
  const ImeContextRelease ime_release;

  DisplayDevice display(gfx.get(), app.settings);
  WireDisplayHooks(app, display, *window);
  display.device_users().release_fade_resources = ScreenFadeOnDeviceLost;
  display.device_users().release_preview_target = &ReleasePreviewTarget;
  display.device_users().recreate_preview_target = &RecreatePreviewTarget;
  display.device_users().release_npc_board_surfaces = &ReleaseNpcBoardSurfaces;
  display.device_users().restore_npc_board_surfaces = &RestoreNpcBoardSurfaces;
  display.device_users().restore_fade_resources = ScreenFadeOnDeviceReset;
  display.hooks().init_keyboard_input = [&app, &keyboards] {
    if (InitGameKeyboardInput(app, *keyboards) == platform::kInputOk) return platform::D3D_OK;
    platform::LogError("the keyboard could not be set up");
    return platform::E_FAIL;
  };
  display.hooks().init_ime_context = [&ime_context] { static_cast<void>(InitImeContext(&ime_context)); };
  StartRenderCore(display);
  WireFontDeviceHooks(display);
  WireWordBoxDeviceHooks(display);
  ScreenshotTaker screenshots(options->screenshots);
  const DrawnFrames drawn_frames(options->draw_screenshots_only, screenshots);
  bool undrawn_picture_used = false;
  display.hooks().start_up = [&app, &drawn_frames] {
    platform::LogStartUpStep("the device and its off-screen target made");
    drawn_frames.BeforeStep(0, GetGameDevice());
    AttachRenderCoreToDevice(GetGameDevice());
    return app.StartUp();
  };

  app.services.after_frame_step = [&screenshots, &observer, &drawn_frames, &undrawn_picture_used,
                                   &slow_machine](std::uint64_t step) {
    if (step == 0) platform::LogStartUpStep("the first frame step done");
    if (slow_machine) slow_machine->AfterFrameStep();
    screenshots.AfterFrameStep(step, GetGameDevice());
    undrawn_picture_used = undrawn_picture_used || drawn_frames.UndrawnPictureUsed(GetGameDevice());
    drawn_frames.BeforeStep(step + 1, GetGameDevice());
    if (observer) observer(step);
  };

  int exit_code = kExitFailed;
  if (SetUpDisplay(app, display, *window)) {
    window->BringToFront();
    const int loop_exit = RunMessageLoop(app);
    // A stop for unusable data leaves the loop without the close path's shut-down.
    ShutdownApplication(app);
    screenshots.ReportMissed();
    exit_code = loop_exit == kExitDataError ? kExitDataError : 0;
    if (exit_code == 0 && !screenshots.all_written()) exit_code = kExitFailed;
    if (exit_code == 0 && undrawn_picture_used) exit_code = kExitFailed;
    if (exit_code == 0 && TellOfLostSave()) exit_code = kExitSaveFailed;
  }
  AttachRenderCoreToDevice(nullptr);
  StopRenderCore();
  return exit_code;
}

void SetMessageBoxProgram(std::string program) { MessageBoxProgram() = std::move(program); }

}  // namespace kwal
