// The word-quiz selection: the quizzes the profile's typing points open,
// the slide between them, the two-step start with the rows locked in the
// confirmation, the game variable that remembers the quiz and the advice
// entry that opens its confirmation at once.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/scenes/game_globals.h"
#include "app/scenes/scene_machine.h"
#include "frontend/mode_select/gm_brain_class.h"
#include "frontend/mode_select/gm_brain_texts.h"
#include "frontend/selection_screen_fixture.h"
#include "gamestate/clone_slots.h"
#include "gamestate/credits.h"
#include "gamestate/game_vars.h"
#include "gamestate/player_slot.h"
#include "gamestate/profile_blocks.h"
#include "gamestate/stage_number.h"
#include "modes/brain_shock/brain_shock_rules.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

using BrainOpener = testing::SelectionScreenOpener<GmBrainClass>;

class BrainSelectionTest : public testing::SelectionScreenTest {
 protected:
  static void GivePoints(std::uint32_t points) { GetExperiencePoints(0) = points; }
  BrainOpener* Open() {
    BrainOpener* opener = OpenScreen<GmBrainClass>();
    Frames(5);  // the warm-up frames
    return opener;
  }
};

TEST_F(BrainSelectionTest, TypingPointsOpenTheQuizzesInOrder) {
  struct Case {
    std::uint32_t points;
    std::vector<std::int16_t> listed;
  };
  const Case cases[] = {
      {0, {0, 3, 6, 8}},
      {999, {0, 3, 6, 8}},
      {1000, {0, 1, 3, 6, 8}},
      {2100, {0, 1, 3, 4, 6, 7, 8, 9}},
      {2899, {0, 1, 2, 3, 4, 6, 7, 8, 9}},
      {2900, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {0xFFFFFFFFu, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    const std::array<std::int16_t, 10> list = ListBrainQuizzes(c.points);
    std::vector<std::int16_t> listed;
    for (std::int16_t quiz : list) {
      if (quiz >= 0) listed.push_back(quiz);
    }
    EXPECT_EQ(listed, c.listed) << c.points;
    for (std::size_t i = listed.size(); i < list.size(); ++i) EXPECT_EQ(list[i], -1) << c.points;
  }
}

// Right slides to the next listed quiz; decide asks for the confirmation,
// whose rows stay locked; cancel goes back; decide twice starts the quiz's
// stage and remembers it.
TEST_F(BrainSelectionTest, TheQuizStartsAfterItsConfirmationAndIsRemembered) {
  GivePoints(1000);
  SetGameVar(kBrainAdviceVar, 7);
  BrainOpener* opener = Open();
  GmBrainClass* screen = opener->screen;
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->count, 5);
  EXPECT_EQ(screen->advice_entry, 7);
  Frame();
  EXPECT_NE(screen->navigator, nullptr);
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->sub_state, kBrainSlideToNext);
  Frames(22);
  EXPECT_EQ(screen->sub_state, kBrainList);
  EXPECT_EQ(screen->list_position, 1);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kBrainConfirm);
  EXPECT_EQ(screen->navigator, nullptr);
  Frame(menu_pad::kRight);
  EXPECT_EQ(screen->cursor.rowsLocked, 1);
  EXPECT_EQ(screen->list_position, 1);
  Frame(menu_pad::kCancel);
  EXPECT_EQ(screen->sub_state, kBrainList);
  EXPECT_EQ(screen->cursor.rowsLocked, 0);
  EXPECT_EQ(screen->GetResult(), kModeNoResult);
  Frame();
  Frame(menu_pad::kDecide);
  Frame(menu_pad::kDecide);
  EXPECT_EQ(screen->sub_state, kBrainStarting);
  EXPECT_EQ(GetGameVar(kBrainQuizVar), 1);
  EXPECT_EQ(GetGameVar(kBrainAdviceVar), -1);
  EXPECT_EQ(GetStageNumber(), 54);
  EXPECT_FALSE(IsCloneEnabled());
  EXPECT_EQ(GetSideRecord(0).lives, 5);
  EXPECT_EQ(GetPendingSceneRequest(), 10);
  EXPECT_TRUE(IsStartPressQueued());
}

TEST_F(BrainSelectionTest, TheRememberedQuizIsHighlightedAgainAndTheAdviceOpensItsConfirmation) {
  struct Case {
    const char* what;
    std::int32_t remembered;
    std::int32_t advice;
    std::int16_t position;
    std::int16_t sub_state;
  };
  // With 0 points the list is quizzes 0, 3, 6 and 8.
  const Case cases[] = {
      {"quiz 6 is at position 2", 6, -1, 2, kBrainList},
      {"a quiz not listed opens at 0", 5, -1, 0, kBrainList},
      {"the advice opens quiz 8's confirmation", 8, 1, 3, kBrainConfirm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetGameVar(kBrainQuizVar, c.remembered);
    SetGameVar(kBrainAdviceVar, c.advice);
    BrainOpener* opener = Open();
    ASSERT_NE(opener->screen, nullptr);
    EXPECT_EQ(opener->screen->list_position, c.position);
    EXPECT_EQ(opener->screen->sub_state, c.sub_state);
    if (c.sub_state == kBrainConfirm) {
      Frame(menu_pad::kDecide);
      EXPECT_EQ(GetStageNumber(), 61);
      EXPECT_EQ(GetGameVar(kBrainQuizVar), 8);
      RequestScene(-1);
      ClearStartPress();
    } else {
      Frame(menu_pad::kCancel);
      Frame();
      EXPECT_EQ(opener->result, kModeCancelled);
      EXPECT_EQ(GetGameVar(kBrainQuizVar), -1);
      EXPECT_EQ(GetGameVar(kBrainAdviceVar), -1);
    }
  }
}

// The number a pass line names (full-width or plain digits, in CP932), in
// milliseconds when seconds ("秒") follow it.
std::int32_t NamedPassLine(std::string_view text) {
  std::int32_t value = 0;
  std::size_t i = 0;
  bool digits = false;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool full_width = byte == 0x82 && i + 1 < text.size() &&
                            static_cast<unsigned char>(text[i + 1]) >= 0x4F &&
                            static_cast<unsigned char>(text[i + 1]) <= 0x58;
    if (full_width) {
      value = value * 10 + (static_cast<unsigned char>(text[i + 1]) - 0x4F);
      digits = true;
      i += 2;
    } else if (byte >= '0' && byte <= '9') {
      value = value * 10 + (byte - '0');
      digits = true;
      ++i;
    } else if (digits) {
      break;
    } else {
      i += byte >= 0x80 ? 2 : 1;
    }
  }
  const bool seconds = text.substr(i, 2) == std::string_view("\x95\x62");
  return seconds ? value * 1000 : value;
}

// The result says a play passed by the very line the quiz's rules page
// names, at the line itself too.
TEST(BrainPassLineTest, TheResultsPassLineIsTheOneTheRulesPageNames) {
  for (int quiz = 0; quiz < kBrainQuizCount; ++quiz) {
    const int stage = kFirstBrainStage + quiz;
    const std::int32_t line = NamedPassLine(kBrainQuizTexts[quiz].pass_line);
    EXPECT_EQ(BrainPassLine(stage), line) << quiz;
    const std::int32_t worse = IsBrainPointsStage(stage) ? line - 1 : line + 1;
    EXPECT_TRUE(MeetsBrainPassLine(stage, line)) << quiz;
    EXPECT_FALSE(MeetsBrainPassLine(stage, worse)) << quiz;
  }
}

}  // namespace
}  // namespace kwal
