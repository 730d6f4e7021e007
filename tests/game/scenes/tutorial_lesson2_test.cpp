// Lessons 2 and 3 of the touch-typing tutorial in the whole program, headless
// and unpaced on replayed keys, for a profile that has gone through lesson 1:
// sub-lesson 2-1's first drill answered slowly fails and comes round again;
// a picture of the drilled key with its time gauge and hints; the first
// drill answered fast and its worst keys; the whole of sub-lesson 2-1
// passed and saved; lesson 3's practice played in stage 70 and back,
// recorded in the save file.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/sound/sound_manager.h"
#include "app/sound/sound_streams.h"
#include "gamestate/game_record.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/progress_flags.h"
#include "gamestate/pulse_values.h"
#include "gamestate/start_switches.h"
#include "modes/tutorial/lesson2_child.h"
#include "modes/tutorial/lesson2_tables.h"
#include "modes/tutorial/lesson_input.h"
#include "platform/input/sdl_dik_map.h"
#include "platform/log.h"
#include "support/busy_machine.h"
#include "support/whole_program_run.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_commands.h"

namespace kwal {
namespace {

class TutorialLesson2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogLevel(platform::LogLevel::kDebug);
    ClearGameVars();
    ResetPulseValues();
    // A saved guest record that has gone through lesson 1.
    ASSERT_FALSE(loadUserData(user_folder(), StartSwitches{}));
    SelectGuestDefaults();
    for (int sub = 0; sub < 4; ++sub) SetLessonFlag(0, sub);
    ASSERT_TRUE(saveUserData());
  }
  int Run(const std::string& replay, int frames, const std::vector<std::pair<int, std::string>>& shots,
          const FrameStepObserver& observer = {}) {
    std::vector<std::string> arguments = {"--frames", std::to_string(frames), "--scene", "30"};
    // Without a replay the keys come through the window's keyboard.
    if (!replay.empty()) {
      arguments.push_back("--replay");
      arguments.push_back(testing::TestFixture("game/fixtures/" + replay));
    }
    for (const auto& [frame, name] : shots) {
      arguments.push_back("--screenshot");
      arguments.push_back(program_.Shot(frame, name));
    }
    return program_.Run(arguments, observer);
  }
  void ExpectShot(const std::string& name) { program_.ExpectShot(name, 8, 300); }
  bool Logged(const std::string& line) const { return program_.Logged(line); }
  const std::string& log() const { return program_.log(); }
  const std::filesystem::path& user_folder() const { return program_.user().path(); }

  testing::WholeProgramRun program_;
};

TEST_F(TutorialLesson2Test, ASlowKeyFailsTheDrillWhichComesRoundAgain) {
  ASSERT_EQ(Run("tutorial_lesson2_slow.replay", 6500, {{1700, "tutorial_lesson2_gauge"}}), 0);
  EXPECT_TRUE(Logged("tutorial: exercise retried from page 7")) << log();
  EXPECT_FALSE(Logged("tutorial: sub-lesson 2-1 passed"));
  ExpectShot("tutorial_lesson2_gauge");
}

// The enemy practice plays in the tutorial's own scene: its enemies come
// with word boxes on screen, and typing their words takes them down.
TEST_F(TutorialLesson2Test, ThePracticeEnemiesShowWordBoxesThatTypingTakesDown) {
  SetLessonFlag(1, 0);
  SetLessonFlag(1, 1);
  ASSERT_TRUE(saveUserData());
  ASSERT_EQ(Run("tutorial_lesson2_3_practice.replay", 1800, {}), 0);
  EXPECT_TRUE(Logged("tutorial: sub-lesson 2-3 starts")) << log();
  EXPECT_TRUE(Logged("tutorial: practice enemy 4 of 50"));
  EXPECT_TRUE(Logged("tutorial: practice word of key 0x"));
}

// Lesson 3 sets up a practice of ten enemies (the default choices) and
// starts it in stage 70; their words are typed as they come, the mode ends
// the stage, and the tutorial opens lesson 3 again at its return page, which
// records the lesson. Escape twice leaves for the mode select, and the bit is
// in the save file.
TEST_F(TutorialLesson2Test, LessonThreesPracticeRunsInItsStageAndComesBackToRecordTheLesson) {
  for (int sub = 0; sub < 3; ++sub) SetLessonFlag(1, sub);
  ASSERT_TRUE(saveUserData());
  ASSERT_EQ(Run("tutorial_lesson3_practice.replay", 2300, {{900, "tutorial_lesson3_settings"}}), 0);
  constexpr const char* kRoundTrip[] = {
      "tutorial: free practice of 10 enemies",
      "event script: stage 70, event scene 0",
      "enemy 9 (kind 7) typed down by side 0",
      "tutorial mode: stage 70 ends",
      "scene 30 (touch-typing tutorial)",
      "tutorial: lesson 3 recorded as done",
      "scene 26 (",
  };
  EXPECT_TRUE(program_.LoggedInOrder(kRoundTrip));
  EXPECT_FALSE(Logged("word box 10 registered"));
  // The settings on their start row: each row's caption on a plain bar, the
  // key hints under the last row.
  ExpectShot("tutorial_lesson3_settings");

  ASSERT_TRUE(loadUserData(user_folder(), StartSwitches{}));
  SelectGuestDefaults();
  EXPECT_TRUE(GetLessonFlag(2, 0));
}

// The player's fingers on the drills: the key a drill asks for is pressed a
// few frames after it was asked (with SHIFT held when it is a shifted key),
// on top of what the game's keyboard reports. Keys take a little longer in
// rounds of four, and every eighth takes well over a second, so that the
// keys' worst times and grades differ.
class DrillFingers {
 public:
  // Steady: the pace above, and Return only once, on the first speed
  // result. Brisk: Return every other frame on every page that is not a
  // drill, so that texts, voices and results are passed as soon as they
  // allow it; the drills' keys are left to the keyboard.
  enum class Pace { kSteady, kBrisk };
  explicit DrillFingers(Pace pace = Pace::kSteady) : pace_(pace) {
    answer_ = -1;
    shift_ = false;
    game_ = GetLessonDevices();
    devices_ = game_;
    devices_.key_pressed = &Pressed;
    devices_.key_held = &Held;
    // The voices are timed on the run's frames, the same in every run. The
    // brisk pace's frames (its picture of the menu) were laid out with each
    // voice counted as over at once, which passes the pages sooner.
    if (pace_ == Pace::kBrisk) devices_.voice_busy = &NoVoice;
    SetLessonDevices(&devices_);
  }
  ~DrillFingers() {
    SetLessonDevices(nullptr);
    answer_ = -1;
    shift_ = false;
  }
  DrillFingers(const DrillFingers&) = delete;
  DrillFingers& operator=(const DrillFingers&) = delete;

  // After each frame: the answer for the next one. Return, once, on the
  // speed result when its voice is over.
  void Step() {
    answer_ = -1;
    shift_ = false;
    lesson2ChildTask* lesson = GetRunningLesson2Child();
    const bool drilling =
        lesson != nullptr && (lesson->GetPage() == kFirstDrillPage || lesson->GetPage() == kSecondDrillPage);
    if (pace_ == Pace::kBrisk && lesson != nullptr && !drilling) {
      waited_ = 0;
      if (++returns_ % 2 == 0) answer_ = kEnterKey;
      return;
    }
    if (lesson != nullptr && lesson->GetPage() == kSpeedResultPage && lesson->SubStep() == 3 && !returned_) {
      answer_ = kEnterKey;
      returned_ = true;
      return;
    }
    // Sub-step 4 of a drill page: a key is asked and the gauge runs.
    const bool asked = drilling && lesson->SubStep() == 4;
    if (!asked) {
      waited_ = 0;
      return;
    }
    if (pace_ == Pace::kBrisk) return;
    const int delay = lesson->count % 8 == 7 ? kSlowDelay : 2 + 3 * (lesson->count % 4);
    if (++waited_ < delay) return;
    answer_ = lesson->key;
    shift_ = lesson->shift_mark >= 0;
    waited_ = 0;
  }

 private:
  static bool Pressed(std::int32_t code) { return code == answer_ || game_.key_pressed(code); }
  static bool Held(std::int32_t code) { return (shift_ && code == 0x2A) || game_.key_held(code); }
  static bool NoVoice() { return false; }

  static inline LessonDevices game_{};
  static inline std::int32_t answer_ = -1;
  static inline bool shift_ = false;
  // Sub-lesson 2-1's pages.
  static constexpr std::int32_t kFirstDrillPage = 7;
  static constexpr std::int32_t kSpeedResultPage = 8;
  static constexpr std::int32_t kSecondDrillPage = 16;
  static constexpr int kSlowDelay = 80;

  Pace pace_;
  LessonDevices devices_{};
  int waited_ = 0;
  int returns_ = 0;
  bool returned_ = false;
};

// The first drill of sub-lesson 2-1 typed fast: its speed result, then its
// worst keys, the slowest first, each with its grade.
TEST_F(TutorialLesson2Test, AFastFirstDrillShowsItsWorstKeysSlowestFirst) {
  constexpr int kShot = 3399;
  DrillFingers fingers;
  std::uint64_t worst_keys_from = 0;
  ASSERT_EQ(Run("tutorial_lesson2_first_drill.replay", kShot + 1, {{kShot, "tutorial_lesson2_worst_keys"}},
                [&](std::uint64_t step) {
                  fingers.Step();
                  const lesson2ChildTask* lesson = GetRunningLesson2Child();
                  if (worst_keys_from == 0 && lesson != nullptr && lesson->GetPage() == 9)
                    worst_keys_from = step;
                }),
            0);
  // The picture is of the worst-keys page, well after it has opened.
  ASSERT_NE(worst_keys_from, 0u) << log();
  EXPECT_LT(worst_keys_from + 100, static_cast<std::uint64_t>(kShot));
  EXPECT_TRUE(Logged("tutorial: drill on page 7 done with 39 keys")) << log();
  EXPECT_FALSE(Logged("tutorial: exercise retried"));
  ExpectShot("tutorial_lesson2_worst_keys");
}

// Keys pressed on the window's keyboard, the road a player's keys take:
// each one goes down at its frame (SHIFT first when it is shifted) and up on
// the next, and reaches the game on its next keyboard read.
class WindowKeys {
 public:
  void Press(std::uint64_t step, SDL_Scancode key, bool shifted = false) {
    pending_.push_back({step, key, shifted});
  }
  // A key by its game key code.
  void PressCode(std::uint64_t step, std::int32_t code, bool shifted) {
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
      if (platform::SdlScancodeToDik(static_cast<SDL_Scancode>(scancode)) != code) continue;
      Press(step, static_cast<SDL_Scancode>(scancode), shifted);
      return;
    }
    ADD_FAILURE() << "no key position for key code " << code;
  }
  // After frame `step`: the keys due go down, the ones pressed a frame ago
  // come up.
  void Step(std::uint64_t step) {
    for (SDL_Scancode key : down_) Send(SDL_KEYUP, key);
    down_.clear();
    for (auto at = pending_.begin(); at != pending_.end();) {
      if (at->step > step) {
        ++at;
        continue;
      }
      if (at->shifted) Down(SDL_SCANCODE_LSHIFT);
      Down(at->key);
      at = pending_.erase(at);
    }
  }

 private:
  struct Pending {
    std::uint64_t step;
    SDL_Scancode key;
    bool shifted;
  };
  void Down(SDL_Scancode key) {
    Send(SDL_KEYDOWN, key);
    down_.push_back(key);
  }
  static void Send(Uint32 type, SDL_Scancode key) {
    SDL_Event event{};
    event.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = key;
    SDL_PushEvent(&event);
  }
  std::vector<Pending> pending_;
  std::vector<SDL_Scancode> down_;
};

// Sub-lesson 2-1 from its start to its end, on the keys of the window's
// keyboard (Return on the lesson's pages from the drill fingers): both
// drills answered briskly, the
// practice's thirty enemies typed down through their word boxes as they come
// up, the lesson recorded. The lesson-2 menu then opens the second
// sub-lesson, and leaving the tutorial (Escape twice) saves the lesson.
TEST_F(TutorialLesson2Test, TheFirstSubLessonPassedIsSavedAndOpensTheSecond) {
  constexpr int kFrames = 4300;
  constexpr int kMenuShot = 4100;
  DrillFingers fingers(DrillFingers::Pace::kBrisk);
  WindowKeys keys;
  // Lesson 2 on the lesson select, then its first sub-lesson.
  keys.Press(380, SDL_SCANCODE_RIGHT);
  keys.Press(420, SDL_SCANCODE_RETURN);
  keys.Press(800, SDL_SCANCODE_RETURN);
  std::vector<const SingleWordBoxClass*> shown;
  bool started = false;
  std::int32_t answered = -1;
  std::uint64_t ended_at = 0;
  ASSERT_EQ(Run("", kFrames, {{kMenuShot, "tutorial_lesson2_second_opened"}},
                [&](std::uint64_t step) {
                  fingers.Step();
                  lesson2ChildTask* lesson = GetRunningLesson2Child();
                  const bool running = lesson != nullptr;
                  // A drilled key is pressed two to four frames after it is
                  // asked.
                  const bool asked = running && lesson->SubStep() == 4 &&
                                     (lesson->GetPage() == 7 || lesson->GetPage() == 16);
                  if (asked && lesson->count != answered) {
                    answered = lesson->count;
                    keys.PressCode(step + 1 + static_cast<std::uint64_t>(lesson->count % 3), lesson->key,
                                   lesson->shift_mark >= 0);
                  }
                  if (!asked) answered = -1;
                  started = started || running;
                  if (started && !running && ended_at == 0) {
                    ended_at = step;
                    keys.Press(step + 100, SDL_SCANCODE_ESCAPE);
                    keys.Press(step + 200, SDL_SCANCODE_ESCAPE);
                  }
                  // Each word is typed a few frames after its box has come up.
                  std::vector<const SingleWordBoxClass*> now;
                  for (int n = 0; n < GetWordBoxCount(); ++n) {
                    const SingleWordBoxClass* box = GetWordBoxAt(n);
                    if (box == nullptr || box->state != kBoxShown) continue;
                    now.push_back(box);
                    if (std::find(shown.begin(), shown.end(), box) != shown.end()) continue;
                    const TypingJudge* judge = box->Judge(0);
                    if (judge == nullptr) continue;
                    if (const LessonWord* word = FindLessonWord(judge->text.data()))
                      keys.PressCode(step + 2 + now.size(), word->key, word->mark == kShiftMark);
                  }
                  shown = now;
                  keys.Step(step);
                }),
            0);
  constexpr const char* kSubLesson[] = {
      "tutorial: sub-lesson 2-1 starts",
      "tutorial: drill on page 7 done with 39 keys",
      "tutorial: drill on page 16 done with 74 keys",
      "tutorial: practice enemy 30 of 30",
      "tutorial: practice on page 25 done",
      "tutorial: sub-lesson 2-1 passed",
      "tutorial: lesson 2 offers 2 sub-lessons",
      "scene 26 (",
  };
  EXPECT_TRUE(program_.LoggedInOrder(kSubLesson));
  EXPECT_FALSE(Logged("tutorial: exercise retried")) << log();
  // Every enemy fell to its own word, whose time the practice took.
  std::size_t words = 0;
  for (std::size_t at = log().find("tutorial: practice word of key 0x"); at != std::string::npos;
       at = log().find("tutorial: practice word of key 0x", at + 1))
    ++words;
  EXPECT_EQ(words, 30u);
  // The picture is of the menu, back after the sub-lesson and before Escape.
  ASSERT_NE(ended_at, 0u);
  EXPECT_LT(ended_at + 40, static_cast<std::uint64_t>(kMenuShot));
  EXPECT_GT(ended_at + 100, static_cast<std::uint64_t>(kMenuShot));
  ExpectShot("tutorial_lesson2_second_opened");

  ASSERT_TRUE(loadUserData(user_folder(), StartSwitches{}));
  SelectGuestDefaults();
  EXPECT_TRUE(GetLessonFlag(1, 0));
  EXPECT_FALSE(GetLessonFlag(1, 1));
}

// The lesson's voices are waited for on the sound's own clock, which in a
// headless unpaced run is the game's frames: the same run on an idle and on
// a busy machine hears every voice start and end at the same frames and
// draws the same picture.
TEST_F(TutorialLesson2Test, VoicesEndAtTheSameFramesOnAnIdleAndABusyMachine) {
  // The drill's first keys are asked, each with its voice, from frame 700.
  constexpr int kFrames = 1150;
  constexpr int kShot = 1120;
  const auto voice_run = [&](const std::string& shot, bool busy) {
    ClearGameVars();
    ResetPulseValues();
    std::string voices;
    bool busy_before = false;
    bool frame_clocked = true;
    const auto observe = [&](std::uint64_t step) {
      const platform::SoundDevice* device = GetSoundDevice();
      frame_clocked = frame_clocked && device != nullptr && device->is_frame_clocked();
      const bool voice_busy = IsVoiceBusy();
      if (voice_busy != busy_before)
        voices += "step " + std::to_string(step) + (voice_busy ? ": voice\n" : ": voice over\n");
      busy_before = voice_busy;
    };
    std::optional<testing::BusyMachine> machine;
    if (busy) machine.emplace();
    EXPECT_EQ(Run("tutorial_lesson2_slow.replay", kFrames, {{kShot, shot}}, observe), 0);
    EXPECT_TRUE(frame_clocked) << "the run's sound did not follow its frames";
    return voices;
  };
  const std::string idle = voice_run("lesson2_voices_idle", false);
  const std::string busy = voice_run("lesson2_voices_busy", true);
  EXPECT_GE(std::count(idle.begin(), idle.end(), '\n'), 10) << idle;
  EXPECT_EQ(busy, idle);

  platform::RgbaImage idle_picture;
  platform::RgbaImage busy_picture;
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("lesson2_voices_idle").string(), &idle_picture));
  ASSERT_TRUE(platform::ReadPng(program_.ShotPath("lesson2_voices_busy").string(), &busy_picture));
  EXPECT_TRUE(idle_picture.pixels == busy_picture.pixels) << "the pictures differ";
}

}  // namespace
}  // namespace kwal
