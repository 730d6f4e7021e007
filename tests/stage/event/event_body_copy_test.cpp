// `EVENT_DUPLIK3DO` and the ending preload of ending 4 ask for more
// instances of a body: the body (after the later chapters' swaps) gets the
// wanted count, and a grow request goes to the body loader through the load
// queue; the script goes on past the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/models/body_loader.h"
#include "engine/load_queue.h"
#include "stage/event/event_script_fixture.h"
#include "stage/event/event_script_state.h"
#include "stage/stage_play_globals.h"

namespace kwal {
namespace {

using testing::EventScriptTest;

std::vector<std::int32_t> g_grown;
std::vector<std::int32_t> g_loaded;

class EventBodyCopyTest : public EventScriptTest {
 protected:
  void SetUp() override {
    EventScriptTest::SetUp();
    g_grown.clear();
    g_loaded.clear();
    ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_K3DOBODY, kLoadKindSecondOp, [](const LoadJob& job) {
      g_grown.push_back(job.id);
      return kLoadResultFinished;
    }));
    ASSERT_TRUE(RegisterLoadHandler(JOB_CATEGORY_K3DOBODY, kLoadKindLoad, [](const LoadJob& job) {
      g_loaded.push_back(job.id);
      return kLoadResultFinished;
    }));
  }
  void TearDown() override {
    RegisterBodyHandlers();
    for (std::int32_t body : {3, 5, 14, 40, 49, 61, 62}) SetBodyWantedInstances(body, 1);
    EventScriptTest::TearDown();
  }

  static std::int32_t Wanted(std::int32_t body) { return GetBodyRecord(body)->wanted; }
};

TEST_F(EventBodyCopyTest, TheBodyCopyOpcodeSetsTheWantedInstancesAndAsksForThemToGrow) {
  // From chapter 4 on, body 5 stands for body 14.
  Load("script 0 0 0\n EVENT_DUPLIK3DO 40 2\n EVENT_DUPLIK3DO 5 3\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  GetStagePosition().chapter_counter = 4;
  Frames(4);
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
  EXPECT_EQ(Wanted(40), 2);
  EXPECT_EQ(Wanted(14), 3);
  EXPECT_EQ(Wanted(5), 1);
  EXPECT_EQ(g_grown, (std::vector<std::int32_t>{40, 14}));
}

TEST_F(EventBodyCopyTest, TheFourthEndingsPreloadWantsTwoOfEachPlayerBody) {
  Load("script 0 0 0\n EVENT_LOADEND\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
  Start(0, 0, 0);
  GetStagePlayGlobals().ending_number = 4;
  Frame();
  EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
  for (std::int32_t body : {49, 61, 62}) EXPECT_EQ(Wanted(body), 2) << body;
  EXPECT_EQ(Wanted(16), 1);
}

}  // namespace
}  // namespace kwal
