// `EVENT_DUPLIMODEL` orders copies of models: the order goes to the prepared
// copies, and one request of the copies' load category makes the load queue
// work it off, one copy a step; the script goes on past the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/models/model_duplicates.h"
#include "engine/load_queue.h"
#include "stage/event/event_script_fixture.h"

namespace kwal {
namespace {

using testing::EventScriptTest;
using testing::Mark;

std::vector<std::int32_t> g_copy_steps;

TEST_F(EventScriptTest, TheModelCopyOpcodeOrdersCopiesThroughTheLoadQueue) {
  g_copy_steps.clear();
  ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_DUPLIMDL, kLoadKindSecondOp, [](const LoadJob& job) {
    g_copy_steps.push_back(job.id);
    return kLoadResultFinished;
  }));
  Load("script 0 0 0\n EVENT_DUPLIMODEL 0 3588 2\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  Frames(3);
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
  EXPECT_EQ(g_copy_steps.size(), 1u);
  EXPECT_EQ(GetLoadQueuePending(), 0);
  // The order stands until the queue's own step takes it; none is left
  // behind for the next test.
  ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_DUPLIMDL, kLoadKindSecondOp, &DupliMdlStep));
  ForgetDuplicates();
}

}  // namespace
}  // namespace kwal
