// Every demo drill stage sets its view with a follow job that ends: the
// drills' own camera moves (the scope's zoom, the thrown items' levels, the
// line-up's swings) queue on the same camera slot and would wait behind a
// job of thousands of path units for the whole drill.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "stage/event/event_interpreter.h"
#include "stage/event/event_opcode_table.h"

namespace kwal {
namespace {

constexpr int kFirstDrillStage = 20;
constexpr int kLastDrillStage = 35;
constexpr std::int32_t kFollowJob = 64;
constexpr int kJobTypeWord = 2;
constexpr int kJobLengthWord = 4;
constexpr int kMostRecords = 1000;

std::int32_t WordAt(const std::vector<std::uint8_t>& image, std::size_t offset) {
  std::uint32_t word = 0;
  for (int i = 3; i >= 0; --i) word = (word << 8) | image[offset + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(word);
}

// The path lengths of the follow jobs the stage's opening script starts,
// up to its first plain wait.
std::vector<std::int32_t> FollowJobLengths(const std::vector<std::uint8_t>& image, EventOffset start) {
  const std::int32_t camera = FindEventOpcode("EVENT_CCTB");
  const std::int32_t wait = FindEventOpcode("EVENT_WAIT");
  std::vector<std::int32_t> lengths;
  std::size_t offset = start;
  for (int n = 0; n < kMostRecords; ++n) {
    const EventRecordLength measured = MeasureEventRecord(image, offset);
    if (measured.status != EventRecordLength::Status::kOk) {
      ADD_FAILURE() << "record at " << offset << ": " << DescribeRecordStatus(measured.status);
      break;
    }
    const EventRecord record{WordAt(image, offset), static_cast<EventOffset>(offset), measured.bytes, image};
    if (record.opcode == wait) break;
    if (record.opcode == camera && record.Word(kJobTypeWord) == kFollowJob) lengths.push_back(record.Word(kJobLengthWord));
    offset += measured.bytes;
  }
  return lengths;
}

TEST(DrillStageViewsTest, EveryDrillStagesViewJobEndsSoTheDrillsCameraMovesGetTheirTurn) {
  std::ifstream file(std::string(KWAL_TEST_DATA_DIR) + "/FS/EVTBL.BIN", std::ios::binary);
  const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(image.empty());
  int drills = 0;
  int jobs = 0;
  for (int stage = kFirstDrillStage; stage <= kLastDrillStage; ++stage) {
    const EventScriptLocation script = LocateEventScript(image, stage, 0, 0);
    if (script.status != EventScriptLocation::Status::kFound) continue;
    ++drills;
    for (std::int32_t length : FollowJobLengths(image, script.offset)) {
      ++jobs;
      EXPECT_LE(length, 1) << "stage " << stage << " starts a follow job of " << length << " path units";
    }
  }
  EXPECT_EQ(drills, kLastDrillStage - kFirstDrillStage + 1);
  EXPECT_GT(jobs, 0);
}

}  // namespace
}  // namespace kwal
