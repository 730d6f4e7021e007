#include "game/shell/entry.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/display/resource_registry.h"
#include "app/input/keyboard_channels.h"
#include "app/input/text_input.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_returns.h"
#include "app/shell/window_texts.h"
#include "app/shell/xb_application.h"
#include "app/sound/sound_fixture.h"
#include "engine/frame_pacer.h"
#include "game/shell/system_utilities.h"
#include "game/shell/window_procedure.h"
#include "gamestate/game_record.h"
#include "platform/adx_kit_calls.h"
#include "platform/folders.h"
#include "platform/gfx/screenshot.h"
#include "platform/log.h"
#include "platform/text_encoding.h"
#include "support/game_run_scope.h"
#include "support/golden_image.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// "二重起動" in CP932.
constexpr const char kSecondInstanceText[] = "\x93\xf1\x8f\x64\x8b\x4e\x93\xae";

// Sets an environment variable for its lifetime, then puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (previous_) {
      ::setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

class EntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each run starts before the save-data check, as a new process does; a
    // run earlier in this process may have passed it.
    g_backup_done = false;
    ASSERT_TRUE(data_.Write("dstart.txt", kSecondInstanceText));
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_ += message; });
  }
  void TearDown() override {
    platform::SetLogSink({});
    // The archive kit outlives a run; the next run starts it afresh.
    testing::EndArchiveSystem();
  }

  // A headless run whose frames follow each other without waiting, drawing
  // only the frames it saves as screenshots, on the demo data unless another
  // data folder is given.
  int Run(std::vector<std::string> extra, const std::filesystem::path& data_dir = KWAL_TEST_DATA_DIR,
          const FrameStepObserver& observer = {}) {
    std::vector<std::string> arguments = {"--headless",         "--draw-screenshots-only", "--unpaced",
                                          "--data-dir",         data_dir.string(),         "--user-dir",
                                          user_.path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    return RunWith(std::move(arguments), observer);
  }
  // A run with exactly these arguments; `observer` sees the end of each
  // frame step.
  static int RunWith(std::vector<std::string> arguments, const FrameStepObserver& observer = {}) {
    arguments.insert(arguments.begin(), "kwal");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    return KwalMain(static_cast<int>(argv.size()), argv.data(), observer);
  }

  // First, so that it goes last: what the runs leave behind (their record,
  // their archive kit...) goes with the test.
  testing::GameRunScope run_;
  TempFolder data_;
  TempFolder user_;
  std::string log_;
};

TEST_F(EntryTest, HeadlessRunStepsItsFramesAndExitsZero) {
  EXPECT_EQ(Run({"--frames", "30"}), 0);
  // The instance lock is free again for the next run.
  EXPECT_TRUE(CreateSingleInstanceMutex(user_.path(), kSingleInstanceName).has_value());
}

// Start, a few frames and the shut-down, twice in one process: nothing of the
// first run (its device resources above all) may reach into the second.
TEST_F(EntryTest, TheGameRunsTwiceInOneProcess) {
  EXPECT_EQ(Run({"--frames", "30"}), 0);
  EXPECT_EQ(GetResourceRegistry().size(), 0u);
  EXPECT_EQ(Run({"--frames", "30"}), 0);
  EXPECT_EQ(GetResourceRegistry().size(), 0u);
}

// The start loads the last good save when the save file is damaged, and
// clears away what a save killed half-way left behind.
TEST_F(EntryTest, AStartAfterADamagedSaveAndAKilledOneLoadsTheBackup) {
  loadUserData(user_.path(), {});
  GetUserData().profiles[1].in_use = 1;
  ASSERT_TRUE(saveUserData());
  GetUserData().profiles[1].experience_points = 7;
  ASSERT_TRUE(saveUserData());
  const std::filesystem::path save = user_.path() / "USER.BIN";
  std::string damaged = *user_.Read("USER.BIN");
  damaged[1000] ^= 0x20;
  ASSERT_TRUE(user_.Write("USER.BIN", damaged));
  ASSERT_TRUE(user_.Write("USER.BIN.tmp", "half a save"));

  EXPECT_EQ(Run({"--frames", "30"}), 0);
  EXPECT_NE(log_.find("the backup"), std::string::npos) << log_;
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "USER.BIN.tmp"));
  EXPECT_EQ(GetUserData().profiles[1].in_use, 1);
  EXPECT_EQ(GetUserData().profiles[1].experience_points, 0u);
}

TEST_F(EntryTest, SecondInstanceShowsTheStartTextAndExitsMinusOne) {
  std::optional<platform::SingleInstanceLock> first =
      CreateSingleInstanceMutex(user_.path(), kSingleInstanceName);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(Run({"--frames", "30"}, data_.path()), -1);
  EXPECT_NE(log_.find(kSecondInstanceText), std::string::npos) << log_;
  // The first instance still holds its lock.
  EXPECT_FALSE(CreateSingleInstanceMutex(user_.path(), kSingleInstanceName).has_value());
}

// The start text is the data's, not the terminal's: its escape sequences and
// other control bytes reach standard error written out, never raw.
TEST_F(EntryTest, ASecondInstancePrintsTheStartTextWithoutItsControlBytes) {
  ASSERT_TRUE(
      data_.Write("dstart.txt", std::string("\x1b]0;owned\x07\x1b[2J") + kSecondInstanceText + "\r\n"));
  std::optional<platform::SingleInstanceLock> first =
      CreateSingleInstanceMutex(user_.path(), kSingleInstanceName);
  ASSERT_TRUE(first.has_value());
  platform::SetLogSink({});
  ::testing::internal::CaptureStderr();
  const int status = Run({"--frames", "30"}, data_.path());
  const std::string printed = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, -1);
  EXPECT_EQ(printed.find('\x1b'), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\x07'), std::string::npos) << printed;
  EXPECT_EQ(printed.find('\r'), std::string::npos) << printed;
  EXPECT_NE(printed.find("\\x1b]0;owned\\x07\\x1b[2J" + platform::Cp932ToUtf8(kSecondInstanceText) + "\n"),
            std::string::npos)
      << printed;
}

// The second game leaves the per-user folder to the first: it neither reads
// the save (which clears away a half-written one) nor writes the settings.
TEST_F(EntryTest, ASecondInstanceTouchesNothingOfTheUserFolder) {
  std::optional<platform::SingleInstanceLock> first =
      CreateSingleInstanceMutex(user_.path(), kSingleInstanceName);
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(user_.Write("USER.BIN.tmp", "the first game's save in progress"));
  EXPECT_EQ(Run({"--frames", "30"}, data_.path()), -1);
  EXPECT_TRUE(std::filesystem::exists(user_.path() / "USER.BIN.tmp"));
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "USER.BIN"));
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "kwal.ini"));
}

TEST_F(EntryTest, CreatesAMissingUserFolder) {
  TempFolder parent;
  const std::filesystem::path user = parent.path() / "RIMA" / "KWAL体験版";
  std::vector<std::string> arguments = {"kwal",       "--headless",       "--frames",   "1",
                                        "--data-dir", KWAL_TEST_DATA_DIR, "--user-dir", user.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  EXPECT_EQ(KwalMain(static_cast<int>(argv.size()), argv.data()), 0);
  EXPECT_TRUE(std::filesystem::is_directory(user));
}

TEST_F(EntryTest, UnknownOptionExitsWithUsageStatus) { EXPECT_EQ(Run({"--bogus"}), 2); }

TEST_F(EntryTest, AHeadlessRunWalksTheScenesFromTheBootLoader) {
  EXPECT_EQ(Run({"--frames", "600"}), 0);
  // Each scene change writes its "scene N (role)" line once. The two logo
  // screens take 13 seconds.
  const std::regex scene_line("scene ([0-9]+) \\(");
  std::vector<int> scenes;
  for (std::sregex_iterator it(log_.begin(), log_.end(), scene_line), end; it != end; ++it) {
    scenes.push_back(std::stoi((*it)[1].str()));
  }
  EXPECT_EQ(scenes, (std::vector<int>{0, 3})) << log_;
  EXPECT_EQ(log_.find("KZ_ERROR"), std::string::npos) << log_;
  // Changing scenes saved the fresh installation's record.
  EXPECT_TRUE(std::filesystem::exists(user_.path() / "USER.BIN"));
}

TEST_F(EntryTest, BootingIntoTheTitleAndStartingPlaysWithoutSoundErrors) {
  std::vector<std::string> problems;
  platform::SetLogSink([this, &problems](platform::LogLevel level, std::string_view message) {
    log_ += message;
    log_ += '\n';
    if (level >= platform::LogLevel::kWarning) problems.emplace_back(message);
  });
  EXPECT_EQ(Run({"--frames", "279", "--replay",
                 std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/skip_logos.replay"}),
            0);
  EXPECT_NE(log_.find("scene 5 (title)"), std::string::npos) << log_;
  // The start press plays its sound and leaves for the backup check.
  EXPECT_NE(log_.find("scene 1 (save-data check)"), std::string::npos) << log_;
  EXPECT_TRUE(problems.empty()) << problems.front();
}

// The boot cannot go on without its data: the run ends with the loader's
// message and a status of its own instead of a blank screen.
TEST_F(EntryTest, AMissingSpriteArchiveStopsTheProgramWithItsMessage) {
  TempFolder data;
  std::filesystem::copy(KWAL_TEST_DATA_DIR, data.path(), std::filesystem::copy_options::recursive);
  std::filesystem::remove(data.path() / "FS" / "SPR.AFS");
  EXPECT_EQ(Run({"--frames", "100"}, data.path()), 3);
  EXPECT_NE(log_.find("KZ_ERROR: cannot load the archive \"FS\\SPR.AFS\""), std::string::npos) << log_;
  EXPECT_EQ(log_.find("scene 3 ("), std::string::npos) << log_;
}

// Damaged data read after the first frames is never a silent success: the
// archives, the event script and the pause archive stop the program with a
// message naming the file.
TEST_F(EntryTest, DamagedDataIsNamed) {
  struct Case {
    const char* file;
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"FS/VOICE.AFS", 3, "KZ_ERROR: cannot load the archive \"FS\\VOICE.AFS\""},
      {"FS/EVTBL.BIN", 3, "KZ_ERROR: the event script \".\\FS\\EVTBL.BIN\" is damaged"},
      {"fs2/spr_pauseextras.zip", 3,
       "fs2/spr_pauseextras.zip\" cannot be used: its members \"resetframe.dds\""},
  };
  for (const Case& c : cases) {
    log_.clear();
    TempFolder data;
    std::filesystem::copy(KWAL_TEST_DATA_DIR, data.path(), std::filesystem::copy_options::recursive);
    std::string garbage(3000, '\0');
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<char>(i * 131 + 7);
    ASSERT_TRUE(data.Write(c.file, garbage));
    EXPECT_EQ(Run({"--frames", "120"}, data.path()), c.status) << c.file;
    EXPECT_NE(log_.find(c.message), std::string::npos) << c.file << "\n" << log_;
    testing::EndArchiveSystem();
  }
}

// The quit dialog as a player answers it: opened by Alt+F4's message, "no"
// (where the cursor starts) resumes the game, Up then Enter on "yes" closes
// the window before the run's last frame.
TEST_F(EntryTest, TheQuitDialogAnswersTheKeyboard) {
  ASSERT_TRUE(user_.Write("answer.replay",
                          "kwal-replay 1\n"
                          "40 0 0x1C down\n41 0 0x1C up\n"                                   // Enter on "no"
                          "70 0 0xC8 down\n71 0 0xC8 up\n74 0 0x1C down\n75 0 0x1C up\n"));  // Up, Enter
  int frames = 0;
  std::vector<std::uint32_t> open_frames;
  const FrameStepObserver observer = [&](std::uint64_t) {
    ++frames;
    CXBApplication* app = GetApplication();
    if (app == nullptr) return;
    // Frames of this run (the game-wide frame count goes on across runs in
    // one process).
    const auto frame = static_cast<std::uint32_t>(frames);
    if (frame == 30 || frame == 60) {
      WindowProcedure(*app, {platform::MessageKind::kSysKeyDown, platform::kVirtualKeyF4});
    }
    if (app->quit_dialog_request != 0) open_frames.push_back(frame);
  };
  const int status = Run({"--frames", "300", "--replay", (user_.path() / "answer.replay").string()},
                         KWAL_TEST_DATA_DIR, observer);
  EXPECT_EQ(status, 0);
  const auto was_open = [&](std::uint32_t frame) {
    return std::find(open_frames.begin(), open_frames.end(), frame) != open_frames.end();
  };
  EXPECT_TRUE(was_open(30));
  EXPECT_FALSE(was_open(50)) << "\"no\" did not close the dialog";
  EXPECT_TRUE(was_open(60));
  EXPECT_LT(frames, 100) << "\"yes\" did not close the window";
}

TEST_F(EntryTest, AReplayedKeyReachesTheTypedCharacters) {
  std::string typed;
  // Read at the end of each frame step, after the keyboards were polled.
  const FrameStepObserver observer = [&typed](std::uint64_t) {
    for (std::uint8_t c = NextTypedChar(0); c != 0; c = NextTypedChar(0))
      typed.push_back(static_cast<char>(c));
  };
  const int result =
      Run({"--frames", "20", "--replay", std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/type_a.replay"},
          KWAL_TEST_DATA_DIR, observer);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(typed, "a");
  EXPECT_NE(log_.find("typed on channel 0: a"), std::string::npos) << log_;
}

// Text typed into the window reaches the text input through the window
// procedure once a text field has opened the input method.
TEST_F(EntryTest, TextTypedIntoTheWindowReachesTheTextInput) {
  int frame = 0;
  std::string typed;
  const FrameStepObserver observer = [&](std::uint64_t) {
    ++frame;
    if (frame == 5) {
      OpenIme();
      ASSERT_TRUE(SetImeMode(kInputModeHalfAlphanumeric));
      SDL_Event event{};
      event.type = SDL_TEXTINPUT;
      SDL_strlcpy(event.text.text, "ab", sizeof(event.text.text));
      ASSERT_EQ(SDL_PushEvent(&event), 1);
    } else if (frame == 7 && GetTypedText() != nullptr) {
      typed = GetTypedText();
    }
  };
  const int result = Run({"--frames", "10"}, KWAL_TEST_DATA_DIR, observer);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(typed, "ab");
  EXPECT_FALSE(IsImeOpen()) << "the clean-up let go of the context";
}

TEST_F(EntryTest, ScreenshotsAreTakenAfterTheirFrames) {
  // A saved record that runs at 640 x 480 (the first resolution setting).
  loadUserData(user_.path(), {});
  GetUserData().options.display[0] = 0;
  MirrorDisplayOptions(GetUserData());
  ASSERT_TRUE(saveUserData());

  const std::filesystem::path first = user_.path() / "first.png";
  const std::filesystem::path last = user_.path() / "last.png";
  EXPECT_EQ(
      Run({"--frames", "60", "--screenshot", "59:" + last.string(), "--screenshot", "0:" + first.string()}),
      0);
  for (const std::filesystem::path& file : {first, last}) {
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng(file.string(), &image)) << file;
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    // Cleared to the scene's colour every drawn frame.
    EXPECT_EQ(image.At(0, 0), 0xFF000000u);
    EXPECT_EQ(image.At(639, 479), 0xFF000000u);
  }
}

// A headless run draws at the resolution of the saved settings, in a window
// or full screen, as a run with a window does.
TEST_F(EntryTest, HeadlessRunsDrawAtTheSavedResolution) {
  struct Case {
    int resolution;
    int windowed;
    uint32_t width;
    uint32_t height;
  };
  const Case cases[] = {{2, 1, 1024, 768}, {4, 0, 1280, 1024}, {1, 1, 800, 600}};
  for (const Case& c : cases) {
    loadUserData(user_.path(), {});
    GetUserData().options.display[0] = static_cast<std::uint8_t>(c.resolution);
    GetUserData().options.display[1] = static_cast<std::uint8_t>(c.windowed);
    MirrorDisplayOptions(GetUserData());
    ASSERT_TRUE(saveUserData());
    const std::filesystem::path shot = user_.path() / "shot.png";
    EXPECT_EQ(Run({"--frames", "2", "--screenshot", "1:" + shot.string()}), 0);
    platform::RgbaImage image;
    ASSERT_TRUE(platform::ReadPng(shot.string(), &image)) << c.resolution;
    EXPECT_EQ(image.width, c.width) << c.resolution;
    EXPECT_EQ(image.height, c.height) << c.resolution;
  }
}

// A run asked for a picture it does not make has failed: a frame past the
// last step is refused before anything runs, a file that cannot be written
// ends the run with status 1.
// Runs that must repeat exactly read their archives so that loads end at the
// first poll and keep the load queue out of the pacer's waiting time; other
// runs read in the background as the game does.
TEST_F(EntryTest, DeterministicRunsSettleTheirReadsAndKeepLoadsOutOfTheWaits) {
  struct Case {
    std::vector<std::string> arguments;
    bool deterministic;
  };
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/game/fixtures/type_a.replay";
  const std::string data = KWAL_TEST_DATA_DIR;
  const std::string user = user_.path().string();
  const Case cases[] = {
      {{"--headless", "--unpaced", "--frames", "5", "--data-dir", data, "--user-dir", user}, true},
      {{"--headless", "--frames", "5", "--replay", replay, "--data-dir", data, "--user-dir", user}, true},
      {{"--headless", "--frames", "5", "--data-dir", data, "--user-dir", user}, false},
  };
  for (const Case& c : cases) {
    int frames_seen = 0;
    const FrameStepObserver observer = [&](std::uint64_t) {
      if (platform::GetAdxKit() == nullptr) return;
      ++frames_seen;
      EXPECT_EQ(platform::GetAdxKit()->file_system().settles_when_polled(), c.deterministic);
      EXPECT_EQ(GetFramePacer().load_steps_while_waiting(), !c.deterministic);
    };
    EXPECT_EQ(RunWith(c.arguments, observer), 0);
    EXPECT_GT(frames_seen, 0);
    testing::EndArchiveSystem();
  }
}

// The attract scene plays the title movie full screen and goes on to the
// title when it has ended; the picture a third of the way in is the golden.
// The boot before it takes as long as its loads, so a first run finds the
// frame step at which the movie starts.
TEST_F(EntryTest, TheTitleMoviePlaysHeadlessToItsGoldenPicture) {
  loadUserData(user_.path(), {});
  GetUserData().options.display[0] = 0;  // 640 x 480
  MirrorDisplayOptions(GetUserData());
  ASSERT_TRUE(saveUserData());

  // The frame step of the attract scene's first frame in a run.
  const auto attract_start = [this](std::vector<std::string> arguments) -> std::optional<std::uint32_t> {
    std::optional<std::uint32_t> start;
    platform::SetLogSink([this, &start](platform::LogLevel, std::string_view message) {
      log_ += message;
      log_ += '\n';
      // A run counts its frames from 0.
      if (!start && message.find("scene 4 (attract)") != std::string_view::npos) start = GlobalFrameCount;
    });
    EXPECT_EQ(Run(std::move(arguments)), 0);
    testing::EndArchiveSystem();
    return start;
  };
  const std::optional<std::uint32_t> start = attract_start({"--frames", "300", "--scene", "4"});
  ASSERT_TRUE(start.has_value()) << log_;

  // The movie lasts five seconds (300 frames at 60 a second).
  const std::filesystem::path shot = user_.path() / "title_movie.png";
  log_.clear();
  EXPECT_EQ(attract_start({"--frames", std::to_string(*start + 360), "--scene", "4", "--screenshot",
                           std::to_string(*start + 102) + ":" + shot.string()}),
            start);
  const std::size_t attract = log_.find("scene 4 (attract)");
  EXPECT_NE(log_.find("scene 5 (title)", attract), std::string::npos) << "the movie ended\n" << log_;
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "title_movie_headless", 8, 100);
}

// The demo's first stage as a player meets it: its first enemy's word box,
// a subtitle line and the head-up display (score, gauge, combo, the side's
// frame and life icons, the item keys); the sprite banks behind the large
// font bank are loaded by then.
TEST_F(EntryTest, TheFirstStageShowsItsWordBoxSubtitleAndHud) {
  const std::filesystem::path shot = user_.path() / "first_stage.png";
  EXPECT_EQ(Run({"--frames", "201", "--stage", "1", "--screenshot", "200:" + shot.string()}), 0);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "first_stage_with_its_hud", 8, 100);
}

// The demo's zombie stage: the enemy factory makes each kind from its
// placement record, so the plain zombie and the stout fat zombie with the
// drum it took up (a word of its own) walk up in their own builds and
// colours, past the breakable props of the yard, while the long-armed
// zombie, its motion stopped by its script, stands stiff in its default
// pose.
TEST_F(EntryTest, TheZombieStageShowsThreeZombieKinds) {
  const std::filesystem::path shot = user_.path() / "zombie_stage.png";
  EXPECT_EQ(Run({"--frames", "201", "--stage", "8", "--screenshot", "200:" + shot.string()}), 0);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "zombie_stage_kinds", 8, 100);
}

// The demo's flock stage: the lizard-like runners walk their way into their
// flock, each under its word, while the condors fly out from their perches
// far behind them.
TEST_F(EntryTest, TheFlockStageShowsTheFlockAndItsWords) {
  const std::filesystem::path shot = user_.path() / "flock_stage.png";
  EXPECT_EQ(Run({"--frames", "381", "--stage", "83", "--screenshot", "380:" + shot.string()}), 0);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(shot.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "flock_stage_words", 8, 100);
}

// The demo's first boss stage: the boss runs in under its open word box,
// its two chains swinging beside it; then, its word typed, it is knocked
// down (its cap flies off the head).
TEST_F(EntryTest, TheBossStageShowsTheBossUnderItsWordBoxThenKnockedDown) {
  const std::filesystem::path standing = user_.path() / "boss_standing.png";
  const std::filesystem::path down = user_.path() / "boss_down.png";
  const std::string replay = std::string(KWAL_TEST_SOURCE_DIR) + "/boss/fixtures/type_boss1.replay";
  EXPECT_EQ(Run({"--frames", "631", "--stage", "10", "--replay", replay, "--screenshot",
                 "512:" + standing.string(), "--screenshot", "630:" + down.string()}),
            0);
  platform::RgbaImage image;
  ASSERT_TRUE(platform::ReadPng(standing.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "boss1_under_its_word_box", 8, 100);
  ASSERT_TRUE(platform::ReadPng(down.string(), &image));
  testing::ExpectMatchesGolden(image, "game", "boss1_knocked_down", 8, 100);
}

TEST_F(EntryTest, AnUnknownSceneAfterTheBootIsAUsageError) {
  EXPECT_EQ(Run({"--frames", "5", "--scene", "7"}), 2);   // an empty scene number
  EXPECT_EQ(Run({"--frames", "5", "--scene", "34"}), 2);  // no such number
}

// A stage or event scene the demo's event script has nothing for would play
// a black screen for ever: it is refused before the game starts, with the
// numbers that can be played, and the per-user folder is left alone.
TEST_F(EntryTest, AStageTheDataCannotPlayIsRefusedWithThePlayableNumbers) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"--stage", "11"},
       "kwal: --stage 11: the game data has no stage 11 to play; --stage takes 0-10, 12, 14, 18-37, 42, 46, "
       "47, "
       "53-62, 70, 73-87\n"},
      {{"--stage", "72"}, "the game data has no stage 72 to play"},
      {{"--stage", "0", "--event-scene", "9"},
       "kwal: --event-scene 9: stage 0 has no event scene 9 to start at; for stage 0 --event-scene takes "
       "0\n"},
      {{"--stage", "47", "--event-scene", "0"}, "for stage 47 --event-scene takes 1\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"--frames", "5"});
    ::testing::internal::CaptureStderr();
    const int status = Run(arguments);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << c.message;
    EXPECT_NE(printed.find(c.message), std::string::npos) << printed;
    EXPECT_TRUE(std::filesystem::is_empty(user_.path())) << c.message;
  }
}

// The second part of a mission has no event scene 0: started without an
// event scene it begins where its play does.
TEST_F(EntryTest, AStageWhosePlayBeginsLaterStartsThere) {
  platform::SetLogLevel(platform::LogLevel::kDebug);
  EXPECT_EQ(Run({"--stage", "47", "--frames", "120"}), 0) << log_;
  platform::SetLogLevel(platform::LogLevel::kInfo);
  EXPECT_NE(log_.find("event script: stage 47, event scene 1, variant 1"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("KZ_ERROR"), std::string::npos) << log_;
}

TEST_F(EntryTest, AScreenshotThatIsNotWrittenFailsTheRun) {
  const std::filesystem::path late = user_.path() / "late.png";
  EXPECT_EQ(Run({"--frames", "5", "--screenshot", "5:" + late.string()}), 2);
  EXPECT_FALSE(std::filesystem::exists(late));
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "USER.BIN"));

  const std::filesystem::path unwritable = user_.path() / "no such folder" / "shot.png";
  const std::filesystem::path written = user_.path() / "written.png";
  EXPECT_EQ(Run({"--frames", "5", "--screenshot", "2:" + unwritable.string(), "--screenshot",
                 "3:" + written.string()}),
            1);
  EXPECT_TRUE(std::filesystem::exists(written));
  EXPECT_NE(log_.find("cannot write"), std::string::npos) << log_;
}

TEST_F(EntryTest, HelpPrintsTheUsageAndExitsZero) {
  ::testing::internal::CaptureStdout();
  const int status = Run({"--help"});
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(status, 0);
  EXPECT_NE(printed.find("usage: kwal"), std::string::npos) << printed;
  EXPECT_NE(printed.find("--screenshot"), std::string::npos) << printed;
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "USER.BIN"));
}

// The folders a new user gets wrong: each is named in the message (shown in
// a box; headless, the box is written to the log after the window title)
// and stops the start with its status before anything is written.
TEST_F(EntryTest, AMissingDataFolderIsNamedInTheMessageBox) {
  const std::filesystem::path missing = data_.path() / "no data here";
  EXPECT_EQ(Run({"--frames", "5"}, missing), 3);
  const std::string box = std::string(kWindowTitle) + ": KZ_ERROR: the data folder " + missing.string();
  EXPECT_NE(log_.find(box), std::string::npos) << log_;
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "USER.BIN"));
}

TEST_F(EntryTest, AUserFolderOnTheCommandLineThatCannotBeMadeStopsTheStart) {
  // Earlier runs must not have left files where the fallback would write.
  const std::filesystem::path executable_folder = platform::GetExecutableFolder();
  std::filesystem::remove(executable_folder / "USER.BIN");
  std::filesystem::remove(executable_folder / (std::string(kSingleInstanceName) + ".lock"));
  ASSERT_TRUE(user_.Write("a file", "not a folder"));
  const std::filesystem::path impossible = user_.path() / "a file" / "user";
  std::vector<std::string> arguments = {
      "kwal",       "--headless",       "--unpaced",  "--frames",         "30",
      "--data-dir", KWAL_TEST_DATA_DIR, "--user-dir", impossible.string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  EXPECT_EQ(KwalMain(static_cast<int>(argv.size()), argv.data()), 1);
  const std::string box = std::string(kWindowTitle) + ": KZ_ERROR: the user folder " + impossible.string();
  EXPECT_NE(log_.find(box), std::string::npos) << log_;
  EXPECT_FALSE(std::filesystem::exists(executable_folder / "USER.BIN"));
  EXPECT_FALSE(std::filesystem::exists(executable_folder / (std::string(kSingleInstanceName) + ".lock")));
}

TEST_F(EntryTest, AUserFolderThatCannotBeWrittenIsNotTakenForASecondInstance) {
  // A lock name taken by a folder cannot be opened for writing, as in a
  // read-only folder (and also for root, whom permissions do not stop).
  std::filesystem::create_directory(user_.path() / (std::string(kSingleInstanceName) + ".lock"));
  EXPECT_EQ(Run({"--frames", "30"}, data_.path()), 1);
  const std::string box = std::string(kWindowTitle) + ": KZ_ERROR: the user folder " + user_.path().string() +
                          " cannot be written";
  EXPECT_NE(log_.find(box), std::string::npos) << log_;
  EXPECT_EQ(log_.find(kSecondInstanceText), std::string::npos) << log_;
}

// Runs that need a window say so when SDL finds no display (it then offers
// its off-screen driver, which the environment variable forces here).
TEST_F(EntryTest, WithoutADisplayTheStartSaysSo) {
  ScopedEnvironment video("SDL_VIDEODRIVER", "offscreen");
  std::vector<std::string> arguments = {
      "kwal", "--frames", "5", "--data-dir", KWAL_TEST_DATA_DIR, "--user-dir", user_.path().string()};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  EXPECT_EQ(KwalMain(static_cast<int>(argv.size()), argv.data()), 1);
  EXPECT_NE(log_.find("no display could be opened"), std::string::npos) << log_;
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "USER.BIN"));
}

// A paced headless run plays on the dummy driver; an unpaced one opens no
// output at all: its sound is mixed by its frames, so that it repeats.
TEST_F(EntryTest, HeadlessRunsUseTheDummyAudioDriverWhateverTheEnvironmentSays) {
  ScopedEnvironment audio("SDL_AUDIODRIVER", "no-such-driver");
  EXPECT_EQ(RunWith({"--headless", "--data-dir", KWAL_TEST_DATA_DIR, "--user-dir", user_.path().string(),
                     "--frames", "5"}),
            0);
  EXPECT_NE(log_.find("sound output: dummy"), std::string::npos) << log_;
  log_.clear();
  EXPECT_EQ(Run({"--frames", "5"}), 0);
  EXPECT_NE(log_.find("sound output: none, 22050 Hz mixed by the game's frames"), std::string::npos) << log_;
  EXPECT_EQ(log_.find("sound output: dummy"), std::string::npos) << log_;
}

TEST_F(EntryTest, AnUnusableReplayFileExitsWithUsageStatus) {
  ASSERT_TRUE(user_.Write("bad.replay", "kwal-replay 1\n3 0 0x1E sideways\n"));
  EXPECT_EQ(Run({"--frames", "5", "--replay", (user_.path() / "bad.replay").string()}), 2);
  EXPECT_EQ(Run({"--frames", "5", "--replay", (user_.path() / "missing.replay").string()}), 2);
  EXPECT_FALSE(std::filesystem::exists(user_.path() / "USER.BIN"));
}

}  // namespace
}  // namespace kwal
