/*
 * Checks which pieces of the game sheet each draw function puts, and their place, size, texture
 * part and flags. The fixture acquires the sheet for each test and drops it afterwards; the draws
 * land in a recording backend, which Rows and Xs turn into row names and x positions in draw
 * order. Clearing the backend starts a new comparison, so draws without a clear between them share
 * one list. The mission panel and the zombie counter also depend on a host object with fixed
 * answers, and the panel on the global stage number.
 */
#include "render2d/game_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamestate/stage_number.h"
#include "render2d/game_sheet_host.h"
#include "render2d/sheet_fixture.h"

namespace kwal::testing {
namespace {

class GameSheetTest : public SheetTest {
 protected:
  GameSheetTest() { AcquireGameSheet(); }
  // Runs before the SheetTest part is destroyed, so the sheet is dropped while the recording
  // backend still exists.
  ~GameSheetTest() override { DropGameSheet(); }

  // The row names of the drawn pieces.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const DrawnSprite& s : sprites()) {
      // Cuts off the common prefix and the last four characters, the length of ".dds":
      // "kwal_spr_game_1p.dds" becomes "1p".
      rows.push_back(s.texture.substr(std::string(kGameSheetTexturePrefix).size(),
                                      s.texture.size() - std::string(kGameSheetTexturePrefix).size() - 4));
    }
    return rows;
  }
  std::vector<float> Xs() const {
    std::vector<float> xs;
    for (const DrawnSprite& s : sprites()) xs.push_back(s.x);
    return xs;
  }
};

TEST_F(GameSheetTest, TheTableNamesEveryRowOnceInTheArchive) {
  EXPECT_EQ(GameSheet().row_count(), kGameSheetRows);
  EXPECT_EQ(GameSheet().row_names(0).texture, "kwal_spr_game_1p.dds");
  EXPECT_EQ(GameSheet().row_names(284).texture, "kwal_spr_game_survival_brain_kensikihandan_setumei_2.dds");
  EXPECT_EQ(GameSheet().row_names(449).texture, "kwal_spr_game_survival_panel.dds");
  EXPECT_EQ(GameSheet().row_names(449).archive, "fs2\\kwal_spr_game.zip");
  // Nothing is loaded until it is drawn.
  EXPECT_EQ(GameSheet().loaded_count(), 0);
}

TEST_F(GameSheetTest, ASmallComboGrowsFromSixTenthsAndALargeOneNarrowsItsDigits) {
  DrawGameCombo(7, 320, 200, 0.5f);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"combo", "combo_7"}));
  // The scale runs from 54 / 90 = 0.6 at a combo of 0 to 90 / 90 = 1 at 50. For 7 it is (54 +
  // 5.04) / 90 = 0.656. The label scales both ways, but a single digit keeps its width of 32 and
  // scales only in height.
  const float k = (54.0f + 36.0f * 7 / 50) / 90;
  EXPECT_NEAR(k, 0.656f, 1e-6);
  const DrawnSprite& label = sprites()[0];
  EXPECT_FLOAT_EQ(label.x, 320 - 46 * k);
  EXPECT_FLOAT_EQ(label.w, 92 * k);
  EXPECT_FLOAT_EQ(label.h, 25 * k);
  EXPECT_FLOAT_EQ(label.u1, 92.0f / 127);
  const DrawnSprite& digit = sprites()[1];
  EXPECT_FLOAT_EQ(digit.w, 32);
  EXPECT_FLOAT_EQ(digit.h, 64 * k);
  EXPECT_FLOAT_EQ(digit.x, 304);
  EXPECT_FLOAT_EQ(digit.y, 200 - 64 * k);
  EXPECT_FLOAT_EQ(digit.v1, 6.0f / 7);

  backend_.Clear();
  DrawGameCombo(1234, 320, 200, 0.5f);
  // Combos above 999 are shown as 999. Three digits of 32 would take 96, more than the 90 allowed,
  // so each is narrowed to 32 x 90 / 96 = 30 and the row runs from 275 to 365, centred on 320.
  ASSERT_EQ(Rows(), (std::vector<std::string>{"combo", "combo_9", "combo_9", "combo_9"}));
  EXPECT_FLOAT_EQ(sprites()[0].w, 92);
  EXPECT_FLOAT_EQ(sprites()[1].w, 30);  // d = 90 / 96
  EXPECT_FLOAT_EQ(sprites()[1].h, 64);
  EXPECT_FLOAT_EQ(sprites()[1].x, 320 - 45);
  EXPECT_FLOAT_EQ(sprites()[3].x, 320 + 15);

  backend_.Clear();
  DrawGameComboDigits(50, 100, 100, 0.5f, 2.0f, 0x80FF0000);
  ASSERT_EQ(Rows(), (std::vector<std::string>{"combo_5", "combo_0"}));
  EXPECT_FLOAT_EQ(sprites()[0].w, 64);
  EXPECT_FLOAT_EQ(sprites()[0].h, 128);
  // Two digits of 32 x 2 = 64 make 128, centred on x: 100 - 64 = 36. The given y is the bottom
  // edge, so the top lies at 100 - 128 = -28.
  EXPECT_FLOAT_EQ(sprites()[0].x, 36);
  EXPECT_FLOAT_EQ(sprites()[0].y, -28);
  EXPECT_EQ(sprites()[0].argb, 0x80FF0000u);
}

TEST_F(GameSheetTest, ATimePenaltyIsRightAlignedAtX) {
  // The time is in frames at 60 a second: 150 is 2.5 seconds. The pieces take 48 for sign and
  // mark, 16 for the comma and 16 for each digit, 96 in all, so the first starts at 400 - 96 =
  // 304. The flag before the number of decimals picks plus or minus.
  DrawGameTimePenalty(150, 400, 100, 0.5f, 1.0f, 0xFFFF0000, true, 1);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"survival_brain_penalty_plus", "survival_brain_penalty_no2",
                                              "survival_brain_penalty_comma", "survival_brain_penalty_no5",
                                              "survival_brain_penalty_sec"}));
  EXPECT_EQ(Xs(), (std::vector<float>{304, 320, 336, 352, 368}));
  for (const DrawnSprite& s : sprites()) {
    EXPECT_EQ(s.y, 120);
    EXPECT_EQ(s.argb, 0xFFFF0000u);
  }

  // No decimals: sign, the whole seconds and the mark, 48 + 16 per digit.
  backend_.Clear();
  DrawGameTimePenalty(600, 400, 100, 0.5f, 1.0f, 0xFFFFFFFF, false, 0);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"survival_brain_penalty_minus", "survival_brain_penalty_no1",
                                              "survival_brain_penalty_no0", "survival_brain_penalty_sec"}));
  EXPECT_EQ(Xs(), (std::vector<float>{320, 336, 352, 368}));

  // Three decimals keep their leading zeros: 61 frames are 1,016 seconds.
  backend_.Clear();
  DrawGameTimePenalty(61, 400, 100, 0.5f, 1.0f, 0xFFFFFFFF, true, 3);
  // Pieces 0 to 2 are the sign, the whole second and the comma. 61 / 60 is 1.01666..., and the
  // decimals are cut, not rounded, so the last digit is 6 and not 7.
  EXPECT_EQ(Rows()[3], "survival_brain_penalty_no0");
  EXPECT_EQ(Rows()[4], "survival_brain_penalty_no1");
  EXPECT_EQ(Rows()[5], "survival_brain_penalty_no6");
  EXPECT_EQ(sprites()[0].x, 400 - (16 + 48 + 64));
}

TEST_F(GameSheetTest, SpeedShowsOnlyTheDigitsItNeeds) {
  DrawGameSpeed(5, 100, 50, 0.5f, 1.0f, 1.0f, 0xFFFFFFFF);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"speed_5", "speed"}));
  EXPECT_EQ(sprites()[0].x, 136);
  EXPECT_EQ(sprites()[0].flags, 10u);
  EXPECT_EQ(sprites()[1].x, 172);
  EXPECT_EQ(sprites()[1].y, 54);

  backend_.Clear();
  DrawGameSpeed(1234, 100, 50, 0.5f, 2.0f, 1.0f, 0xFFFFFFFF);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"speed_9", "speed_9", "speed_9", "speed"}));
  // Speeds above 999 show as 999. The digits are put from right to left, 20 x 2 = 40 apart at this
  // horizontal scale, and the label comes last.
  EXPECT_EQ(Xs(), (std::vector<float>{156, 116, 76, 204}));
  EXPECT_EQ(sprites()[0].w, 64);
}

TEST_F(GameSheetTest, RanksAboveEAndUnknownPiecesDrawNothing) {
  // Each of these six calls passes a number outside its table. Nothing is cleared in between, so
  // the one check for an empty record covers them all.
  DrawGameRank(6, 0xFFFFFFFF, 0, 0, 0.5f, 1, 1);
  DrawGameRank(-1, 0xFFFFFFFF, 0, 0, 0.5f, 1, 1);
  DrawGameFunctionKey(4, 0, 0, 0.5f, true);
  DrawGameSurvivalBanner(10, 0, 0, 0.5f, 1, 0xFFFFFFFF);
  DrawGameBrainKeyGuide(2, 0, 0, 0.5f, 1);
  DrawGameLoveMessage(8, 0xFFFFFFFF);
  EXPECT_TRUE(sprites().empty());

  DrawGameRank(0, 0xFFFFFFFF, 100, 100, 0.5f, 2, 2);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"rank", "rank_s"}));
  EXPECT_EQ(Xs(), (std::vector<float>{4, 132}));
  EXPECT_EQ(sprites()[1].y, 196);
  EXPECT_EQ(sprites()[1].flags, 13u);
}

TEST_F(GameSheetTest, MissionAdviceRowsFollowTheCommandMap) {
  // Rows cannot be found by adding a fixed offset to the command: 0 gives 203, but 35 gives 227
  // rather than 238, and 60 comes before them both. A command outside 0 to 60 gives -1, meaning no
  // advice.
  EXPECT_EQ(MissionAdviceRow(60), 193);
  EXPECT_EQ(MissionAdviceRow(0), 203);
  EXPECT_EQ(MissionAdviceRow(35), 227);
  EXPECT_EQ(MissionAdviceRow(61), -1);
  EXPECT_EQ(MissionAdviceRow(-1), -1);
}

// Fixed answers chosen to reach the edge cases. Mission 40 has the three-command layout but only
// two visible commands; other missions claim nine, more than there are lamps. Only the first
// command counts as cleared, and only side 1 has a HUD part that pushes the zombie counter up.
class MissionHost final : public GameSheetHost {
 public:
  uint32_t HudPartMask(int side) override { return side == 1 ? 0x2 : 0; }
  int CountVisibleMissionCommands(int mission) override { return mission == 40 ? 2 : 9; }
  int GetMissionCommandCount(int) override { return 3; }
  int GetMissionCommand(int, int index) override { return index == 0 ? 60 : (index == 1 ? 61 : 35); }
  bool IsThreeCommandMission(int mission) override { return mission == 40; }
  bool IsMissionCommandCleared(int, int index) override { return index == 0; }
};

TEST_F(GameSheetTest, TheMissionPanelLightsClearedCommandsAndShowsTheAdvice) {
  MissionHost host;
  SetGameSheetHost(&host);
  // The stage number is global, so it is saved here and restored at the end. The checks in between
  // are EXPECTs, which carry on after a failure, so the restoring line is still reached.
  const int16_t stage = GetStageNumber();
  SetStageNumber(40);
  DrawGameMissionPanel(60);
  // Two visible commands give two lamps: the cleared first one is lit at 347.5 and the second is
  // dark at 444. Command 60 has an advice row, which is put at 317.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"survival_mission", "lampback", "onlamp", "offlamp",
                                              "mission_advice_00", "minilamp"}));
  EXPECT_EQ(Xs(), (std::vector<float>{315, 315, 347.5f, 444, 317, 332}));
  for (const DrawnSprite& s : sprites()) EXPECT_EQ(s.depth, 0.0001f);

  // Other missions use the five-lamp layout, and never more lamps than it has.
  backend_.Clear();
  SetStageNumber(41);
  DrawGameMissionPanel(61);
  // The nine claimed commands are held to five lamps, from 315 to 572. Command 61 has no advice
  // row, so no piece appears at 317.
  EXPECT_EQ(Xs(), (std::vector<float>{315, 315, 315, 380, 444, 508, 572, 332}));
  SetStageNumber(stage);
}

TEST_F(GameSheetTest, TheZombieCounterRisesWhenTheHudAsksAndMirrorsOnTheRight) {
  MissionHost host;
  SetGameSheetHost(&host);
  DrawGameZombieCount(0, 7);
  // The count is padded to three digits, so 7 becomes 007; the 1234 below is held at 999.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"survival_mp_zombieicon", "survival_multiply", "score_0",
                                              "score_0", "score_7"}));
  EXPECT_EQ(Xs(), (std::vector<float>{77, 97, 119, 141, 163}));
  EXPECT_EQ(sprites()[0].y, 459);
  EXPECT_EQ(sprites()[0].flags, 10u);
  EXPECT_EQ(sprites()[2].depth, 0.00002f);

  backend_.Clear();
  DrawGameZombieCount(1, 1234);
  EXPECT_EQ(Rows()[2], "score_9");
  EXPECT_EQ(sprites()[0].x, 561);
  // The host's mask for side 1 lifts the whole counter by 46, icon and digits alike. The right
  // side also adds 0x10 to the flags, 10 becoming 0x1A.
  EXPECT_EQ(sprites()[0].y, 459 - 46);
  EXPECT_EQ(sprites()[0].flags, 0x1Au);
  EXPECT_EQ(sprites()[2].x, 457);
  EXPECT_EQ(sprites()[2].y, 444 - 46);
}

TEST_F(GameSheetTest, QuizTimesShowMinutesSecondsAndHundredths) {
  // 1:05.50
  EXPECT_EQ(DrawGameBrainTime(65 * 60 + 30, 100, 0.5f, 1.0f), 399);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"survival_brain_time_1", "survival_brain_time_m",
                                              "survival_brain_time_0", "survival_brain_time_5",
                                              "survival_brain_time_s", "survival_brain_time_5",
                                              "survival_brain_time_0"}));
  EXPECT_EQ(Xs(), (std::vector<float>{261, 282, 300, 320, 343, 359, 379}));

  backend_.Clear();
  // The remaining time is not split into minutes: 7500 frames are 125 seconds and show as 1, 2, 5.
  EXPECT_EQ(DrawGameBrainRest(125 * 60, 10, 0.5f, 1.0f), 395);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"survival_brain_rest", "survival_brain_time_1", "survival_brain_time_2",
                                      "survival_brain_time_5", "survival_brain_time_sec"}));
  EXPECT_EQ(Xs(), (std::vector<float>{244.5f, 296.5f, 317.5f, 338.5f, 363.5f}));
}

TEST_F(GameSheetTest, QuizScoresAndQuestionNumbers) {
  DrawGameBrainScore(305, 10, 20, 0.5f, 1.0f);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"survival_brain_score", "score_3", "score_0", "score_5"}));
  EXPECT_EQ(Xs(), (std::vector<float>{10, 141, 161, 181}));
  EXPECT_EQ(sprites()[1].y, 27);

  backend_.Clear();
  DrawGameBrainScoreDigits(1234567, 0, 0, 0.5f, 1.0f);
  // Seven digits do not fit the six places, so the score is held at 999999.
  ASSERT_EQ(sprites().size(), 6u);
  EXPECT_EQ(Rows()[0], "survival_brain_time_9");
  EXPECT_EQ(sprites()[0].x, 260);

  backend_.Clear();
  DrawGameBrainQuestionNumber(12, 0, 0, 0.5f);
  // Question 1 gets the "last" piece in place of a number. Both calls land in one list, since
  // nothing is cleared between them.
  DrawGameBrainQuestionNumber(1, 0, 0, 0.5f);
  EXPECT_EQ(Rows(),
            (std::vector<std::string>{"survival_brain_character_question", "survival_brain_question_no_1",
                                      "survival_brain_question_no_2", "survival_brain_character_question",
                                      "survival_brain_character_last"}));
}

TEST_F(GameSheetTest, TheMarathonDistanceSkipsLeadingZerosOnItsUnevenPlaces) {
  DrawGameMarathonDistance(1234, 0, 0, 0.5f);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"survival_brain_time_1", "survival_brain_time_2",
                                              "survival_brain_time_3", "survival_brain_time_4",
                                              "survival_brain_time_km"}));
  // The steps between the places are 22, 21, 22 and 23, so the positions cannot come from one
  // fixed digit width.
  EXPECT_EQ(Xs(), (std::vector<float>{280, 302, 323, 345, 368}));

  backend_.Clear();
  DrawGameMarathonPlate(3, 0, 0, 0.5f, true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"marathon_plateon_03"}));
  // Only six different rows are put in this test, so the bound of 36 is not a count of the pieces
  // drawn.
  EXPECT_GE(GameSheet().loaded_count(), 36);
}

TEST_F(GameSheetTest, TheComboEffectIsDrawnAtOnceUpsideDown) {
  DrawGameComboEffect(320, 240, 0.5f, 2.0f, 3.0f, 0x4000, 0.5f, 0xFF102030);
  // This effect goes to the backend as a block and not as a sprite, so Rows and Xs cannot see it.
  EXPECT_TRUE(sprites().empty());
  ASSERT_EQ(backend_.blocks.size(), 1u);
  const SpriteBlock& block = backend_.blocks[0];
  EXPECT_EQ(block.texture, GameSheet().Slot(29));
  EXPECT_EQ(block.scale_x, 2.0f);
  EXPECT_EQ(block.scale_y, 3.0f);
  EXPECT_EQ(block.rotation, 0x4000);
  EXPECT_EQ(block.flags, 10u);
  // The top of the quad takes v1.
  EXPECT_EQ(block.v1, 1.0f);
  EXPECT_EQ(block.v0, 0.0f);
  // The top byte of the given colour, 0xFF, is dropped; the opacity comes from the separate 0.5
  // argument instead.
  EXPECT_EQ(block.colour, 0x102030u);
  EXPECT_EQ(block.alpha, 0.5f);
}

TEST_F(GameSheetTest, CountdownDigitsAndMissMarksShowTheirAuthoredParts) {
  DrawGameCountDigit(13, 320, 240, 0.5f, 1.0f);
  DrawGameMiss(0, 0, 0.5f, 1.0f);
  DrawGameMissL(0, 0, 0.5f, 1.0f);
  // Only the last digit of 13 is used, hence count_3. Its 66 texels out of 128 give the u1 of
  // 0.515625 below.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"count_3", "miss", "missl"}));
  EXPECT_EQ(sprites()[0].w, 66);
  EXPECT_FLOAT_EQ(sprites()[0].u1, 0.515625f);
  EXPECT_FLOAT_EQ(sprites()[0].v1, 0.640625f);
  EXPECT_FLOAT_EQ(sprites()[1].v1, 0.75f);
  EXPECT_FLOAT_EQ(sprites()[2].u1, 0.875f);
}

TEST(PowFloatTest, IntegerPowersAndReciprocals) {
  // The exponent comes first and the base second: (3, 10) is 10 to the power 3, where swapped
  // arguments would give 59049. All the results have exact float values, so they are compared
  // without a tolerance.
  EXPECT_EQ(PowFloat(0, 10), 1);
  EXPECT_EQ(PowFloat(3, 10), 1000);
  EXPECT_EQ(PowFloat(5, 2), 32);
  EXPECT_EQ(PowFloat(-2, 2), 0.25f);
}

}  // namespace
}  // namespace kwal::testing
