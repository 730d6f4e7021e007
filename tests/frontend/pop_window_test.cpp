// The pop-up windows: the answer comes only after the opening, Y and N
// decide a second later, cancel answers each class's own value, deletion
// with and without the closing animation, and the list windows' rows.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "frontend/menu_cursor_context.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/list_windows.h"
#include "frontend/popups/user_select_window.h"
#include "frontend/popups/yes_no_windows.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_identity.h"
#include "platform/input/dik_codes.h"

namespace kwal {
namespace {

namespace dik = platform::dik;

constexpr std::uint32_t kDecide = menu_pad::kDecide;
constexpr std::uint32_t kCancel = menu_pad::kCancel;
constexpr std::uint32_t kDown = menu_pad::kDown;
constexpr std::uint32_t kUp = menu_pad::kUp;
// The opening takes 20 steps of 0.05 and the frame that ends it.
constexpr int kOpeningFrames = 21;

// The first line's four half-width letters are what the width check of the centred question
// counts.
const char* const kTwoLines[] = {"AAAA", "BB"};

// OpenWindow is public because the lambdas in the cancel table call it from outside the class.
class PopWindowTest : public testing::ScreenTaskTest {
 public:
  // Creates, places and opens a window of any pop-up class. It is returned at the start of its
  // opening, so a test that wants to press keys first runs kOpeningFrames frames. The task system
  // destroys the window, not the caller.
  template <class T, class... Args>
  T* OpenWindow(Args&&... args) {
    T* window = Create<T>(std::forward<Args>(args)...);
    window->SetPos(160, 200);
    window->Open();
    return window;
  }
};

// A result of -1 means that nothing has been decided. Keys are tried in two states that must
// ignore them: before Open, and during the 20 growing frames.
TEST_F(PopWindowTest, TheAnswerWaitsForADecisionAndTheOpeningTakesNoInput) {
  auto* window = Create<YnExitWindowClass>();
  EXPECT_EQ(window->GetResult(), -1);
  Frame(kDecide);
  EXPECT_EQ(window->GetResult(), -1) << "not open yet";
  EXPECT_FALSE(window->IsShown());
  window->Open();
  // Covers frames 1 to 20, with cancel in the odd ones and decide in the even ones, so both ways
  // of answering are tried against the opening.
  for (int frame = 1; frame < kOpeningFrames; ++frame) {
    Frame(frame % 2 == 0 ? kDecide : kCancel);
    EXPECT_EQ(window->GetResult(), -1) << frame;
    EXPECT_EQ(SpritesNamed("_yes.dds"), 0) << "the choices come with the full size";
  }
  Frame(kUp);
  EXPECT_EQ(window->scale, 1.0f);
  EXPECT_EQ(window->choice, 0);
  EXPECT_EQ(SpritesNamed("_yes.dds"), 1);
  EXPECT_EQ(window->GetResult(), -1);
  Frame(kDecide);
  EXPECT_EQ(window->GetResult(), 0);
}

// The second is counted as 60 frames: the result stays at -1 for 59 frames after the key and is
// set in the 60th.
TEST_F(PopWindowTest, YAndNShowTheirChoiceAtOnceAndDecideASecondLater) {
  const std::pair<int, std::int16_t> cases[] = {{dik::kY, 0}, {dik::kN, 1}};
  for (const auto& [key, answer] : cases) {
    auto* window = OpenWindow<YnNormalWindowClass>();
    Frames(kOpeningFrames);
    Frame(0, key);
    EXPECT_EQ(window->choice, answer);
    for (int frame = 1; frame < 60; ++frame) {
      // Cancel is pressed throughout the wait and neither stops the countdown nor changes the
      // answer to come.
      Frame(kCancel);
      ASSERT_EQ(window->GetResult(), -1) << frame;
    }
    Frame();
    EXPECT_EQ(window->GetResult(), answer);
    window->StartDelete();
    Frame();
  }
}

// The maker is a std::function because one of the lambdas captures the item array, which a plain
// function pointer could not hold.
struct CancelCase {
  const char* name;
  std::function<PopWindowTask*(PopWindowTest&)> make;
  std::int16_t result;
};

// Yes and no windows answer 1, the same as no, or stay at -1 with the question still open. The new
// normal window has a separate answer, 2, and the list windows return kListCancelled, which cannot
// be taken for a row.
TEST_F(PopWindowTest, CancelAnswersEachClassesOwnValueOrLeavesTheQuestionOpen) {
  const char* items[] = {"ONE", "TWO"};
  const CancelCase cases[] = {
      {"normal", [](PopWindowTest& t) { return t.OpenWindow<YnNormalWindowClass>(); }, -1},
      {"normal 2", [](PopWindowTest& t) { return t.OpenWindow<YnNormalWindow2Class>(kTwoLines, 1); }, -1},
      {"exit", [](PopWindowTest& t) { return t.OpenWindow<YnExitWindowClass>(); }, 1},
      {"option", [](PopWindowTest& t) { return t.OpenWindow<YnOptionWindowClass>(); }, 1},
      {"str",
       [](PopWindowTest& t) {
         return t.OpenWindow<YnStrWindowClass>(kTwoLines, std::int16_t{2}, std::uint8_t{0});
       },
       1},
      {"skill", [](PopWindowTest& t) { return t.OpenWindow<YnSkillWindowClass>(); }, -1},
      {"user delete", [](PopWindowTest& t) { return t.OpenWindow<YnUserDeleteWindowClass>(std::uint8_t{1}); },
       1},
      {"normal new", [](PopWindowTest& t) { return t.OpenWindow<YnNormalNewWindowClass>(); }, 2},
      {"user select", [](PopWindowTest& t) { return t.OpenWindow<YnUserSelectWindowClass>(std::uint8_t{1}); },
       1},
      {"multi",
       [&items](PopWindowTest& t) {
         return t.OpenWindow<YnMultiWindowClass>(items, std::int16_t{2}, std::int16_t{0}, nullptr);
       },
       kListCancelled},
      {"place", [](PopWindowTest& t) { return t.OpenWindow<YnPlaceWindowClass>(std::int16_t{-1}); },
       kListCancelled},
      {"days", [](PopWindowTest& t) { return t.OpenWindow<YnMultiWindow2Class>(std::int16_t{31}); },
       kListCancelled},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    PopWindowTask* window = c.make(*this);
    Frames(kOpeningFrames);
    // Drops the sounds made before the key press, so that the count below is that of the cancel
    // alone.
    input_.sounds.clear();
    Frame(kCancel);
    EXPECT_EQ(window->GetResult(), c.result);
    EXPECT_EQ(input_.SoundCount(3), 1) << "the cursor's cancel sound";
    // Deletion takes two frames, one to end the task and one to destroy it. Counting by the base
    // class then shows that no pop-up of any kind is carried over into the next case.
    window->StartDelete();
    Frame();
    Frame();
    EXPECT_EQ(Alive<PopWindowTask>(), 0);
  }
}

// StartDelete alone skips the animation. Calling Close first is what makes the deletion wait for
// the window to shrink.
TEST_F(PopWindowTest, DeletionEndsAnOpenWindowOnItsNextTurnOrAfterTheClosingAnimation) {
  auto* at_once = OpenWindow<YnExitWindowClass>();
  Frames(kOpeningFrames);
  at_once->StartDelete();
  Frame();
  EXPECT_EQ(SpritesNamed("_yes.dds"), 0);
  Frame();
  EXPECT_EQ(Alive<YnExitWindowClass>(), 0);

  auto* closing = OpenWindow<YnExitWindowClass>();
  Frames(kOpeningFrames);
  closing->Close();
  closing->StartDelete();
  int frames = 0;
  // The limit of 40 turns a window that never dies into a failed count instead of an endless loop.
  while (Alive<YnExitWindowClass>() > 0 && frames < 40) {
    Frame();
    ++frames;
    EXPECT_TRUE(draws_.sprites.empty()) << "nothing is drawn once deletion has started";
  }
  // The scale falls to nothing in 20 steps, the frame after ends the
  // animation and the task, and the next visit destroys it.
  EXPECT_EQ(frames, 22);
}

// The deleted slot is also the selected one, so the selection has to move. It moves to the guest
// even when the answer is no and the slot's data stays.
TEST_F(PopWindowTest, UserDeleteEmptiesTheSlotOnlyOnYesAndLeavesTheGuestCurrentEitherWay) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    ResetSlotPlayerData(2);
    SelectPlayerSlot(2);
    // A non-zero first byte marks the name as present; after a yes it reads 0, an empty name.
    GetPlayerData(2).name[0] = 'K';
    auto* window = OpenWindow<YnUserDeleteWindowClass>(std::uint8_t{2});
    Frames(kOpeningFrames);
    // The highlight starts on no, so a bare decide keeps the player and one step up is needed to
    // delete.
    if (yes) Frame(kUp);
    Frame(kDecide);
    EXPECT_EQ(window->GetResult(), yes ? 0 : 1);
    EXPECT_EQ(GetPlayerSlot(), kGuestSlot);
    EXPECT_EQ(GetPlayerData(2).name[0], yes ? 0 : 'K');
    window->StartDelete();
    Frame();
  }
}

// Colours are ARGB, and the window's scale doubles as its opacity. At scale 0.5 the alpha 255
// becomes 127.5, cut to 127 or 0x7F, while the red stays at full strength.
TEST_F(PopWindowTest, AStrWindowLineTakesItsColourWithinTheWindowsAlpha) {
  const std::uint32_t colours[] = {0xFFFF0000, 0x00FFFFFF};
  auto* window = OpenWindow<YnStrWindowClass>(kTwoLines, std::int16_t{2}, std::uint8_t{0}, colours);
  EXPECT_EQ(window->choice, 0) << "the caller's first choice";
  Frames(kOpeningFrames);
  EXPECT_EQ(window->LineColour(0), 0xFFFF0000u);
  EXPECT_EQ(window->LineColour(1) >> 24, 0u) << "an alpha of 0 hides the line";
  window->scale = 0.5f;
  EXPECT_EQ(window->LineColour(0), 0x7FFF0000u);
  // Without a colour array the lines are white. The scale is then set by hand to give full opacity
  // without running the opening.
  auto* plain = OpenWindow<YnStrWindowClass>(kTwoLines, std::int16_t{2}, std::uint8_t{1});
  EXPECT_EQ(plain->choice, 1);
  plain->scale = 1.0f;
  EXPECT_EQ(plain->LineColour(1), 0xFFFFFFFFu);
}

// Four letters of 8 pixels plus 48 make a width of 80. The height is 24 + 97 = 121, rounded down
// to a multiple of 16 by the integer division, so 112. The top is then (480 - 112) / 2 = 184,
// which is computed from the height and not taken from the position OpenWindow set.
TEST_F(PopWindowTest, TheCentredQuestionIsSizedToItsLine) {
  auto* window = OpenWindow<YnNormalWindow2Class>(kTwoLines, 1);
  EXPECT_EQ(window->Width(), 48.0f + 8.0f * 4);
  EXPECT_EQ(window->Height(), static_cast<float>((24 + 97) / 16 * 16));
  EXPECT_EQ(window->Top(), (480.0f - window->Height()) / 2);
}

// Ten rows are visible, and the view moves only when the choice would leave it. Going down, choice
// 9 still fits with top 0 and choice 10 moves top to 1. At the last row, 31, top is 22. Going back
// up, the view stays until choice 21 passes its upper edge.
TEST_F(PopWindowTest, TheDayListKeepsItsChoiceInViewAndMarksTheRowsBeyondIt) {
  auto* window = OpenWindow<YnMultiWindow2Class>(std::int16_t{32});
  Frames(kOpeningFrames);
  struct Step {
    std::uint32_t pad;
    int repeat;
    std::int16_t choice;
    std::int16_t top;
    int up_marks;
    int down_marks;
  };
  // Down to the last day, then back up to "any day of the month"; the list
  // stops at its ends.
  const Step steps[] = {{0, 1, 0, 0, 0, 1},        {kDown, 9, 9, 0, 0, 1},   {kDown, 1, 10, 1, 1, 1},
                        {kDown, 21, 31, 22, 1, 0}, {kDown, 1, 31, 22, 1, 0}, {kUp, 9, 22, 22, 1, 0},
                        {kUp, 1, 21, 21, 1, 1},    {kUp, 21, 0, 0, 0, 1},    {kUp, 1, 0, 0, 0, 1}};
  for (const Step& step : steps) {
    for (int i = 0; i < step.repeat; ++i) Frame(step.pad);
    SCOPED_TRACE(step.choice);
    EXPECT_EQ(window->choice, step.choice);
    EXPECT_EQ(window->top, step.top);
    // An upper mark means that rows are hidden above the view, a lower one that rows are hidden
    // below. With top 22 the view ends on row 31, so the lower mark is gone.
    EXPECT_EQ(SpritesNamed("_cursor_t.dds"), step.up_marks);
    EXPECT_EQ(SpritesNamed("_cursor_d.dds"), step.down_marks);
  }
  Frame(kDecide);
  EXPECT_EQ(window->GetResult(), 0);
}

// Exactly ten rows fill the view, so it never scrolls and shows no mark, and the twelve presses
// stop at row 9.
TEST_F(PopWindowTest, ADayListOfTenRowsShowsThemAll) {
  auto* window = OpenWindow<YnMultiWindow2Class>(std::int16_t{10});
  Frames(kOpeningFrames);
  for (int i = 0; i < 12; ++i) Frame(kDown);
  EXPECT_EQ(window->choice, 9);
  EXPECT_EQ(window->top, 0);
  EXPECT_EQ(SpritesNamed("_cursor_d.dds"), 0);
  // The integer division 19 / 10 gives 1.
  EXPECT_EQ(window->cursor.rowCount, (2 * 10 - 1) / 10);
}

// Region -1 asks for the list of regions; from 0 up the number picks a region, whose name becomes
// the title. Rows carry brackets around the name, the title does not.
TEST_F(PopWindowTest, ThePlacePickerListsTheRegionsOrOneRegionsPrefecturesUnderItsName) {
  struct PlaceCase {
    std::int16_t region;
    std::size_t rows;
    const char* first;
    const char* title;
  };
  const PlaceCase cases[] = {
      // "【北海道地方】", no title
      {-1, 9, "\x81\x79\x96\x6b\x8a\x43\x93\xb9\x92\x6e\x95\xfb\x81\x7a", nullptr},
      // "【茨城県】" under "関東地方"
      {2, 7, "\x81\x79\x88\xef\x8f\xe9\x8c\xa7\x81\x7a", "\x8a\xd6\x93\x8c\x92\x6e\x95\xfb"},
      // "【海外（日本国外）】" under "海外（日本国外）"
      {8, 1, "\x81\x79\x8a\x43\x8a\x4f\x81\x69\x93\xfa\x96\x7b\x8d\x91\x8a\x4f\x81\x6a\x81\x7a",
       "\x8a\x43\x8a\x4f\x81\x69\x93\xfa\x96\x7b\x8d\x91\x8a\x4f\x81\x6a"},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.region);
    auto* window = OpenWindow<YnPlaceWindowClass>(c.region);
    ASSERT_EQ(window->rows.size(), c.rows);
    EXPECT_STREQ(window->rows[0], c.first);
    if (c.title == nullptr) {
      EXPECT_EQ(window->title, nullptr);
    } else {
      EXPECT_STREQ(window->title, c.title);
    }
    // Rows are 20 high with 32 around them, and a title takes one more row. Nine regions give 212,
    // seven prefectures under a title 192, and the single row under a title 72.
    EXPECT_EQ(window->Height(),
              20.0f * static_cast<float>(c.rows) + 32.0f + (c.title != nullptr ? 20.0f : 0.0f));
    EXPECT_EQ(window->cursor.columnCount, static_cast<std::int32_t>(c.rows));
    Frames(kOpeningFrames);
    // Unlike the day list, this one wraps at its ends. With a single row the step up stays on row
    // 0, which is also the last.
    Frame(kUp);  // round to the last row
    Frame(kDecide);
    EXPECT_EQ(window->GetResult(), static_cast<std::int16_t>(c.rows - 1));
    window->StartDelete();
    Frame();
  }
}

// With three rows the valid choices are 0 to 2, so 3 and -1 both fall back to row 0.
TEST_F(PopWindowTest, AListStartsOnItsInitialChoiceWhenThatIsOneOfItsRows) {
  const char* items[] = {"ONE", "TWO", "THREE"};
  const std::pair<std::int16_t, std::int16_t> cases[] = {{2, 2}, {3, 0}, {-1, 0}};
  for (const auto& [initial, choice] : cases) {
    auto* window = OpenWindow<YnMultiWindowClass>(items, std::int16_t{3}, initial, "TITLE");
    EXPECT_EQ(window->choice, choice) << initial;
    // "THREE" and "TITLE" are both five letters long, so the width is 8 * 5 + 40 = 80. The title
    // adds its own 20 to the height, which comes to 112.
    EXPECT_EQ(window->Width(), 8.0f * 5 + 40);
    EXPECT_EQ(window->Height(), 20.0f * 3 + 32 + 20);
  }
}

}  // namespace
}  // namespace kwal
