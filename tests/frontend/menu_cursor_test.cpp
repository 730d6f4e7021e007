/*
 * Drives a MenuCursor frame by frame against fake input and checks where it moves, which sounds it
 * plays and which callbacks run. A test sets presses in FakeServices and then calls Frame or
 * FrameWithKey. These run one Update, which reads the fake through the context's functions, and
 * then drop the presses. Results come back three ways: the cursor's own fields, the sounds and
 * scene returns the fake records, and the calls LogDecide and LogCancel write to CallbackLog.
 * Tests that loop over a table share one fixture, so each pass has to call Init and clear the logs
 * it checks.
 */
#include "frontend/menu_cursor.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

// Synthetic input and a log of what the cursor called. Each frame starts
// with no presses; held keys stay until released.
struct FakeServices {
  std::uint32_t pad_pressed = 0;  // player 0's newly pressed pad bits
  std::set<int> keys_pressed;     // channel 0
  std::set<int> keys_held;        // channel 0
  std::vector<int> sounds;
  std::vector<std::string> returns;
  std::map<std::int32_t, std::int32_t> game_vars;
  int scene = 2;
  bool quit_dialog_open = false;
  int hold_off = 0;

  // Ends the new presses but leaves keys_held alone, so a key put in with PressKey looks held, not
  // new, from the next frame on.
  void NextFrame() {
    pad_pressed = 0;
    keys_pressed.clear();
  }
  void PressKey(int key) {
    keys_pressed.insert(key);
    keys_held.insert(key);
  }

  // The functions capture this and read the fields when called, so a test may change the fake
  // after SetUp and the cursor sees it. For the same reason the fake must stay at its address for
  // as long as the context is in use.
  MenuCursorContext Context() {
    MenuCursorContext context;
    context.is_player_button_pressed = [this](int player, std::uint32_t bits) {
      return player == 0 && (pad_pressed & bits) != 0;
    };
    context.get_key_pressed = [this](int channel, int key) -> std::uint32_t {
      return channel == 0 && keys_pressed.count(key) != 0 ? 0x80 : 0;
    };
    context.get_key_held = [this](int channel, int key) -> std::uint32_t {
      return channel == 0 && keys_held.count(key) != 0 ? 0x80 : 0;
    };
    context.play_sound_id = [this](int id) { sounds.push_back(id); };
    context.current_scene = [this] { return scene; };
    // A variable no test has set reads as -1, the value the Alt+F3 cases use for "no lesson
    // chosen".
    context.get_game_var = [this](std::int32_t key) {
      const auto found = game_vars.find(key);
      return found != game_vars.end() ? found->second : -1;
    };
    context.return_to_main_menu = [this] { returns.push_back("main menu"); };
    context.return_to_player_mode_select = [this] { returns.push_back("mode select"); };
    context.return_to_lesson_start = [this] { returns.push_back("lesson start"); };
    context.quit_dialog_open = [this] { return quit_dialog_open; };
    context.input_hold_off = [this] { return hold_off; };
    return context;
  }
};

// What a screen's callback saw.
struct CallbackLog {
  std::vector<std::string> calls;
  bool decide_answer = false;
  bool cancel_answer = false;
};

// Logs the column as it stands when the callback runs, so a test can tell that a Y or N pick was
// already in place by then. The answer comes from the log, and Update passes it on as its own
// result.
bool LogDecide(MenuCursor& cursor, std::int32_t value, void* data) {
  auto* log = static_cast<CallbackLog*>(data);
  log->calls.push_back("decide " + std::to_string(value) + " column " + std::to_string(cursor.column));
  return log->decide_answer;
}

bool LogCancel(MenuCursor& cursor, std::int32_t value, void* data) {
  auto* log = static_cast<CallbackLog*>(data);
  log->calls.push_back("cancel " + std::to_string(value));
  return log->cancel_answer;
}

using Strings = std::vector<std::string>;
using Ids = std::vector<int>;

class MenuCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cursor_.Init();
    context_ = fake_.Context();
  }

  // Must follow any Init, which sets the callbacks and their data back to null. The data pointers
  // lead to the fixture's own log_, so answers set there later still take effect.
  void WithCallbacks() {
    cursor_.decide = LogDecide;
    cursor_.decideData = &log_;
    cursor_.cancel = LogCancel;
    cursor_.cancelData = &log_;
  }

  // One frame with the given pad presses.
  bool Frame(std::uint32_t pad = 0) {
    // Replaces the pad bits instead of adding to them, so bits written to pad_pressed before this
    // call are lost; pass them as the argument.
    fake_.pad_pressed = pad;
    const bool result = cursor_.Update(context_);
    // The presses are dropped only after Update has read them, which is why the result is kept in
    // a local first.
    fake_.NextFrame();
    return result;
  }

  // A full tap in one frame: the key is both new and held during Update, and neither afterwards.
  // Use PressKey and Frame instead when the key should stay down.
  bool FrameWithKey(int key) {
    fake_.PressKey(key);
    const bool result = cursor_.Update(context_);
    fake_.NextFrame();
    fake_.keys_held.erase(key);
    return result;
  }

  // Declared before context_, whose functions point into it, so it is also destroyed after it.
  FakeServices fake_;
  MenuCursorContext context_;
  MenuCursor cursor_;
  CallbackLog log_;
};

// A few fields are dirtied first, so that Init itself is tested and not just the values a new
// cursor starts with. Other tests build on these defaults: a move plays sound 1, decide 2 and
// cancel 3, and -1 stands for no forced move.
TEST_F(MenuCursorTest, InitGivesTheStartingValues) {
  cursor_.row = 5;
  cursor_.forcedRowMove = 1;
  cursor_.decide = LogDecide;
  cursor_.Init();

  EXPECT_EQ(cursor_.yesNoKeys, 0);
  EXPECT_EQ(cursor_.delayFrames, 0);
  EXPECT_EQ(cursor_.delayValue, 0);
  EXPECT_EQ(cursor_.moveSoundOn, 1);
  EXPECT_EQ(cursor_.rowSound, 1);
  EXPECT_EQ(cursor_.columnSound, 1);
  EXPECT_EQ(cursor_.decideSound, 2);
  EXPECT_EQ(cursor_.cancelSound, 3);
  EXPECT_EQ(cursor_.rowsLocked, 0);
  EXPECT_EQ(cursor_.columnsLocked, 0);
  EXPECT_EQ(cursor_.rowCount, 0);
  EXPECT_EQ(cursor_.columnCount, 0);
  EXPECT_EQ(cursor_.row, 0);
  EXPECT_EQ(cursor_.column, 0);
  EXPECT_EQ(cursor_.rowWrap, 1);
  EXPECT_EQ(cursor_.columnWrap, 1);
  EXPECT_EQ(cursor_.typingKeysMove, 0);
  EXPECT_EQ(cursor_.typingKeysOff, 0);
  EXPECT_EQ(cursor_.forcedRowMove, -1);
  EXPECT_EQ(cursor_.forcedColumnMove, -1);
  EXPECT_EQ(cursor_.lastMove, 0);
  EXPECT_EQ(cursor_.decide, nullptr);
  EXPECT_EQ(cursor_.decideData, nullptr);
  EXPECT_EQ(cursor_.cancel, nullptr);
  EXPECT_EQ(cursor_.cancelData, nullptr);
}

// Rows move on the pad's left and right, columns on up and down; the same
// wrap and stop rules hold for both.
TEST_F(MenuCursorTest, WrapAndStopOnBothAxes) {
  enum class Axis { kRows, kColumns };
  struct Case {
    Axis axis;
    std::int32_t count;
    std::int32_t wrap;
    std::int32_t locked;
    std::int32_t start;
    std::uint32_t pad;
    std::int32_t index;
    std::int32_t last_move;
    int sounds;
  };
  using namespace menu_pad;
  // The columns are axis, count, wrap, locked, start, pad, then the expected index, lastMove and
  // number of sounds. Left and right in one frame are two moves: from row 1 of 4, left gives 0 and
  // right gives 1 again, so the index is unchanged but two sounds play and lastMove holds the
  // later move, 2. With wrap off, left at row 0 stays at 0 and still sets lastMove 1 and plays one
  // sound.
  constexpr Case kCases[] = {
      {Axis::kRows, 4, 1, 0, 0, kLeft, 3, 1, 1},           // wraps to the last row
      {Axis::kRows, 4, 0, 0, 0, kLeft, 0, 1, 1},           // stops, yet reports and sounds
      {Axis::kRows, 4, 1, 0, 3, kRight, 0, 2, 1},          // wraps to the first row
      {Axis::kRows, 4, 0, 0, 3, kRight, 3, 2, 1},          // stops at the last row
      {Axis::kRows, 4, 1, 0, 1, kRight, 2, 2, 1},          // an inner step
      {Axis::kRows, 4, 1, 0, 1, kLeft | kRight, 1, 2, 2},  // left then right
      {Axis::kRows, 1, 1, 0, 0, kLeft | kRight, 0, 0, 0},  // a single row never moves
      {Axis::kRows, 0, 1, 0, 0, kRight, 0, 0, 0},
      {Axis::kRows, 4, 1, 1, 2, kLeft, 2, 0, 0},        // locked
      {Axis::kRows, 4, 1, 0, 2, kUp | kDown, 2, 4, 2},  // up and down leave the row alone
      {Axis::kColumns, 3, 1, 0, 0, kUp, 2, 3, 1},
      {Axis::kColumns, 3, 0, 0, 0, kUp, 0, 3, 1},
      {Axis::kColumns, 3, 1, 0, 2, kDown, 0, 4, 1},
      {Axis::kColumns, 3, 0, 0, 2, kDown, 2, 4, 1},
      {Axis::kColumns, 3, 1, 0, 1, kUp | kDown, 1, 4, 2},
      {Axis::kColumns, 1, 1, 0, 0, kUp | kDown, 0, 0, 0},
      {Axis::kColumns, 0, 1, 0, 0, kDown, 0, 0, 0},
      {Axis::kColumns, 3, 1, 1, 1, kDown, 1, 0, 0},
      {Axis::kColumns, 3, 1, 0, 1, kLeft | kRight, 1, 2, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << (c.axis == Axis::kRows ? "rows" : "columns") << " count " << c.count
                                    << " wrap " << c.wrap << " start " << c.start << " pad " << c.pad);
    cursor_.Init();
    fake_.sounds.clear();
    // The other axis has room to move, so a stray move would show.
    cursor_.rowCount = c.axis == Axis::kRows ? c.count : 4;
    cursor_.columnCount = c.axis == Axis::kColumns ? c.count : 3;
    // A reference into cursor_, so the check after Frame reads the moved value, not the start
    // value.
    std::int32_t& index = c.axis == Axis::kRows ? cursor_.row : cursor_.column;
    (c.axis == Axis::kRows ? cursor_.rowWrap : cursor_.columnWrap) = c.wrap;
    (c.axis == Axis::kRows ? cursor_.rowsLocked : cursor_.columnsLocked) = c.locked;
    index = c.start;

    EXPECT_FALSE(Frame(c.pad));
    EXPECT_EQ(index, c.index);
    EXPECT_EQ(cursor_.lastMove, c.last_move);
    EXPECT_EQ(fake_.sounds.size(), static_cast<size_t>(c.sounds));
  }
}

// lastMove describes one update only. A screen has to read it before the next Update, which sets
// it back to none if nothing moves.
TEST_F(MenuCursorTest, LastMoveIsClearedByAnUpdateWithoutMove) {
  cursor_.rowCount = 4;
  Frame(menu_pad::kRight);
  EXPECT_EQ(cursor_.lastMove, kMenuMoveRight);
  Frame();
  EXPECT_EQ(cursor_.lastMove, kMenuMoveNone);
}

TEST_F(MenuCursorTest, FAndJMoveRowsOnlyWhenTheScreenAllowsThem) {
  struct Case {
    std::int32_t typing_keys_move;
    std::int32_t typing_keys_off;
    int key;
    std::int32_t row;
  };
  // The columns are typingKeysMove, typingKeysOff, key and the expected row, starting from row 2
  // of 5. F goes back to 1 and J on to 3, but only with the first flag set and the second clear;
  // typingKeysOff wins when both are set.
  constexpr Case kCases[] = {
      {1, 0, dik::kF, 1}, {1, 0, dik::kJ, 3}, {0, 0, dik::kF, 2},
      {0, 0, dik::kJ, 2}, {1, 1, dik::kF, 2}, {1, 1, dik::kJ, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "move " << c.typing_keys_move << " off " << c.typing_keys_off
                                    << " key " << c.key);
    cursor_.Init();
    cursor_.rowCount = 5;
    cursor_.row = 2;
    cursor_.typingKeysMove = c.typing_keys_move;
    cursor_.typingKeysOff = c.typing_keys_off;
    FrameWithKey(c.key);
    EXPECT_EQ(cursor_.row, c.row);
  }
}

// Traces both axes through three updates: the row goes 2, 3, 4 and then back to 3, the column 2,
// 1, 0 and then back to 1. Update never clears the forced values itself, so a screen that wants a
// single step must set them back to -1.
TEST_F(MenuCursorTest, ForcedMovesActEveryUpdateUntilTheScreenResetsThem) {
  cursor_.rowCount = 5;
  cursor_.columnCount = 5;
  cursor_.row = 2;
  cursor_.column = 2;

  cursor_.forcedRowMove = kForcedMoveRight;
  cursor_.forcedColumnMove = kForcedMoveUp;
  Frame();
  EXPECT_EQ(cursor_.row, 3);
  EXPECT_EQ(cursor_.column, 1);
  // Both axes moved in this update. Columns are handled after rows, so the column's move is the
  // one that remains in lastMove.
  EXPECT_EQ(cursor_.lastMove, kMenuMoveUp);
  EXPECT_EQ(cursor_.forcedRowMove, kForcedMoveRight) << "left for the screen to reset";
  Frame();
  EXPECT_EQ(cursor_.row, 4);
  EXPECT_EQ(cursor_.column, 0);

  cursor_.forcedRowMove = kForcedMoveLeft;
  cursor_.forcedColumnMove = kForcedMoveDown;
  Frame();
  EXPECT_EQ(cursor_.row, 3);
  EXPECT_EQ(cursor_.column, 1);
  // Two moves in each of three updates, each with the default move sound 1.
  EXPECT_EQ(fake_.sounds, (Ids{1, 1, 1, 1, 1, 1}));

  // Each axis takes only its own values.
  cursor_.forcedRowMove = kForcedMoveUp;
  cursor_.forcedColumnMove = kForcedMoveRight;
  Frame();
  EXPECT_EQ(cursor_.row, 3);
  EXPECT_EQ(cursor_.column, 1);
  EXPECT_EQ(cursor_.lastMove, kMenuMoveNone);
}

// The cursor reacts to new presses only: a held button or key never repeats
// a move, however long it is held.
TEST_F(MenuCursorTest, HeldInputDoesNotRepeat) {
  cursor_.rowCount = 10;
  cursor_.typingKeysMove = 1;
  cursor_.yesNoKeys = 1;
  WithCallbacks();

  // PressKey also marks J as held. Frame drops only the new press, so J stays down for the rest of
  // the test.
  fake_.PressKey(dik::kJ);
  Frame();
  for (int frame = 0; frame < 120; ++frame) {
    EXPECT_FALSE(Frame());  // J stays down
  }
  Frame(menu_pad::kRight);
  for (int frame = 0; frame < 120; ++frame) {
    EXPECT_FALSE(Frame());  // the pad button stays down, so it is not newly pressed
  }
  // One step from J and one from the pad, despite the 240 updates in between and after.
  EXPECT_EQ(cursor_.row, 2);
  EXPECT_EQ(fake_.sounds, (Ids{1, 1}));

  // These go straight into keys_held without a new press. Y would otherwise start the 60-update
  // delay and numpad Enter would call decide at once, so a zero delay and an empty log rule out
  // both.
  fake_.keys_held.insert(dik::kY);  // held since before the window saw it
  fake_.keys_held.insert(dik::kNumpadEnter);
  Frame();
  EXPECT_EQ(cursor_.delayFrames, 0);
  EXPECT_TRUE(log_.calls.empty());
}

// A Y or N press does its work in two parts: the column and its sound change in the update of the
// press, and the decide callback follows when delayFrames has run out. In between, Update ignores
// all other input the test gives it and returns false.
TEST_F(MenuCursorTest, YesNoKeysPickAtOnceAndDecideSixtyUpdatesLater) {
  struct Case {
    int key;
    std::int32_t column;
  };
  for (const Case& c : {Case{dik::kY, 0}, Case{dik::kN, 1}}) {
    SCOPED_TRACE(c.key);
    cursor_.Init();
    WithCallbacks();
    log_.calls.clear();
    fake_.sounds.clear();
    cursor_.yesNoKeys = 1;
    cursor_.columnCount = 2;
    cursor_.rowCount = 3;
    // Starts on the other column, so the pick has to change it. Y expects column 0 and starts at
    // 1, N the reverse.
    cursor_.column = 1 - c.column;
    // Differs from the default sound 1, so the sound of the pick can be told from a row move's.
    cursor_.columnSound = 5;

    FrameWithKey(c.key);
    EXPECT_EQ(cursor_.column, c.column) << "shown at once";
    // The update that takes the key does not count down. The 59 updates of the loop bring the
    // delay to 1, and the one after it reaches 0 and fires.
    EXPECT_EQ(cursor_.delayFrames, 60);
    EXPECT_EQ(fake_.sounds, (Ids{5}));

    // Set before the wait, so that a decide firing too early would return true and fail the check
    // in the loop.
    log_.decide_answer = true;
    for (int update = 1; update < 60; ++update) {
      // Everything else waits: moves, decide, cancel and the Y/N keys.
      fake_.PressKey(c.key == dik::kY ? dik::kN : dik::kY);
      EXPECT_FALSE(Frame(menu_pad::kLeft | menu_pad::kDown | menu_pad::kDecide | menu_pad::kCancel));
    }
    EXPECT_EQ(cursor_.column, c.column);
    EXPECT_EQ(cursor_.row, 0);
    EXPECT_EQ(cursor_.lastMove, kMenuMoveNone);
    EXPECT_TRUE(log_.calls.empty());
    EXPECT_EQ(fake_.sounds, (Ids{5}));

    EXPECT_TRUE(Frame()) << "the callback's answer";
    // Exactly one call, with value 0 and the column picked 60 updates earlier; the decide presses
    // made during the wait are not saved up.
    EXPECT_EQ(log_.calls, (Strings{"decide 0 column " + std::to_string(c.column)}));
    EXPECT_EQ(fake_.sounds, (Ids{5, 2}));
    EXPECT_EQ(cursor_.delayFrames, 0);
  }
}

// Without yesNoKeys a Y press starts no delay. With it, Y is looked at first, so pressing both
// keys picks column 0.
TEST_F(MenuCursorTest, YesNoKeysOnlyWhenSetAndYWinsOverN) {
  cursor_.columnCount = 2;
  fake_.PressKey(dik::kY);
  Frame();
  EXPECT_EQ(cursor_.delayFrames, 0);

  cursor_.yesNoKeys = 1;
  cursor_.column = 1;
  fake_.PressKey(dik::kY);
  fake_.PressKey(dik::kN);
  Frame();
  EXPECT_EQ(cursor_.column, 0);
  EXPECT_EQ(cursor_.delayFrames, 60);
}

// A screen can start the wait itself by setting delayFrames, and delayValue is then handed to the
// callback. From 3 the count goes to 2, then 1, and the third update reaches 0 and calls decide
// with 7. lastMove keeps its old value throughout, because a waiting update ends before the part
// that clears it.
TEST_F(MenuCursorTest, ScreenStartedDelayedDecideHandsOverItsValue) {
  WithCallbacks();
  cursor_.delayFrames = 3;
  cursor_.delayValue = 7;
  cursor_.lastMove = kMenuMoveDown;
  EXPECT_FALSE(Frame());
  EXPECT_FALSE(Frame());
  EXPECT_EQ(cursor_.lastMove, kMenuMoveDown) << "not written while waiting";
  EXPECT_FALSE(Frame()) << "the callback answered false";
  EXPECT_EQ(log_.calls, (Strings{"decide 7 column 0"}));
  EXPECT_EQ(fake_.sounds, (Ids{2}));
  EXPECT_EQ(cursor_.lastMove, kMenuMoveDown) << "the firing update does nothing else";

  // Without a callback the decide sound still marks the end of the wait.
  cursor_.decide = nullptr;
  cursor_.delayFrames = 1;
  // This differs from a direct decide press, which stays silent when there is no callback.
  EXPECT_FALSE(Frame());
  EXPECT_EQ(fake_.sounds, (Ids{2, 2}));
}

// Either pad bit or a new numpad Enter press decides at once with value 0. FrameWithKey sets no
// pad bits, so Return alone does nothing here and adds neither a call nor a sound.
TEST_F(MenuCursorTest, DecideOnPadBitsOrNumpadEnter) {
  WithCallbacks();
  log_.decide_answer = true;
  EXPECT_TRUE(Frame(0x0400));
  EXPECT_TRUE(Frame(0x0001));
  EXPECT_TRUE(FrameWithKey(dik::kNumpadEnter));
  EXPECT_FALSE(FrameWithKey(dik::kReturn)) << "the main Return key reaches the cursor as the pad's bit";
  EXPECT_EQ(log_.calls, (Strings{"decide 0 column 0", "decide 0 column 0", "decide 0 column 0"}));
  EXPECT_EQ(fake_.sounds, (Ids{2, 2, 2}));
}

// Decide is handled before cancel. If its callback answers true, Update ends there and returns
// true; if it answers false, the same update goes on to cancel and returns that callback's answer.
TEST_F(MenuCursorTest, AConsumedDecideSkipsCancelAndARefusedOneLetsItRun) {
  WithCallbacks();
  log_.decide_answer = true;
  EXPECT_TRUE(Frame(menu_pad::kDecide | menu_pad::kCancel));
  EXPECT_EQ(log_.calls, (Strings{"decide 0 column 0"}));

  log_.calls.clear();
  log_.decide_answer = false;
  log_.cancel_answer = true;
  EXPECT_TRUE(Frame(menu_pad::kDecide | menu_pad::kCancel));
  EXPECT_EQ(log_.calls, (Strings{"decide 0 column 0", "cancel 0"}));
}

// Both bits lead to the same callback and the same sound 3. The sound plays whatever the callback
// answers.
TEST_F(MenuCursorTest, CancelOnEitherPadBitReturnsTheCallbacksAnswer) {
  WithCallbacks();
  log_.cancel_answer = true;
  EXPECT_TRUE(Frame(0x0800));
  log_.cancel_answer = false;
  EXPECT_FALSE(Frame(0x0002));
  EXPECT_EQ(log_.calls, (Strings{"cancel 0", "cancel 0"}));
  EXPECT_EQ(fake_.sounds, (Ids{3, 3}));
}

TEST_F(MenuCursorTest, CallbacksMayChangeTheCursor) {
  cursor_.rowCount = 4;
  // The callback gets the cursor by reference, and Update must not overwrite what it changes.
  // Without the lock the left press that follows would move row 3 to 2.
  cursor_.decide = [](MenuCursor& cursor, std::int32_t, void*) {
    cursor.rowsLocked = 1;
    cursor.row = 3;
    return true;
  };
  EXPECT_TRUE(Frame(menu_pad::kDecide));
  Frame(menu_pad::kLeft);
  EXPECT_EQ(cursor_.row, 3);
}

// Which sound each action plays, with the screen's own sound settings.
TEST_F(MenuCursorTest, SoundsPerAction) {
  enum class Action {
    kRow,
    kColumn,
    kYesKey,
    kDecide,
    kCancel,
    kDecideWithoutCallback,
    kCancelWithoutCallback
  };
  struct Case {
    Action action;
    std::int32_t move_sound_on;
    std::int32_t decide_sound;
    std::int32_t cancel_sound;
    Ids sounds;
  };
  // Only a negative setting silences. moveSoundOn 0 still plays, decideSound 0 plays sound id 0,
  // and -1 plays nothing. moveSoundOn covers row moves, column moves and the Y/N pick, while
  // decide and cancel are silenced by their own ids or by having no callback.
  const Case kCases[] = {
      {Action::kRow, 1, 4, 30, {72}},  // the main menu's sounds
      {Action::kColumn, 1, 4, 30, {73}},
      {Action::kYesKey, 1, 4, 30, {73}},
      {Action::kDecide, 1, 4, 30, {4}},
      {Action::kCancel, 1, 4, 30, {30}},
      {Action::kRow, 0, 4, 30, {72}},
      {Action::kRow, -1, 4, 30, {}},  // silent cursors
      {Action::kColumn, -1, 4, 30, {}},
      {Action::kYesKey, -1, 4, 30, {}},
      {Action::kDecide, -1, 4, 30, {4}},  // decide and cancel keep theirs
      {Action::kCancel, -1, 4, 30, {30}},
      {Action::kDecide, 1, -1, 30, {}},
      {Action::kCancel, 1, 4, -1, {}},
      {Action::kDecide, 1, 0, 30, {0}},
      {Action::kDecideWithoutCallback, 1, 4, 30, {}},
      {Action::kCancelWithoutCallback, 1, 4, 30, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "action " << static_cast<int>(c.action) << " moveSoundOn "
                                    << c.move_sound_on);
    cursor_.Init();
    WithCallbacks();
    fake_.sounds.clear();
    cursor_.rowCount = 4;
    cursor_.columnCount = 2;
    cursor_.yesNoKeys = 1;
    // Two different ids, so a row move that played the column's sound would show.
    cursor_.rowSound = 72;
    cursor_.columnSound = 73;
    cursor_.moveSoundOn = c.move_sound_on;
    cursor_.decideSound = c.decide_sound;
    cursor_.cancelSound = c.cancel_sound;
    switch (c.action) {
      case Action::kRow:
        Frame(menu_pad::kRight);
        break;
      case Action::kColumn:
        Frame(menu_pad::kDown);
        break;
      case Action::kYesKey:
        FrameWithKey(dik::kY);
        break;
      case Action::kDecide:
        Frame(menu_pad::kDecide);
        break;
      case Action::kCancel:
        Frame(menu_pad::kCancel);
        break;
      case Action::kDecideWithoutCallback:
        // Removed after WithCallbacks has set it, so that the missing callback is the only
        // difference from the plain decide case.
        cursor_.decide = nullptr;
        Frame(menu_pad::kDecide);
        break;
      case Action::kCancelWithoutCallback:
        cursor_.cancel = nullptr;
        Frame(menu_pad::kCancel);
        break;
    }
    EXPECT_EQ(fake_.sounds, c.sounds);
  }
}

TEST_F(MenuCursorTest, AltF2LeavesTheProfileScreens) {
  struct Case {
    int scene;
    const char* back_to;  // nullptr: the update goes on
  };
  // The scenes from 22 to 33 except 26 react to Alt+F2; 21 and 34 mark the outside of that range.
  // Scenes 23, 29, 30 and 32 go back to the mode select, the others in the range to the main menu.
  constexpr Case kCases[] = {
      {2, nullptr},        {10, nullptr},       {21, nullptr},       {22, "main menu"},
      {23, "mode select"}, {24, "main menu"},   {25, "main menu"},   {26, nullptr},
      {27, "main menu"},   {28, "main menu"},   {29, "mode select"}, {30, "mode select"},
      {31, "main menu"},   {32, "mode select"}, {33, "main menu"},   {34, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.scene);
    cursor_.Init();
    WithCallbacks();
    log_.calls.clear();
    // With a true answer the result tells the two paths apart: leaving returns false, while an
    // update that goes on reaches decide and returns true.
    log_.decide_answer = true;
    fake_.returns.clear();
    fake_.scene = c.scene;
    cursor_.rowCount = 4;
    fake_.keys_held.insert(dik::kLeftAlt);
    fake_.PressKey(dik::kF2);
    // The extra right and decide presses are probes. They move the row to 1 and call decide only
    // if Update gets past the Alt+F2 check.
    const bool result = Frame(menu_pad::kRight | menu_pad::kDecide);
    fake_.keys_held.clear();

    if (c.back_to != nullptr) {
      EXPECT_FALSE(result);
      EXPECT_EQ(fake_.returns, (Strings{c.back_to}));
      EXPECT_EQ(cursor_.row, 0) << "nothing else looked at";
      EXPECT_TRUE(log_.calls.empty());
    } else {
      EXPECT_TRUE(result);
      EXPECT_TRUE(fake_.returns.empty());
      EXPECT_EQ(cursor_.row, 1);
    }
  }
}

TEST_F(MenuCursorTest, AltF2NeedsAnAltKeyHeldAndANewF2Press) {
  fake_.scene = 25;
  struct Case {
    int alt;  // 0: none
    bool f2_new;
    bool leaves;
  };
  constexpr Case kCases[] = {
      {dik::kLeftAlt, true, true},
      {dik::kRightAlt, true, true},
      {0, true, false},
      {dik::kLeftAlt, false, false},  // F2 only held
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "alt " << c.alt << " new F2 " << c.f2_new);
    fake_.returns.clear();
    // The sets are filled directly, not through PressKey, so that F2 can be held without being
    // newly pressed.
    if (c.alt != 0) fake_.keys_held.insert(c.alt);
    fake_.keys_held.insert(dik::kF2);
    if (c.f2_new) fake_.keys_pressed.insert(dik::kF2);
    Frame();
    // Alt and F2 would otherwise carry over into the next case. The new presses need no clearing,
    // since Frame has dropped them.
    fake_.keys_held.clear();
    EXPECT_EQ(fake_.returns.size(), c.leaves ? 1u : 0u);
  }
}

TEST_F(MenuCursorTest, AltF3RestartsALessonUnderWay) {
  struct Case {
    int scene;
    std::int32_t var16;
    std::int32_t var17;
    bool restarts;
    bool goes_on;
  };
  // The columns are scene, variables 16 and 17, whether the lesson restarts and whether the update
  // goes on. Either variable other than -1 is enough, so 0 counts as a chosen lesson. In scene 30
  // the update ends at Alt+F3 even when there is nothing to restart.
  constexpr Case kCases[] = {
      {30, 0, -1, true, false},    // a lesson chosen
      {30, -1, 2, true, false},    // likewise
      {30, 3, 4, true, false},     // both
      {30, -1, -1, false, false},  // no lesson chosen: the keys are still swallowed
      {29, 0, 0, false, true},     // outside the lessons Alt+F3 means nothing here
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "scene " << c.scene << " vars " << c.var16 << " " << c.var17);
    cursor_.Init();
    WithCallbacks();
    log_.calls.clear();
    fake_.returns.clear();
    fake_.scene = c.scene;
    fake_.game_vars = {{16, c.var16}, {17, c.var17}};
    fake_.keys_held.insert(dik::kRightAlt);
    fake_.PressKey(dik::kF3);
    // Decide is the probe here: its callback is logged only when the update gets past Alt+F3.
    Frame(menu_pad::kDecide);
    fake_.keys_held.clear();

    EXPECT_EQ(fake_.returns, c.restarts ? Strings{"lesson start"} : Strings{});
    EXPECT_EQ(log_.calls.size(), c.goes_on ? 1u : 0u);
  }
}

// The open dialog and the hold-off count are tried one at a time, so each has to block alone.
// Every kind of input is given at once, and a delay of 1 would fire decide at the first update
// that was let through.
TEST_F(MenuCursorTest, NothingHappensWhileTheQuitDialogIsOpenOrInputIsHeldOff) {
  for (const bool quit_dialog : {true, false}) {
    SCOPED_TRACE(quit_dialog);
    cursor_.Init();
    WithCallbacks();
    cursor_.rowCount = 4;
    cursor_.delayFrames = 1;
    cursor_.lastMove = kMenuMoveUp;
    fake_.quit_dialog_open = quit_dialog;
    fake_.hold_off = quit_dialog ? 0 : 3;
    fake_.scene = 25;
    fake_.keys_held.insert(dik::kLeftAlt);
    fake_.PressKey(dik::kF2);

    EXPECT_FALSE(Frame(menu_pad::kRight | menu_pad::kDecide | menu_pad::kCancel));
    fake_.keys_held.clear();
    EXPECT_EQ(cursor_.row, 0);
    EXPECT_EQ(cursor_.delayFrames, 1) << "the delay does not run down either";
    EXPECT_EQ(cursor_.lastMove, kMenuMoveUp);
    EXPECT_TRUE(log_.calls.empty());
    EXPECT_TRUE(fake_.returns.empty());
    EXPECT_TRUE(fake_.sounds.empty());
  }
  // The second pass left delayFrames at 1 and its presses are gone, so the decide that follows can
  // come only from the delay.
  fake_.quit_dialog_open = false;
  fake_.hold_off = 0;
  Frame();
  EXPECT_EQ(log_.calls, (Strings{"decide 0 column 0"})) << "the delay resumes once input is back";
}

// The installed context points into this test's fake_, so it has to be reset before the test ends.
// Left from row 0 of 3 wraps to 2.
TEST_F(MenuCursorTest, UpdateWithoutArgumentUsesTheInstalledContext) {
  SetMenuCursorContext(fake_.Context());
  cursor_.rowCount = 3;
  fake_.pad_pressed = menu_pad::kLeft;
  cursor_.Update();
  EXPECT_EQ(cursor_.row, 2);
  ResetMenuCursorContext();

  // The game's own services answer "no input" before the program has set
  // up its window and keyboard.
  cursor_.Update();
  // Update without Frame does not clear the left press, so the fake still holds it. Had the reset
  // not taken effect, the row would be 1 now.
  EXPECT_EQ(cursor_.row, 2);
  EXPECT_EQ(cursor_.lastMove, kMenuMoveNone);
}

// Checks only that each function is set; none of them is called.
TEST(MenuCursorContextTest, TheDefaultContextBindsEveryService) {
  const MenuCursorContext context = DefaultMenuCursorContext();
  EXPECT_TRUE(context.is_player_button_pressed);
  EXPECT_TRUE(context.get_key_pressed);
  EXPECT_TRUE(context.get_key_held);
  EXPECT_TRUE(context.play_sound_id);
  EXPECT_TRUE(context.current_scene);
  EXPECT_TRUE(context.get_game_var);
  EXPECT_TRUE(context.return_to_main_menu);
  EXPECT_TRUE(context.return_to_player_mode_select);
  EXPECT_TRUE(context.return_to_lesson_start);
  EXPECT_TRUE(context.quit_dialog_open);
  EXPECT_TRUE(context.input_hold_off);
}

}  // namespace
}  // namespace kwal
