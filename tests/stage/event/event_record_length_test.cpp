/*
 * Checks that records of variable length are measured correctly, since one wrong length would make
 * the interpreter read arguments as opcodes. Valid records are run in a script, and the place
 * where it comes to rest gives their length. Malformed ones go straight to MeasureEventRecord as
 * raw words and must yield a status, not a guessed length. The last test checks the opcode table
 * behind both, by number and by name.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "stage/event/event_interpreter.h"
#include "stage/event/event_opcode_table.h"
#include "stage/event/event_script_fixture.h"

namespace kwal {
namespace {

using testing::EventScriptTest;

// Each record is run, then the marker after it: the marker's offset tells how
// far the script moved.
struct LengthCase {
  const char* record;
  std::size_t bytes;
};

// Sizes are in bytes, four to a word, and count the opcode and the -1 that closes a list:
// "EVENT_ENTB 8 8" is four words, 16 bytes. For EVENT_CCTB the second argument divided by 16 gives
// the number of words after it: 16 and 17 give one, 48 three and 112 seven, so the last is 3 + 7
// words, 40 bytes.
constexpr LengthCase kLengthCases[] = {
    {"EVENT_CCTB 0 16 1", 16},
    {"EVENT_CCTB 0 17 1.5", 16},
    {"EVENT_CCTB 1 48 10 2 0", 24},
    {"EVENT_CCTB 0 64 0 100 3 1", 28},
    {"EVENT_CCTB 0 112 30 0 0 0 0 0 -100", 40},
    {"EVENT_ENTB 8 8", 16},
    {"EVENT_ENTB", 8},
    {"EVENT_SUPLPARA 3 8", 16},
    {"EVENT_SETFOG 0 8", 12},
    {"EVENT_SETFOG 4 128", 12},
    {"EVENT_SETFOG 5 10 20 30", 20},
    {"EVENT_SETFOG 6 8", 12},
    {"EVENT_SETFOG 7", 8},
    {"EVENT_CHGFOG 5 10 8", 16},
    {"EVENT_CHGFOG 6", 8},
    {"EVENT_CHGFOG2 6 8 30", 16},
    {"EVENT_CHGFOG2 7", 8},
    {"EVENT_VIBREQ 0 0", 12},
    {"EVENT_VIBREQ 0 1 8", 16},
    {"EVENT_VIBREQ 1", 8},
    {"EVENT_VIBREQ 2 0 30 8", 20},
    {"EVENT_VIBREQ 5 2 30 8", 20},
    {"EVENT_SETLIGHT 0 1 1", 16},
    {"EVENT_SETLIGHT 6 1 100 200", 20},
    {"EVENT_SETLIGHT 1 8 8", 16},
    // A held-back entry: the wait kind's arguments come before the list, and
    // an argument of -1 is an argument, not the list's end.
    {"EVENT_ENTB_WAIT 0 30 8", 20},
    {"EVENT_ENTB_WAIT 0 -1 8", 20},
    {"EVENT_ENTB_WAIT 1 2 40 8 8", 28},
    {"EVENT_ENTB_WAIT 1 -1 -1 8", 24},
    {"EVENT_ENTB_WAIT 2 -1 8", 20},
    {"EVENT_ENTB_WAIT 2 1", 16},
    {"EVENT_ENTB_WAIT 9 8", 16},
};

TEST_F(EventScriptTest, VariableRecordsAreSteppedOverByTheirOwnLength) {
  for (const LengthCase& c : kLengthCases) {
    SCOPED_TRACE(c.record);
    SetUp();
    // An opcode without a handler stops the script, so this object has to live until the frame has
    // run.
    const testing::OtherLibrariesOpcodesSteppedOver stepped_over;
    Load(std::string("script 0 0 0\n ") + c.record + "\n EVENT_SNDSTOP 1\n EVENT_WAIT\n");
    const EventOffset start = compiled_.scripts.at({0, 0, 0});
    Start(0, 0, 0);
    Frame();
    EXPECT_EQ(TakeMarkValues(), std::vector<std::int32_t>{1});
    // The script rests on EVENT_WAIT, behind the record and the 8-byte marker: for "EVENT_ENTB 8
    // 8" that is start + 16 + 8.
    EXPECT_EQ(GetEventScriptState().opcode_position, static_cast<std::int64_t>(start + c.bytes + 8));
  }
}

std::vector<std::uint8_t> Words(std::initializer_list<std::int32_t> words) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t word : words) {
    for (int i = 0; i < 4; ++i)
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(word) >> (8 * i)));
  }
  return bytes;
}

TEST(EventRecordLengthTest, KindsWhoseLengthNobodyKnowsAreNotGuessed) {
  using Status = EventRecordLength::Status;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> record;
    Status status;
  };
  // The opcode is the first word of each image. Words follow it even where the sub-kind is
  // unknown, so those cases cannot fail merely for lack of bytes.
  const Case cases[] = {
      {"a light setting above 8", Words({11, 9, 0, 0, 0}), Status::kUnknownSubKind},
      {"a negative light setting", Words({11, -1, 0, 0, 0}), Status::kUnknownSubKind},
      {"vibration mode 0, sub-mode 2", Words({102, 0, 2, 0, 0}), Status::kUnknownSubKind},
      {"a negative vibration mode", Words({102, -1, 0, 0, 0}), Status::kUnknownSubKind},
      {"a negative camera command type", Words({40, 0, -16, 0}), Status::kUnknownSubKind},
      {"a camera command longer than the file", Words({40, 0, 1600}), Status::kPastEnd},
      {"no room for the kind word", Words({22}), Status::kPastEnd},
      {"a list that runs off the end", Words({7, 1, 2}), Status::kUnterminatedList},
      {"an opcode below 0", Words({-1}), Status::kUnknownOpcode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MeasureEventRecord(c.record, 0).status, c.status);
  }
}

TEST(EventRecordLengthTest, EveryOpcodeHasItsOwnName) {
  std::set<std::string> names;
  for (std::int32_t opcode = 0; opcode < kEventOpcodeCount; ++opcode) {
    const EventOpcodeInfo* info = GetEventOpcodeInfo(opcode);
    // An assertion that ends the test, because the entry is dereferenced right after it.
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(names.insert(info->name).second) << info->name;
    EXPECT_EQ(FindEventOpcode(info->name), opcode);
    EXPECT_EQ(std::strncmp(info->name, "EVENT_", 6) == 0 || std::strncmp(info->name, "Event_", 6) == 0, true);
  }
  // The count is one past the last opcode, so the lookup by number must give null there; an
  // unknown name gives -1.
  EXPECT_EQ(GetEventOpcodeInfo(kEventOpcodeCount), nullptr);
  EXPECT_EQ(FindEventOpcode("EVENTTBL_MAX"), -1);
}

}  // namespace
}  // namespace kwal
