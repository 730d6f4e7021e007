/*
 * Runs one script through all event opcodes and checks that it reaches its halt without an error.
 * The compiled image is first walked record by record to prove that no opcode is absent from the
 * script. Then the script runs frame by frame until a hook reports the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "gamestate/hook_slots.h"
#include "gamestate/stage_number.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_opcode_table.h"
#include "stage/event/event_script_fixture.h"

namespace kwal {
namespace {

using testing::EventScriptTest;

// A file that cannot be opened gives an empty string; nothing is reported here.
std::string ReadSource(const char* name) {
  std::ifstream file(std::string(KWAL_TEST_SOURCE_DIR) + "/stage/event/scripts/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Global because the hook is a lambda without captures.
int g_end_marks = 0;

TEST_F(EventScriptTest, AScriptHoldingEveryOpcodeRunsToItsEnd) {
  SetEventOpcodeHandler(49, nullptr);  // the game's own handler, not the marker
  // Restores the handlers when the test body ends, before TearDown resets them all.
  const testing::OtherLibrariesOpcodesSteppedOver stepped_over;
  Load(ReadSource("every_opcode.evs"));

  // Every opcode is in the file.
  std::set<std::int32_t> seen;
  for (const auto& [position, offset] : compiled_.scripts) {
    for (std::size_t at = offset; at < compiled_.image.size();) {
      // The opcode is the record's first two bytes, low byte first: 0x31 0x00 is 49.
      const std::int32_t opcode = compiled_.image[at] | compiled_.image[at + 1] << 8;
      const EventRecordLength length = MeasureEventRecord(compiled_.image, at);
      // Leaves only the inner loop; the next script is still walked unless the set is already
      // full.
      if (length.status != EventRecordLength::Status::kOk || seen.size() == kEventOpcodeCount) break;
      seen.insert(opcode);
      at += length.bytes;
    }
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kEventOpcodeCount));

  g_end_marks = 0;
  SetEventHook([](std::int32_t, std::int32_t, std::int32_t) -> std::int32_t { return ++g_end_marks; }, 5);
  Start(1, 0, 0);
  // The limit of 60 frames turns a stuck script into a failure instead of an endless loop.
  for (int frame = 0; frame < 60 && g_end_marks == 0; ++frame) Frame();
  EXPECT_EQ(g_end_marks, 1) << "stuck at opcode " << GetEventScriptState().current_opcode << " offset "
                            << GetEventScriptState().script_pointer << " stage " << GetStageNumber()
                            << " scene " << GetStagePosition().event_scene << " variant "
                            << GetStagePosition().variant;
  EXPECT_EQ(Errors("KZ_ERROR"), 0);
  EXPECT_FALSE(GetEventScriptState().stopped);
  EXPECT_EQ(GetEventScriptState().wait_flag, 1);  // at the halt
  EXPECT_EQ(GetStageNumber(), 1);
}

}  // namespace
}  // namespace kwal
