/*
 * Exercises model banks from request to release, then the bell curve's table. Drawing loads a
 * missing bank and waits for it, while explicit bank requests and duplication orders take effect
 * when the queue is drained. The drawn-triangle counter shows which slot was really drawn, and a
 * count of live model blocks shows whether copies were freed.
 */
#include "app/models/model_banks.h"

#include <gtest/gtest.h>

#include <limits>

#include "app/models/bell_curve.h"
#include "app/models/model_data_fixture.h"
#include "app/models/model_duplicates.h"
#include "app/models/model_groups.h"
#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "gamestate/game_record.h"
#include "gamestate/player_slot.h"
#include "render3d/model_lifetime.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

class ModelBanksTest : public ModelDataTest {};

TEST_F(ModelBanksTest, DrawingAModelOfAnUnloadedBankLoadsTheBankFirst) {
  ASSERT_FALSE(IsModelBankLoaded(kCommonModelBank));
  DrawModel(1);
  EXPECT_TRUE(IsModelBankLoaded(kCommonModelBank));
  EXPECT_EQ(GetDrawnTriangleCount(), 12u) << "the box was drawn after the wait";
  EXPECT_GT(device()->CountCalls("DrawIndexedPrimitiveUP"), 0u);
  EXPECT_EQ(GetLoadQueuePending(), 0);
}

TEST_F(ModelBanksTest, Model4906IsDrawnAsModel4907) {
  DrawModel(1);  // the common bank, for a model to lend
  ModelSlot* lent = GetModelSlot(4907);
  // Two slots now hold the same model pointer, so the borrowed slot is emptied at the end, before
  // the fixture releases all models.
  lent->model = GetModelSlot(1)->model;
  // A count unlike the box's own 12 proves that the numbers come from slot 4907.
  lent->triangle_count = 7;
  lent->state = kResourceLoaded;
  // The first draw already counted 12 triangles, which would otherwise be added to the 7.
  ClearDrawnModelCounters();
  DrawModel(4906);
  EXPECT_EQ(GetDrawnTriangleCount(), 7u);
  EXPECT_EQ(GetModelSlot(4906)->model, nullptr);
  *lent = ModelSlot{};
}

TEST_F(ModelBanksTest, TheCommonBankIsNeverReleasedOthersAre) {
  RequestMdlBankLoad(kCommonModelBank);
  RequestMdlBankLoad(2);
  Drain();
  ASSERT_TRUE(IsModelBankLoaded(kCommonModelBank));
  ASSERT_TRUE(IsModelBankLoaded(2));
  Kz3DModel* box = GetModelSlot(1)->model;
  // The step is called directly, past the queue: it reports the job finished yet leaves the bank
  // loaded, and the unchanged pointer rules out a reload.
  EXPECT_EQ(MdlBankReleaseStep({kLoadKindRelease, kCommonModelBank}), kLoadResultFinished);
  EXPECT_TRUE(IsModelBankLoaded(kCommonModelBank));
  EXPECT_EQ(GetModelSlot(1)->model, box);
  EnqueueLoadRequest(JOB_CATEGORY_MDLBANK, kLoadKindRelease, 2);
  Drain();
  EXPECT_FALSE(IsModelBankLoaded(2));
}

// The player characters' banks are asked for by placeholder: the record's
// table says which bank loads, so a character the record swaps loads the
// other bank, and with the defaults each placeholder loads itself.
TEST_F(ModelBanksTest, APlaceholderBankLoadsTheBankTheGameRecordKeepsForIt) {
  ResetModelSubstitutionTable(GetUserData());
  // With row 0 changed, a request for 101 loads 102, while 103 goes through its untouched row.
  GetUserData().model_substitution[0].placeholder_model = 102;
  RequestMdlBankLoad(101);
  RequestMdlBankLoad(103);
  Drain();
  EXPECT_TRUE(IsModelBankLoaded(102));
  EXPECT_FALSE(IsModelBankLoaded(101));
  EXPECT_TRUE(IsModelBankLoaded(103)) << "the default row keeps its own bank";
}

TEST_F(ModelBanksTest, DuplicationOrdersPrepareCopiesThatAreTakenOrFreed) {
  DrawModel(1);
  // Counting starts after the box is loaded, so the source model does not disturb the final
  // comparison with 0.
  ModelBlockCount blocks;
  QueueModelDuplication(0, 1, 2);
  RequestDupliMdl(1);
  Drain();
  const long two_copies = blocks.live();
  EXPECT_GT(two_copies, 0);
  Kz3DModel* first = GetDupliModel(1);
  Kz3DModel* second = GetDupliModel(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_NE(first, GetModelSlot(1)->model);
  EXPECT_EQ(TakePreparedDuplicate(1), nullptr) << "both prepared copies were taken";
  // A taken copy belongs to the caller, who must release it; freeing the prepared duplicates
  // concerns those still waiting.
  Kz3DModelRelease(first);
  Kz3DModelRelease(second);
  QueueModelDuplication(0, 1, 1);
  RequestDupliMdl(1);
  RequestFreeAllDuplicates();
  Drain();
  EXPECT_EQ(blocks.live(), 0) << "the prepared copy is released";
}

TEST(BellCurveTest, ValuesOfTheTable) {
  EXPECT_FLOAT_EQ(BellCurve(0.0f), 0.5f);
  EXPECT_FLOAT_EQ(BellCurve(-1.0f), 0.449066f);
  EXPECT_FLOAT_EQ(BellCurve(1.0f), 0.449066f);
  EXPECT_FLOAT_EQ(BellCurve(0.5f), 0.485144f);
  EXPECT_FLOAT_EQ(BellCurve(4.0f), 0.000849f);
  // An argument of 4.09 still lies inside the table, as the next test shows; 4.10 is the first
  // hundredth outside it.
  EXPECT_EQ(BellCurve(4.10f), 0.0f) << "4.10 x 100 rounds to 410 in single precision";
  EXPECT_EQ(BellCurve(100.0f), 0.0f);
}

// Outside the table the curve is 0, whatever the argument: no conversion of
// an out-of-range float to an integer (undefined, and stopped by the
// sanitizer) happens on the way.
TEST(BellCurveTest, NaNsInfinitiesAndHugeValuesGiveZero) {
  // A NaN makes every ordered comparison false, so a lone "too large" test would let it through.
  // The last two values lie just outside the 64-bit integer ranges: 1e20 above the unsigned one,
  // -9.3e18 below the signed one.
  const float cases[] = {std::numeric_limits<float>::quiet_NaN(),
                         -std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(),
                         1e20f,
                         -9.3e18f};
  for (const float x : cases) EXPECT_EQ(BellCurve(x), 0.0f) << x;
  EXPECT_FLOAT_EQ(BellCurve(4.09f), BellCurve(-4.09f));
  EXPECT_GT(BellCurve(4.09f), 0.0f);
}

}  // namespace
}  // namespace kwal::testing
