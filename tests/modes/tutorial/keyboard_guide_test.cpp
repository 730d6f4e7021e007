// The on-screen keyboard guide: the character and key tables, the finger
// groups, the top line's slide, the flash lifetime, who may slide it in with
// F12, and the view it leaves the 3D picture on two back-buffer sizes.
#include <gtest/gtest.h>

#include <set>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "app/scenes/scene_types.h"
#include "engine/load_queue.h"
#include "engine/task_heap.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "gamestate/clone_slots.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/stage_number.h"
#include "gamestate/user_data.h"
#include "modes/tutorial/keyboard_tables.h"
#include "modes/tutorial/keyboard_task.h"
#include "modes/tutorial/lesson_input.h"
#include "modes/tutorial/tutorial_globals.h"
#include "render2d/sheet_fixture.h"
#include "support/headless_2d_screen.h"

namespace kwal::testing {
namespace {

// Runs the keyboard guide task on a real task list while the key presses come from g_pressed
// through the LessonDevices callbacks. The fixture builds the heap and the list, a test creates
// the guide with Guide(), and each Frame runs the list once; results are read from the task, the
// shared keyboard viewport, the flash list and the drawn sprites. Flags, scene, stage and user
// data are global, so TearDown puts them back. The table tests need no task, and the viewport test
// starts a headless screen of its own.
std::set<std::int32_t> g_pressed;
bool Pressed(std::int32_t code) { return g_pressed.count(code) != 0; }
bool NotHeld(std::int32_t) { return false; }
void NoVoice(std::int32_t) {}
void NoStop() {}
bool Silent() { return false; }
// The functions are matched to the struct's members by position, so their order matters. Members
// after the fifth keep their defaults.
constexpr LessonDevices kDevices{&Pressed, &NotHeld, &NoVoice, &NoStop, &Silent};

// Packs the first two bytes with the lead byte on top: 0x82 and 0xCD give 0x82CD. The casts are
// needed because char may be signed, which would turn 0x82 into -126. The text must hold at least
// two bytes.
std::int32_t Sjis(const char* text) {
  return static_cast<unsigned char>(text[0]) * 256 + static_cast<unsigned char>(text[1]);
}

TEST(KeyboardTablesTest, CharactersFindTheirKeysAndSecondKeys) {
  struct Case {
    std::int32_t character;
    std::int32_t key;
    std::int32_t second;
  };
  // A second key of 0 means that one key is enough; otherwise it is the key pressed along with or
  // after the first.
  const Case kCases[] = {
      {'1', 0x02, 0},
      {'0', 0x0B, 0},
      {'a', 0x1E, 0},
      {'A', 0x1E, 0},  // upper case: the letter alone
      {'\\', 0x7D, 0},
      {'_', 0x2B, 0},
      {Sjis("\x82\xcd"), 0x21, 0},     // ha
      {Sjis("\x81\x5b"), 0x0C, 0},     // long vowel mark
      {Sjis("\x82\xaa"), 0x14, 0x91},  // ga: ka and the voicing mark
      {Sjis("\x83\x94"), 0x05, 0x91},  // vu
      {Sjis("\x82\xcf"), 0x21, 0x1A},  // pa: ha and the half-voicing mark
      {Sjis("\x82\xe1"), 0x08, 0x2A},  // small ya: ya and SHIFT
      {Sjis("\x82\xf0"), 0x0B, 0x2A},  // wo
  };
  for (const Case& c : kCases) {
    const auto keys = CharToKey(c.character);
    // The lines below read through the optional, so an empty one has to end the test here.
    ASSERT_TRUE(keys.has_value()) << std::hex << c.character;
    EXPECT_EQ(keys->key, c.key) << std::hex << c.character;
    EXPECT_EQ(keys->second_key, c.second) << std::hex << c.character;
  }
  EXPECT_FALSE(CharToKey('!').has_value());
  EXPECT_FALSE(CharToKey(Sjis("\x88\x9f")).has_value());  // a kanji
  // The sizes are fixed numbers: adding or removing a table row means changing them here too.
  EXPECT_EQ(CharKeyTable().size(), 159u);
  EXPECT_EQ(KeyPositionTable().size(), 61u);
  // Every key a character can ask for has a place on the picture.
  for (const CharKey& row : CharKeyTable()) {
    EXPECT_NE(FindKeyPosition(row.key), nullptr) << std::hex << row.character;
    if (row.second_key != 0) EXPECT_NE(FindKeyPosition(row.second_key), nullptr) << std::hex << row.character;
  }
}

TEST(KeyboardTablesTest, NextTextCharacterJoinsShiftJisPairs) {
  // The literal is split before the last letter because a hex escape takes in every hex digit that
  // follows, and 'a' is one. The four bytes are n, 0x82, 0xCD and a, so offset 4 is the end of the
  // text and gives -1.
  const char text[] =
      "n\x82\xcd"
      "a";
  EXPECT_EQ(NextTextCharacter(text, 4, 0), 'n');
  EXPECT_EQ(NextTextCharacter(text, 4, 1), 0x82CD);
  EXPECT_EQ(NextTextCharacter(text, 4, 3), 'a');
  EXPECT_EQ(NextTextCharacter(text, 4, 4), -1);
  // A lead byte at the end stands alone rather than reading past the text.
  EXPECT_EQ(NextTextCharacter(text, 2, 1), 0x82);
}

class KeyboardGuideTest : public SheetTest {
 protected:
  void SetUp() override {
    InitLoadQueue();
    // The heap has to be ready before TaskAlloc takes the list head from it.
    MallocInit();
    ClearGameStateStack();
    SetLessonDevices(&kDevices);
    GameFlags = 0;
    SetCurrentScene(kSceneLessons);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
  void TearDown() override {
    // The tasks go first, while the heap they live in and the devices they use are still in place.
    KillTaskList(list_);
    SetLessonDevices(nullptr);
    GameFlags = 0;
    SetCurrentScene(0);
    SetStageNumber(0);
    SetCloneEnabled(false);
    GetUserData().support = 0;
    SelectGuestDefaults();
    InitLoadQueue();
    MallocInit();
  }
  KeyboardTask* Guide() { return CreateKeyboardTask(list_); }
  // The keys are down for one run of the list and cleared after it, so the next Frame without
  // arguments sees no press.
  void Frame(std::set<std::int32_t> pressed = {}) {
    g_pressed = std::move(pressed);
    RunTaskList(list_);
    g_pressed.clear();
  }

  SYSTEM_TASK* list_ = nullptr;
};

TEST_F(KeyboardGuideTest, KeyGroupsMarkTheHomeKeysAndLightAFingersKeys) {
  KeyboardTask* guide = Guide();
  ASSERT_NE(guide, nullptr);
  struct Case {
    int group;
    std::set<int> marked;
    std::uint8_t bit;
  };
  const Case kCases[] = {
      {1, {0x21, 0x24}, kKeyMarked},
      {2, {0x1E, 0x1F, 0x20, 0x21, 0x24, 0x25, 0x26, 0x27}, kKeyMarked},
      {3, {0x02, 0x10, 0x1E, 0x2C}, kKeyFingerGroup},
      {6, {0x05, 0x13, 0x21, 0x2F, 0x06, 0x14, 0x22, 0x30}, kKeyFingerGroup},
      {7, {0x39}, kKeyFingerGroup},
      {8, {0x39}, kKeyFingerGroup},
      {10, {0x09, 0x17, 0x25, 0x33}, kKeyFingerGroup},
      {12, {0x0B, 0x19, 0x27, 0x35, 0x0C, 0x91, 0x92, 0x2B, 0x90, 0x7D, 0x1A, 0x1B}, kKeyFingerGroup},
      {13, {}, 0},
  };
  for (const Case& c : kCases) {
    // Each case starts from group 0, so it can't pass on marks left by the case before.
    guide->SetKeyGroup(0);
    guide->SetKeyGroup(c.group);
    // All 256 codes are compared, not just the listed ones, so a mark on a key outside the group
    // fails too. The comparison is exact: a key with both bits set would not pass either.
    for (int code = 0; code < 256; ++code) {
      const std::uint8_t expected = c.marked.count(code) != 0 ? c.bit : 0;
      EXPECT_EQ(guide->key_states[code], expected) << "group " << c.group << " key " << code;
    }
  }
}

// Truncation makes the guide rise 3 pixels a frame and sink 2.
TEST_F(KeyboardGuideTest, TheTopLineRisesThreeAndSinksTwoPixelsAFrame) {
  KeyboardTask* guide = Guide();
  ASSERT_NE(guide, nullptr);
  EXPECT_EQ(GetKeyboardViewport().top, kGuideTopOut);
  guide->hidden = 0;
  Frame();
  EXPECT_EQ(GetKeyboardViewport().top, 477);
  // From 480 up to 352 is 128 pixels. At 3 a frame that takes 43 frames, so after 60 the guide
  // must have stopped at its limit.
  for (int i = 0; i < 60; ++i) Frame();
  EXPECT_EQ(GetKeyboardViewport().top, kGuideTopIn);
  EXPECT_EQ(GetKeyboardViewport().height, kGuideTopIn);
  guide->hidden = 1;
  Frame();
  EXPECT_EQ(GetKeyboardViewport().top, 354);
  // Sinking the same 128 pixels at 2 a frame takes 64 frames.
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_EQ(GetKeyboardViewport().top, kGuideTopOut);
  guide->hidden = 0;
  for (int i = 0; i < 60; ++i) Frame();
  // Either flag puts the guide out within a single frame instead of sliding it. The 60 frames at
  // the end of the loop let it rise again, so the second flag also meets a guide that is in.
  for (std::uint32_t flag : {0x04u, 0x40u}) {
    GameFlags = flag;
    Frame();
    EXPECT_EQ(GetKeyboardViewport().top, kGuideTopOut) << flag;
    GameFlags = 0;
    for (int i = 0; i < 60; ++i) Frame();
  }
}

TEST_F(KeyboardGuideTest, AFlashShowsFiftyNineFramesAndIsDroppedAtItsSixtieth) {
  KeyboardTask* guide = Guide();
  ASSERT_NE(guide, nullptr);
  FlashOnScreenKeyCode(0x1E);
  // This flash has no place on the picture but must still age and leave the list, or the check for
  // an empty list below fails.
  GetKeyFlashList().push_back(KeyFlash{0, '!', kFlashFrames, 0, 0});  // no key: drawn nowhere
  int drawn = 0;
  for (int frame = 1; frame <= 60; ++frame) {
    // Without this, sprites of earlier frames would be counted again.
    backend_.Clear();
    Frame();
    if (!SpritesOf("keybord_red_key.dds").empty()) ++drawn;
  }
  EXPECT_EQ(drawn, 59);
  EXPECT_TRUE(GetKeyFlashList().empty());
  FlashOnScreenKeyCode(0x1E);
  PushGameState(1);
  Frame();
  EXPECT_EQ(GetKeyFlashList().front().frames_left, kFlashFrames) << "flashes stand still while paused";
  PopGameState();
}

// Only a saved profile in a story stage with the guide option on and no
// clone opponent may slide the guide in with F12.
TEST_F(KeyboardGuideTest, F12SlidesTheGuideOnlyForASavedProfileInAStoryStage) {
  struct Case {
    std::uint8_t option;
    bool clone;
    std::uint8_t slot;
    std::int16_t stage;
    bool allowed;
  };
  // Stages 19 and 20 stand on the two sides of the limit. Each refused case breaks one condition
  // and keeps the others.
  const Case kCases[] = {
      {1, false, 0, 1, true},           {0, false, 0, 1, false},  {1, true, 0, 1, false},
      {1, false, kGuestSlot, 1, false}, {1, false, 2, 20, false}, {1, false, 3, 19, true},
  };
  SetCurrentScene(kSceneStagePlay);
  for (const Case& c : kCases) {
    SelectPlayerSlot(c.slot);
    GetUserData().support = c.option;
    SetCloneEnabled(c.clone);
    SetStageNumber(c.stage);
    // The guide is made once the case's settings are in place, because the next check reads the
    // result before any frame has run.
    KeyboardTask* guide = Guide();
    ASSERT_NE(guide, nullptr);
    // The slot is an 8-bit type, which a stream would print as a character without the cast.
    EXPECT_EQ(IsOnScreenKeyboardOn(), c.allowed) << int(c.slot) << " " << c.stage;
    const std::uint8_t hidden = guide->hidden;
    Frame({kF12Key});
    // F12 flips hidden, so the test looks for a change and does not depend on the value the guide
    // starts with.
    EXPECT_EQ(guide->hidden != hidden, c.allowed) << int(c.slot) << " " << c.stage;
    KillTaskList(list_);
    EXPECT_FALSE(IsOnScreenKeyboardOn()) << "the flag goes with the guide";
    // A fresh head gives the next case, and TearDown after the last one, a list to work on.
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
}

TEST(KeyboardViewportTest, TheViewAboveTheGuideScalesToTheBackBuffer) {
  struct Case {
    std::uint32_t width, height;
    std::uint32_t view_height;
  };
  // The height scales with the back buffer: 352 of 480 lines become 352 * 600 / 480 = 440.
  const Case kCases[] = {{640, 480, 352}, {800, 600, 440}};
  for (const Case& c : kCases) {
    Headless2DScreen screen(c.width, c.height);
    screen.Start();
    GameFlags = kGameFlagKeyboardGuide;
    KeyboardViewport& view = GetKeyboardViewport();
    // The viewport is one shared object, so the test sets it from scratch and resets it at the
    // end.
    view = KeyboardViewport{};
    view.top = kGuideTopIn;
    view.height = kGuideTopIn;
    SetKeyboardViewport(0);
    platform::D3DVIEWPORT8 viewport{};
    screen.device()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, c.width);
    EXPECT_EQ(viewport.Height, c.view_height);
    // Argument 1 selects the whole screen even while the guide is in; 0 selects the part above it.
    SetKeyboardViewport(1);
    screen.device()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Height, c.height);
    // A screen flag that hides the guide gives the whole screen back.
    GameFlags = kGameFlagKeyboardGuide | 0x08;
    SetKeyboardViewport(0);
    screen.device()->GetViewport(&viewport);
    EXPECT_EQ(viewport.Height, c.height);
    GameFlags = 0;
    view = KeyboardViewport{};
    KzSetVirtualScreenSize(640, 480);
    screen.Stop();
  }
}

}  // namespace
}  // namespace kwal::testing
