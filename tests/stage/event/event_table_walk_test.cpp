/*
 * Checks how the event file's stage table and event-scene tables are counted and looked up. The
 * fixture compiles a small, well-formed event file with gaps in it, and the damage test builds
 * tiny images word by word. In both, -1 is the answer for an event scene that has no entry.
 */
#include "stage/event/event_table_walk.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "stage_script_compiler.h"

namespace kwal {
namespace {

// Stage 0 has event scenes 0 and 2 (1 is missing), stage 2 event scene 0;
// stage 1 has no scripts.
constexpr char kScripts[] = R"(
script 0 0 0
  EVENT_WAIT
script 0 2 1
  EVENT_WAIT
script 2 0 0
  EVENT_WAIT
)";

class EventTableWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    compiled_ = datagen::CompileStageScripts(kScripts, "walk");
    // A fatal failure in SetUp keeps the test body from running on an empty image.
    ASSERT_TRUE(compiled_.ok()) << compiled_.error;
  }
  std::span<const std::uint8_t> Image() const { return compiled_.image; }
  datagen::CompiledStageScripts compiled_;
};

TEST_F(EventTableWalkTest, CountsTheStagesAndTheEventSceneEntriesUpToTheEnd) {
  // Only a lower bound, as the compiled table may be longer than the stages used here.
  EXPECT_GE(CountStageTableEntries(Image()), 3);
  EXPECT_TRUE(StageHasEventScripts(Image(), 0));
  EXPECT_FALSE(StageHasEventScripts(Image(), 1));
  EXPECT_TRUE(StageHasEventScripts(Image(), 2));
  // Event scenes 0 to 2, then the stage's ending -1.
  EXPECT_EQ(CountEventSceneEntries(Image(), 0), 4);
  EXPECT_EQ(CountEventSceneEntries(Image(), 1), 0);
  EXPECT_EQ(CountEventSceneEntries(Image(), 2), 2);
  EXPECT_EQ(EventSceneEntry(Image(), 0, 1), -1);
  EXPECT_GT(EventSceneEntry(Image(), 0, 2), 0);
  // Index 3 is the ending -1 itself and index 9 lies beyond the table; both give the same answer
  // as a missing event scene.
  EXPECT_EQ(EventSceneEntry(Image(), 0, 3), -1);
  EXPECT_EQ(EventSceneEntry(Image(), 0, 9), -1);
}

// Damaged tables: nothing is read outside the image.
TEST(EventTableWalkDamageTest, TablesThatRunOutOfTheFileCountAsEmpty) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> words;
    int stages;
    int scenes_of_stage_0;
  };
  // Words are byte offsets or end marks. In {8, -1, 12}, stage 0's entry 8 leads to the third
  // word, and the 12-byte image ends there before any -2.
  const Case cases[] = {
      {"no table at all", {}, 0, 0},
      {"a stage pointing past the end", {400}, 1, 0},
      {"an event-scene table without its -2", {8, -1, 12}, 2, 0},
      {"a stage entry of 0 leads nowhere", {0, -1}, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> image(c.words.size() * 4);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!image.empty()) std::memcpy(image.data(), c.words.data(), image.size());
    EXPECT_EQ(CountStageTableEntries(image), c.stages);
    EXPECT_EQ(CountEventSceneEntries(image, 0), c.scenes_of_stage_0);
    EXPECT_EQ(EventSceneEntry(image, 0, 0), -1);
  }
}

}  // namespace
}  // namespace kwal
