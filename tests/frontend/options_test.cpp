// The options screen: the choices each player is offered, the credits value
// that is put back in range, the page resets, the volumes that follow a held
// arrow, and the graphics page's question and its apply without a change of
// size or mode.
#include <gtest/gtest.h>

#include "app/scenes/scene_machine.h"
#include "engine/load_queue.h"
#include "frontend/menu_cursor_context.h"
#include "frontend/options/option_task.h"
#include "frontend/options/option_values.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/game_record.h"
#include "gamestate/option_settings.h"
#include "gamestate/player_slot.h"
#include "gamestate/user_data.h"
#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

// The keypad is a third input method, offered from 10000 points or when it is already stored. A
// stored lives code of 4 likewise brings its own third choice. For credits the highest state bit
// decides: bit 10 alone gives 5 choices, with bits 8 and 9 unset. The guest gets the smallest
// offer even with 50000 points and all three bits set.
TEST(OptionChoicesTest, TheOffersFollowTheProfile) {
  struct Case {
    const char* name;
    OfferFacts facts;
    std::uint8_t stored_method;
    std::uint8_t stored_lives;
    int input_methods;
    int lives;
    int credits;
  };
  const Case cases[] = {
      {"the guest", {true, 50000, true, true, true}, 0, 2, 2, 2, 2},
      {"9999 typing points", {false, 9999}, 0, 2, 2, 2, 2},
      {"10000 typing points", {false, 10000}, 1, 0, 3, 2, 2},
      {"the keypad stored", {true, 0}, 2, 2, 3, 2, 2},
      {"five lives stored", {false, 0}, 0, 4, 2, 3, 2},
      {"state bit 8", {false, 0, true, false, false}, 0, 2, 2, 2, 3},
      {"state bit 9", {false, 0, true, true, false}, 0, 2, 2, 2, 4},
      {"state bit 10", {false, 0, false, false, true}, 0, 2, 2, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OfferedInputMethods(c.facts, c.stored_method), c.input_methods);
    EXPECT_EQ(OfferedLives(c.stored_lives), c.lives);
    EXPECT_EQ(OfferedCredits(c.facts), c.credits);
  }
}

// The stored value is changed only when its position lies beyond the offer. With two credits
// choices the positions are 0 and 1, so 9 at position 3 and 10 at position 4 fall back to 3. With
// state bit 9 there are four choices, and the same 9 stays.
TEST(OptionChoicesTest, ACreditsValueOutOfTheOffersBecomesThree) {
  struct Case {
    std::uint8_t stored;
    OfferFacts facts;
    std::uint8_t after;
  };
  const Case cases[] = {
      {9, {false, 0}, 3},
      {10, {true, 0}, 3},
      {1, {true, 0}, 1},
      {3, {true, 0}, 3},
      {9, {false, 0, false, true, false}, 9},
      {7, {true, 0}, 7},  // another value stands as "3"
  };
  for (const Case& c : cases) {
    OptionBlock block = kDefaultOptionBlock;
    block.game_rules[2] = c.stored;
    // The block is passed by reference and corrected in place; the returned offers are not needed
    // here.
    ComputeOfferedChoices(c.facts, block);
    EXPECT_EQ(block.game_rules[2], c.after) << int{c.stored};
  }
}

// Positions count the choices on screen, codes are what the block stores. Lives codes 0, 2 and 4
// sit at positions 0, 1 and 2. A value that matches no choice, such as lives 3 or credits 6, is
// shown at position 1.
TEST(OptionChoicesTest, LivesAndCreditsPositions) {
  EXPECT_EQ(LivesPosition(0), 0);
  EXPECT_EQ(LivesPosition(4), 2);
  EXPECT_EQ(LivesPosition(3), 1);
  EXPECT_EQ(LivesCode(2), 4);
  EXPECT_EQ(CreditsPosition(10), 4);
  EXPECT_EQ(CreditsPosition(6), 1);
  EXPECT_EQ(CreditsValue(3), 9);
}

// The option block and the requested scene are global, so both are reset before and after each
// test to keep one test's choices out of the next.
class OptionScreenTest : public testing::ScreenTaskTest {
 protected:
  void SetUp() override {
    ScreenTaskTest::SetUp();
    InitLoadQueue();
    RequestScene(-1);
    GetOptionSettingsBlock() = kDefaultOptionBlock;
  }
  void TearDown() override {
    ScreenTaskTest::TearDown();
    RequestScene(-1);
    GetOptionSettingsBlock() = kDefaultOptionBlock;
  }
  // Replaces the whole task list with a new head and a single options screen. The task belongs to
  // the list, so the returned pointer is good only until the next Start or Close.
  OptionCtrlTask* Start() {
    KillTaskList(list_);
    // The head's init callback captures nothing, so a static variable carries the new task out of
    // it. It is cleared first so that a pointer from an earlier call cannot be returned.
    static OptionCtrlTask* made;
    made = nullptr;
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_,
                     [](SYSTEM_TASK* head) { made = CreateTask<OptionCtrlTask>(head, head->prev, head); });
    return made;
  }
  // Started, faded in, and on the page of the top entry `entry`.
  OptionCtrlTask* OpenPage(int entry) {
    auto* screen = Start();
    // One frame more than the 20 of the fade, so the first key below is certain to be taken.
    Frames(21);
    for (int i = 0; i < entry; ++i) Frame(menu_pad::kDown);
    Frame(menu_pad::kDecide);
    return screen;
  }
  // Killing the list ends the screen, which is when the tests expect pending choices to be written
  // back. An empty head takes its place so that list_ still names a usable list.
  void Close() {
    KillTaskList(list_);
    list_ = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
    TaskListHeadInit(list_, nullptr);
  }
};

// The top page fades in over its first 20 frames (0.05 a frame) and takes
// no key until the fade is through: a decide in any of the first 19 frames
// is lost, one in the 20th opens the page.
TEST_F(OptionScreenTest, TheTopPageTakesKeysOnceItHasFadedIn) {
  constexpr int kFadeFrames = 20;
  // Waiting 0 to 20 frames puts the decide in frames 1 to 21, on both sides of the boundary. A new
  // screen is needed each round because an accepted decide leaves the top page.
  for (int frames_before = 0; frames_before <= kFadeFrames; ++frames_before) {
    auto* screen = Start();
    Frames(frames_before);
    Frame(menu_pad::kDecide);
    EXPECT_EQ(screen->page, frames_before + 1 >= kFadeFrames ? kOptionGeneralPage : kOptionTopPage)
        << "a decide in frame " << frames_before + 1;
    Close();
  }
}

TEST_F(OptionScreenTest, TheInputMethodOffersItsFirstTwoValuesUntilTheHighlightComesBack) {
  // A profile of 10000 typing points may pick the keypad, once the entry's
  // offers are counted on the highlight's return.
  SelectPlayerSlot(0);
  GetUserData().profiles[0].experience_points = 10000;
  auto* screen = OpenPage(0);
  ASSERT_EQ(screen->page, kOptionGeneralPage);
  // The profile already qualifies for the third value, yet the page opens with two.
  EXPECT_EQ(screen->PageCursor(kOptionGeneralPage).rowCount, 2);
  Frame(menu_pad::kRight);
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->general.input_method, 0) << "two values wrap";
  // Leaving the entry and coming back is what triggers the new count. The two presses to the right
  // then go 0, 1, 2 instead of wrapping back to 0.
  Frame(menu_pad::kDown);
  Frame(menu_pad::kUp);
  EXPECT_EQ(screen->PageCursor(kOptionGeneralPage).rowCount, 3);
  Frame(menu_pad::kRight);
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->general.input_method, 2);
  Close();
  EXPECT_EQ(GetOptionSettingsBlock().general[0], 2) << "written back on close";
  EXPECT_EQ(GetUserData().input_method, 2);
  // This fixture resets the option block and the scene but not the profile, so the points are put
  // back here.
  GetUserData().profiles[0].experience_points = 0;
}

TEST_F(OptionScreenTest, TheGuestIsOfferedThreeLivesAndThreeCreditsAtMost) {
  // Stored before the page opens, because opening it is what corrects the value in the block.
  GetOptionSettingsBlock().game_rules[2] = 9;
  auto* screen = OpenPage(1);
  ASSERT_EQ(screen->page, kOptionRulesPage);
  EXPECT_EQ(screen->offers.lives, 2);
  EXPECT_EQ(screen->offers.credits, 2);
  EXPECT_EQ(screen->rules.credits, 1) << "credits 9 shows as 3";
  EXPECT_EQ(GetOptionSettingsBlock().game_rules[2], 3);
  // Down to the lives: two values.
  Frame(menu_pad::kDown);
  Frame();
  Frame(menu_pad::kRight);
  Frame(menu_pad::kRight);
  // With two values the two presses go from 1 to 0 and back to 1. Position 1 is stored as code 2,
  // which the checks after Close expect.
  EXPECT_EQ(screen->rules.lives, 1);
  Close();
  EXPECT_EQ(GetOptionSettingsBlock().game_rules[1], 2);
  EXPECT_EQ(GetUserData().starting_life, 2);
}

// The reset acts on the live block while the page is still open, so the results are read before
// Close. The support switch in general[3] is the exception to the split by page: the rules page
// resets it, the general page leaves it.
TEST_F(OptionScreenTest, EachPageResetsItsOwnBytes) {
  struct Case {
    const char* name;
    int top_entry;
    int reset_entry;
  };
  const Case cases[] = {{"general", 0, 3}, {"rules", 1, 4}, {"sound", 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionBlock& block = GetOptionSettingsBlock();
    // The starting bytes differ from the defaults wherever a reset is checked, so a reset that did
    // nothing would fail. Lives code 4 also makes the rules page open with three lives choices;
    // the reset removes that code, and the new count drops to 2.
    block = {{1, 4, 1, 0, 7}, {4, 4, 1}, {10, 20, 30}, {0, 0, 0, 0}};
    auto* screen = OpenPage(c.top_entry);
    for (int i = 0; i < c.reset_entry; ++i) Frame(menu_pad::kDown);
    Frame(menu_pad::kDecide);
    if (c.top_entry == 0) {
      EXPECT_EQ(screen->general.input_method, 0);
      EXPECT_EQ(block.general[4], 0);
      EXPECT_EQ(block.general[3], 0) << "the general page keeps the support switch";
    } else if (c.top_entry == 1) {
      EXPECT_EQ(screen->rules.difficulty, 2);
      EXPECT_EQ(block.general[3], 1) << "the rules page resets the support switch";
      EXPECT_EQ(screen->offers.lives, 2) << "counted again";
    } else {
      EXPECT_EQ(block.volumes[0], 255) << "applied at once";
      EXPECT_EQ(GetUserData().volumes[2], 255);
    }
    Close();
  }
}

TEST_F(OptionScreenTest, AHeldArrowMovesTheVolumeOneAFrame) {
  GetOptionSettingsBlock().volumes[0] = 100;
  auto* screen = OpenPage(2);
  ASSERT_EQ(screen->page, kOptionSoundPage);
  // The sound page follows held keys rather than single pad presses. From 100, 60 frames give 160;
  // another 200 would give 360, but the value stops at 255. Three frames to the left then give
  // 252.
  input_.keys_held.insert(dik::kRight);
  Frames(60);
  EXPECT_EQ(screen->sound.bgm, 160);
  EXPECT_EQ(GetOptionSettingsBlock().volumes[0], 160);
  EXPECT_EQ(GetUserData().volumes[0], 160) << "the music follows at once";
  Frames(200);
  EXPECT_EQ(screen->sound.bgm, 255);
  input_.keys_held.clear();
  input_.keys_held.insert(dik::kLeft);
  Frames(3);
  EXPECT_EQ(screen->sound.bgm, 252);
  input_.keys_held.clear();
}

TEST_F(OptionScreenTest, TheGraphicsQuestionAnsweredNoReturnsToTheTopPage) {
  auto* screen = OpenPage(3);
  // The question window appears in the frame after the decide. It then needs its own 21 opening
  // frames before it can be answered, and one more frame for the screen to act on the answer.
  Frame();
  ASSERT_NE(screen->question_window, nullptr);
  Frames(21);
  Frame(menu_pad::kDecide);  // on no
  Frame();
  EXPECT_EQ(screen->page, kOptionTopPage);
  EXPECT_EQ(screen->question_window, nullptr);
}

TEST_F(OptionScreenTest, TheSameSizeAndModeStoreWithoutAQuestion) {
  auto* screen = OpenPage(3);
  Frame();
  Frames(21);
  // The question starts on no, so one step up is needed to reach yes.
  Frame(menu_pad::kUp);
  Frame(menu_pad::kDecide);  // yes
  Frame();
  ASSERT_EQ(screen->page, kOptionGraphicsPage);
  // Down to the texture quality, one value left, then down to apply.
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  Frame();
  Frame(menu_pad::kLeft);
  EXPECT_EQ(screen->graphics.texture, 1);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->apply_step, 1);
  Frame();
  Frame();
  // With size and mode unchanged, applying never brings up a confirmation window: the values are
  // stored and the screen returns to the top page.
  EXPECT_EQ(screen->apply_window, nullptr);
  EXPECT_EQ(screen->page, kOptionTopPage);
  EXPECT_EQ(GetOptionSettingsBlock().display[2], 1);
  EXPECT_EQ(GetUserData().display_option_2, 1);
  // Counts live windows of this class, which also shows that the question answered at the start
  // has been destroyed.
  EXPECT_EQ(Alive<YnNormalWindow2Class>(), 0);
}

TEST_F(OptionScreenTest, AltF2LeavesOutsideTheGraphicsPageAndIsRefusedOnIt) {
  bool left = false;
  // The current context is copied and one callback replaced, so the other settings stay as the
  // base fixture made them.
  MenuCursorContext context = GetMenuCursorContext();
  context.return_to_main_menu = [&left] { left = true; };
  SetMenuCursorContext(context);
  // On the graphics page (its question answered yes): the error sound.
  auto* screen = OpenPage(3);
  Frame();
  Frames(21);
  Frame(menu_pad::kUp);
  Frame(menu_pad::kDecide);
  Frame();
  ASSERT_EQ(screen->page, kOptionGraphicsPage);
  input_.keys_held.insert(dik::kLeftAlt);
  // Earlier key presses made sounds too; clearing them leaves just those of the Alt+F2 frame to be
  // counted.
  input_.sounds.clear();
  Frame(0, dik::kF2);
  EXPECT_EQ(input_.SoundCount(6), 1);
  EXPECT_FALSE(left);
  EXPECT_EQ(screen->page, kOptionGraphicsPage);
  // On the top page the guest goes back to the main menu.
  input_.keys_held.clear();
  Frame(menu_pad::kCancel);
  ASSERT_EQ(screen->page, kOptionTopPage);
  input_.keys_held.insert(dik::kLeftAlt);
  Frame(0, dik::kF2);
  EXPECT_TRUE(left);
  input_.keys_held.clear();
}

}  // namespace
}  // namespace kwal
