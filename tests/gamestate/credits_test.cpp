/*
 * Checks how credits are counted, spent and drawn. The tests work on one shared credit record,
 * which they fill through the setters or by writing its fields, then read back after UseCredit or
 * a drawing call. Spending depends on the scene passed in, the costs and whether the sides share a
 * counter; drawing depends on a display context and on a frame counter in the record that moves
 * with each visible drawing.
 */
#include "gamestate/credits.h"

#include <gtest/gtest.h>

#include <vector>

namespace kwal {
namespace {

// A context that is allowed to pay, so that tests using it fail or succeed on the counters alone.
constexpr CreditUseContext kStagePlay{10, false, false};

class CreditsTest : public ::testing::Test {
 protected:
  // The record outlives a test, so it is reset before each one. Both displays are also switched
  // off, and a drawing test turns on just the sides it expects to see.
  void SetUp() override {
    ResetCredits();
    GetCreditStateRecord().display_enabled[0] = GetCreditStateRecord().display_enabled[1] = 0;
  }
};

TEST_F(CreditsTest, SharedCreditsPayTwiceThenFail) {
  SetCredits(2);
  EXPECT_TRUE(HasCredits());
  EXPECT_TRUE(UseCredit(false, 0, kStagePlay));
  EXPECT_TRUE(UseCredit(true, 1, kStagePlay));  // side 1 pays from the shared counter
  EXPECT_FALSE(UseCredit(false, 0, kStagePlay));
  EXPECT_FALSE(HasCredits());
  EXPECT_EQ(GetCreditStateRecord().counters[0], 0u);
}

TEST_F(CreditsTest, FreePlayModeNeverSpends) {
  SetCreditMode(-1);
  EXPECT_TRUE(HasCredits());
  EXPECT_EQ(GetCreditState(), 2);
  // The first argument alternates, so both kinds of payment, start and continue, are tried against
  // the free-play counters.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(UseCredit(i % 2 == 0, 0, kStagePlay));
  EXPECT_EQ(GetCreditStateRecord().counters[0], kFreePlayCredits);
  EXPECT_EQ(GetCreditStateRecord().counters[1], kFreePlayCredits);
  ClearCredits();
  EXPECT_FALSE(HasCredits());
  EXPECT_EQ(GetCreditState(), 0);
}

TEST_F(CreditsTest, OnlyTheStageScenesPay) {
  struct Case {
    CreditUseContext context;
    bool pays;
  };
  // Scenes 10 and 13 pay with both flags off, scene 2 needs the last flag, and scene 5 does not
  // pay even with it. The middle flag blocks payment in scenes that otherwise pay. A refused
  // payment has to leave all 5 credits.
  constexpr Case kCases[] = {
      {{10, false, false}, true}, {{13, false, false}, true}, {{2, false, true}, true},
      {{2, false, false}, false}, {{5, false, true}, false},  {{10, true, false}, false},
      {{13, true, true}, false},
  };
  for (const Case& c : kCases) {
    SetCredits(5);
    EXPECT_EQ(UseCredit(false, 0, c.context), c.pays) << c.context.scene << c.context.result_phase;
    EXPECT_EQ(GetCreditStateRecord().counters[0], c.pays ? 4u : 5u);
  }
}

TEST_F(CreditsTest, PerSideCountersAndCosts) {
  CreditState& credits = GetCreditStateRecord();
  credits.per_side = true;
  credits.start_cost = 3;
  credits.continue_cost = 2;
  credits.counters[0] = 1;
  credits.counters[1] = 2;
  EXPECT_TRUE(HasCredits());  // side 1 can continue
  // Passing false asks for the start cost, 3, which side 1's 2 credits do not cover. Passing true
  // asks for the continue cost, 2, which takes them to 0.
  EXPECT_FALSE(UseCredit(false, 1, kStagePlay));
  EXPECT_TRUE(UseCredit(true, 1, kStagePlay));
  EXPECT_EQ(credits.counters[1], 0u);
  EXPECT_EQ(credits.counters[0], 1u);
  // Side 0 still holds 1 credit, but that is below both costs: having credits means being able to
  // pay, not having a counter above zero.
  EXPECT_FALSE(HasCredits());
  EXPECT_FALSE(UseCredit(false, 2, kStagePlay));  // no third side
}

// Returns the sprite numbers in drawing order. It is not a pure query: each call is a real drawing
// and may advance the display's frame counter.
std::vector<int> Sprites(const CreditDisplayContext& context) {
  std::vector<int> sprites;
  DrawCreditDisplays(context, [&sprites](const CreditSpritePut& put) { sprites.push_back(put.sprite); });
  return sprites;
}

// A context in which both sides may be drawn, with neither in play state 1, which means playing.
// The record's own display switches still decide which sides appear.
CreditDisplayContext StoryStage() {
  CreditDisplayContext context;
  context.scene = 10;
  context.story_stage = true;
  context.play_state[0] = 9;
  context.play_state[1] = 9;
  context.stage_number = 2;
  context.guest_slot = true;
  return context;
}

TEST_F(CreditsTest, DisplayShowsPromptAndCountWithCredits) {
  GetCreditStateRecord().display_enabled[0] = 1;
  SetCredits(12);
  std::vector<CreditSpritePut> puts;
  DrawCreditDisplays(StoryStage(), [&puts](const CreditSpritePut& put) { puts.push_back(put); });
  ASSERT_EQ(puts.size(), 4u);
  EXPECT_EQ(puts[0].sprite, 89);
  EXPECT_EQ(puts[0].x, 58.0f);
  EXPECT_EQ(puts[0].y, 414.0f);
  EXPECT_EQ(puts[1].sprite, 63);
  // A digit's sprite is 64 plus its value, so 12 gives 65 and 66, placed 12 apart.
  EXPECT_EQ(puts[2].sprite, 65);  // tens digit 1
  EXPECT_EQ(puts[2].x, 48.0f + 126);
  EXPECT_EQ(puts[3].sprite, 66);  // units digit 2
  EXPECT_EQ(puts[3].x, 48.0f + 138);
  EXPECT_EQ(puts[3].y, 428.0f);
}

TEST_F(CreditsTest, DisplayBlinksByPhase) {
  GetCreditStateRecord().display_enabled[0] = 1;
  GetCreditStateRecord().start_cost = 2;
  GetCreditStateRecord().continue_cost = 2;
  SetCredits(1);  // not enough to start: kind 1
  // Phase = frame / 32; kind 1 shows prompt and count, nothing, count alone.
  const std::vector<std::vector<int>> expected = {
      {63, 65}, {63, 65}, {}, {63, 65}, {63, 65}, {},
  };
  for (int phase = 0; phase < 6; ++phase) {
    GetCreditStateRecord().display_frame_counter = static_cast<std::uint32_t>(phase * 32);
    EXPECT_EQ(Sprites(StoryStage()), expected[phase]) << phase;  // no prompt: no credits
  }
  // The last pass set the counter to 160 and drew once, so one drawing adds one frame.
  EXPECT_EQ(GetCreditStateRecord().display_frame_counter, 5u * 32 + 1);
}

TEST_F(CreditsTest, DisplayConditions) {
  GetCreditStateRecord().display_enabled[0] = 1;
  GetCreditStateRecord().display_enabled[1] = 1;
  SetFreePlay();
  // In free play each side draws the prompt 89 and the single sprite 74 in place of a count.
  // Below, each context is rebuilt from StoryStage so that one changed field explains the result.
  EXPECT_EQ(Sprites(StoryStage()), (std::vector<int>{89, 74, 89, 74}));

  CreditDisplayContext context = StoryStage();
  context.clone_opponent = true;  // side 1 stays hidden
  EXPECT_EQ(Sprites(context), (std::vector<int>{89, 74}));
  context = StoryStage();
  context.guest_slot = false;
  EXPECT_EQ(Sprites(context), (std::vector<int>{89, 74}));
  context = StoryStage();
  context.play_state[0] = 1;  // playing
  EXPECT_EQ(Sprites(context), (std::vector<int>{89, 74}));
  context = StoryStage();
  context.story_stage = false;
  EXPECT_TRUE(Sprites(context).empty());
  context = StoryStage();
  context.route_panel_shown = true;  // its help text lies where they stand
  EXPECT_TRUE(Sprites(context).empty());
  context = StoryStage();
  context.scene = 2;
  // Outside the stage scenes the display must neither draw nor advance its blink, so the counter
  // is compared across the call.
  const std::uint32_t frame = GetCreditStateRecord().display_frame_counter;
  EXPECT_TRUE(Sprites(context).empty());
  EXPECT_EQ(GetCreditStateRecord().display_frame_counter, frame);
  GetCreditStateRecord().display_enabled[0] = GetCreditStateRecord().display_enabled[1] = 0;
  EXPECT_TRUE(Sprites(StoryStage()).empty());
}

}  // namespace
}  // namespace kwal
