// The question dialogs and list pickers of the clone search: the lists they
// open, the day counts by month, the yes/no box's width and the answers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frontend/menu_cursor_context.h"
#include "frontend/popup_fixture.h"
#include "frontend/popups/list_windows.h"
#include "gamestate/region_table.h"
#include "profile/dialogs/list_pickers.h"
#include "profile/dialogs/message_dialogs.h"
#include "profile/dialogs/picker_texts.h"

namespace kwal {
namespace {

TEST(DayPickerTest, OffersAnyDayAndEveryDayOfTheMonth) {
  // The days of each month plus one entry for any day: 31 days give 32 items, and February, at
  // index 1, counts 29 days and gives 30.
  const int counts[12] = {32, 30, 32, 31, 32, 31, 32, 32, 31, 32, 31, 32};
  for (int month = 0; month < 12; ++month) EXPECT_EQ(DayPickerItemCount(month), counts[month]) << month;
}

// The widths fit 8 pixels a byte, plus 32 once the text exceeds 200 pixels. 25 bytes are exactly
// 200 and keep the minimum, 26 bytes are 208 and give 240, and 40 bytes are 320 and give 352.
TEST(YesNoBoxTest, TheBoxWidensOnlyPastTwoHundredPixelsOfText) {
  struct Case {
    std::size_t bytes;
    float width;
  };
  for (const Case c :
       {Case{0, 200.0f}, Case{24, 200.0f}, Case{25, 200.0f}, Case{26, 240.0f}, Case{40, 352.0f}}) {
    EXPECT_EQ(YesNoBoxWidth(c.bytes), c.width) << c.bytes;
  }
}

class InputDialogTest : public testing::ScreenTaskTest {
 public:
  // Public because the table's lambdas receive an InputDialogTest&, and C++ does not let a test
  // class derived from it reach protected members through such a reference.
  template <class T, class... Args>
  ListPickerTask* Make(Args... args) {
    return Create<T>(args...);
  }

 protected:
  // picker_ must be set before this is called. The result is null if the picker has no window by
  // then or one of another class, so callers that use the list check it first.
  YnMultiWindowClass* OpenList() {
    Frame();
    Frames(20);  // the pop-up opens
    return dynamic_cast<YnMultiWindowClass*>(picker_->window);
  }
  ListPickerTask* picker_ = nullptr;
};

TEST_F(InputDialogTest, EachPickerListsItsTitleAndItemsAsWritten) {
  struct Case {
    const char* name;
    // A factory rather than a finished picker, so that each one is created only when its turn in
    // the loop comes.
    std::function<ListPickerTask*(InputDialogTest&)> create;
    const char* title;
    std::size_t count;
    const char* first;
    const char* last;
  };
  const Case cases[] = {
      {"search key", [](InputDialogTest& t) { return t.Make<inputKey1Task>(); }, kSearchKeyTitle, 9,
       kSearchKeyItems[0], kSearchKeyItems[8]},
      {"month", [](InputDialogTest& t) { return t.Make<inputMonthTask>(); }, kMonthTitle, 12, kMonthItems[0],
       kMonthItems[11]},
      {"rank", [](InputDialogTest& t) { return t.Make<inputRankTask>(); }, kRankTitle, 9, kRankItems[0],
       kRankItems[8]},
      {"rank 2", [](InputDialogTest& t) { return t.Make<inputRank2Task>(); }, kRank2Title, 3, kRank2Items[0],
       kRank2Items[2]},
      {"win ratio", [](InputDialogTest& t) { return t.Make<inputRank3Task>(); }, kWinRatioTitle, 5,
       kWinRatioItems[0], kWinRatioItems[4]},
      {"typing ability", [](InputDialogTest& t) { return t.Make<inputTypingAbilityTask>(); },
       kTypingAbilityTitle, 6, kTypingAbilityItems[0], kTypingAbilityItems[5]},
      {"genre", [](InputDialogTest& t) { return t.Make<inputGenreAbilityTask>(); }, kGenreTitle, 6,
       kGenreItems[0], kGenreItems[5]},
      {"age", [](InputDialogTest& t) { return t.Make<inputAgeTask>(); }, kAgeTitle, 7, kAgeItems[0],
       kAgeItems[6]},
      {"constellation", [](InputDialogTest& t) { return t.Make<inputConstellationTask>(); },
       kConstellationTitle, 12, kConstellationItems[0], kConstellationItems[11]},
      // Regions 0 and 8 hold a single prefecture each.
      {"location in region 0", [](InputDialogTest& t) { return t.Make<inputLocationTask>(0); },
       kLocationTitle, 2, kLocationAnywhere, GetPrefectureName(PrefectureFromRegionIndex(0, 0))},
      {"location in region 8", [](InputDialogTest& t) { return t.Make<inputLocationTask>(8); },
       kLocationTitle, 2, kLocationAnywhere, GetPrefectureName(PrefectureFromRegionIndex(8, 0))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picker_ = c.create(*this);
    YnMultiWindowClass* list = OpenList();
    // ASSERT rather than EXPECT, as the list is dereferenced right below. The count is asserted
    // for a similar reason: front and back are undefined on an empty vector.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title, c.title);
    ASSERT_EQ(list->items.size(), c.count);
    EXPECT_EQ(list->items.front(), c.first);
    EXPECT_EQ(list->items.back(), c.last);
    // Each picker is closed, and two frames run, before the next case overwrites picker_.
    PersonalCloneModeTask::Close(picker_);
    Frames(2);
  }
  // The exact bytes of a few items, spaces included.
  EXPECT_STREQ(kSearchKeyItems[1], " \x81\x40\x81\x40\x92\x61\x90\xb6\x93\xfa     ");
  EXPECT_STREQ(kMonthItems[0], "\x81\x40\x82\x50\x8c\x8e");
  EXPECT_STREQ(kConstellationItems[11], "  \x82\xa4\x82\xa8\x8d\xc0");
}

TEST_F(InputDialogTest, ADecidedPickerAnswersTheIndexAndACancelledOneMinusOne) {
  picker_ = Create<inputAgeTask>();
  OpenList();
  // The cursor starts on item 0, so two presses down and a decision answer index 2. The result
  // only tells a decision (0) from a cancel (1); the chosen index is in value.
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDown);
  Frame(menu_pad::kDecide);
  // A list picker does not have its answer checked right after the key: these frames give the
  // pop-up time to close, and the window pointer must be null by then.
  Frames(30);
  EXPECT_EQ(picker_->result, 0);
  EXPECT_EQ(picker_->value, 2);
  EXPECT_EQ(picker_->window, nullptr) << "the pop-up goes once it has answered";
  PersonalCloneModeTask::Close(picker_);
  Frames(2);

  picker_ = Create<inputDayTask>(1);
  Frame();
  Frames(20);
  // The day picker opens a different window class, which is why OpenList, with its cast to
  // YnMultiWindowClass, is not used here.
  auto* days = dynamic_cast<YnMultiWindow2Class*>(picker_->window);
  ASSERT_NE(days, nullptr);
  EXPECT_EQ(days->count, 30) << "February with the 29th";
  Frame(menu_pad::kCancel);
  Frames(30);
  EXPECT_EQ(picker_->result, 1);
  EXPECT_EQ(picker_->value, -1);
}

TEST_F(InputDialogTest, TheYesNoQuestionAnswersZeroForYesAndOneForNoOrCancel) {
  struct Case {
    std::uint32_t before;
    std::uint32_t answer;
    std::int16_t result;
  };
  // Yes is selected at first, so deciding at once answers 0 and moving down before it answers 1.
  // Cancel answers 1 even though the cursor is still on yes.
  for (const Case c : {Case{0, menu_pad::kDecide, 0}, Case{menu_pad::kDown, menu_pad::kDecide, 1},
                       Case{0, menu_pad::kCancel, 1}}) {
    auto* question = Create<inputYesNoTask>("ok?");
    Frame();
    // A before of 0 means that no key comes first, and then no extra frame is run.
    if (c.before != 0) Frame(c.before);
    Frame(c.answer);
    // The answer must be there after the single frame of the key press, with no closing animation
    // to wait for as with the lists.
    EXPECT_EQ(question->result, c.result) << c.before << " " << c.answer;
    EXPECT_EQ(question->subState, 1);
    PersonalCloneModeTask::Close(question);
    Frames(2);
  }
}

TEST_F(InputDialogTest, TheOkMessageWithoutTextDimsTheScreenAndWaitsForEitherKey) {
  for (const std::uint32_t key : {menu_pad::kDecide, menu_pad::kCancel}) {
    auto* message = Create<inputOkTask>();
    // Frames without a key must leave the message running; otherwise the 0 checked after the key
    // press could have come from the message ending by itself.
    Frames(3);
    EXPECT_EQ(message->result, kScreenRunning);
    Frame(key);
    // Both keys give the same result, so a caller cannot tell a decision from a cancel.
    EXPECT_EQ(message->result, 0);
    PersonalCloneModeTask::Close(message);
    Frames(2);
  }
}

}  // namespace
}  // namespace kwal
