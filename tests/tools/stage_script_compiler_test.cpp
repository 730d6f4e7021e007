/*
 * Compiles short script sources held in the tests and reads the resulting image back through the
 * game's own lookup and word readers, so the compiler and the interpreter side are held to one
 * layout. The compiler's result carries the image, offset maps for scripts and labels, and an
 * error text. Tests that expect success assert ok() first, because the offsets they look up exist
 * only after a good compile. The last two tests skip the compiler and ask the same lookup about
 * the event file in the test data.
 */
#include "stage_script_compiler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "stage/event/event_image.h"
#include "stage/event/event_interpreter.h"
#include "stage/event/event_opcode_table.h"

namespace kwal::datagen {
namespace {

using Status = EventScriptLocation::Status;

// A read that yields no word becomes 0x7EEEEEEE, a value none of the expected words here has, so a
// wrong offset shows up as a failed comparison rather than a crash.
std::int32_t WordAt(const std::vector<std::uint8_t>& image, std::uint32_t offset) {
  return ReadImageWord(image, offset).value_or(0x7EEEEEEE);
}

// The source leaves holes on purpose: stage 1 has event scenes 0, 1 and 5 but not 2 to 4, and the
// stages jump from 1 to 89. Each hole must be told apart from a script that is there.
TEST(StageScriptCompilerTest, TheGameFindsEveryScriptWhereTheCompilerPutIt) {
  const CompiledStageScripts compiled = CompileStageScripts(R"(
script 1 0 0
  EVENT_NEXTEV
script 1 1 1
  EVENT_WAIT_FRM 3
  EVENT_NEXTEV
script 1 5 1
  EVENT_WAIT
script 89 0 0
  EVENT_WAIT
)",
                                                            "layout");
  ASSERT_TRUE(compiled.ok()) << compiled.error;
  struct Case {
    int stage, scene, variant;
    Status status;
  };
  // The misses come in pairs, one in a gap and one past the end: scene 2 lies between 1 and 5
  // while 6 is beyond the last, and stage 3 lies between 1 and 89 while 91 is beyond. For
  // variants, 1 1 2 and 1 0 1 both ask for one above the highest written.
  const Case cases[] = {
      {1, 0, 0, Status::kFound},     {1, 1, 1, Status::kFound},        {1, 5, 1, Status::kFound},
      {89, 0, 0, Status::kFound},    {1, 2, 1, Status::kNoEventScene}, {1, 6, 1, Status::kNoEventScene},
      {1, 1, 2, Status::kNoVariant}, {1, 0, 1, Status::kNoVariant},    {3, 0, 0, Status::kNoStage},
      {91, 1, 0, Status::kNoStage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + std::to_string(c.scene) + " " + std::to_string(c.variant));
    const EventScriptLocation location = LocateEventScript(compiled.image, c.stage, c.scene, c.variant);
    EXPECT_EQ(location.status, c.status);
    if (c.status == Status::kFound) {
      // The scripts map is keyed by stage, scene and variant and holds offsets into the image, the
      // same measure the lookup returns.
      EXPECT_EQ(location.offset, compiled.scripts.at({c.stage, c.scene, c.variant}));
    }
  }
  // A variant missing below the highest one runs a script that only waits.
  const EventScriptLocation missing = LocateEventScript(compiled.image, 1, 1, 0);
  ASSERT_EQ(missing.status, Status::kFound);
  EXPECT_EQ(WordAt(compiled.image, missing.offset), FindEventOpcode("EVENT_WAIT"));
}

// Offsets are counted in bytes with four to a word. EVENT_CALL fills start to start + 7,
// EVENT_ENTB with its three operands and closing word runs from start + 8 to start + 27, and
// EVENT_CCTB begins at start + 28.
TEST(StageScriptCompilerTest, OperandsAndDataAreEncodedLittleEndian) {
  const CompiledStageScripts compiled = CompileStageScripts(R"(
script 0 0 0
start:
  EVENT_CALL @start
  EVENT_ENTB @block 0x10 -2
  EVENT_CCTB 0 17 1.5

data block
  u8 22 255
  i16 -2
  f32 0.5
inner:
  str "あ"
  align 4
  i32 @inner
)",
                                                            "encoding");
  ASSERT_TRUE(compiled.ok()) << compiled.error;
  const std::uint32_t start = compiled.labels.at("start");
  const std::uint32_t block = compiled.labels.at("block");
  const std::vector<std::uint8_t>& image = compiled.image;
  EXPECT_EQ(start, compiled.scripts.at({0, 0, 0}));
  EXPECT_EQ(WordAt(image, start), 129);
  // A label operand is stored as the label's offset in the image, here the script's own start.
  EXPECT_EQ(WordAt(image, start + 4), static_cast<std::int32_t>(start));
  EXPECT_EQ(WordAt(image, start + 8), 1);
  EXPECT_EQ(WordAt(image, start + 12), static_cast<std::int32_t>(block));
  EXPECT_EQ(WordAt(image, start + 16), 0x10);
  EXPECT_EQ(WordAt(image, start + 20), -2);
  // The source lists only three operands; the compiler adds this -1 itself.
  EXPECT_EQ(WordAt(image, start + 24), -1);  // the list's end
  EXPECT_EQ(WordAt(image, start + 28), 40);
  EXPECT_EQ(ReadImageFloat(image, start + 40).value_or(0.0f), 1.5f);
  EXPECT_EQ(block % 4, 0u);
  // In order: two u8 bytes, -2 as FE FF, 0.5f as 00 00 00 3F, then the Shift-JIS pair 82 A0 and
  // the zero that ends the string. That makes 11 bytes, so "align 4" adds one and the last word
  // lands at block + 12.
  const std::uint8_t expected[] = {22, 255, 0xFE, 0xFF, 0x00, 0x00, 0x00, 0x3F, 0x82, 0xA0, 0x00};
  EXPECT_EQ(0, std::memcmp(image.data() + block, expected, sizeof expected));
  EXPECT_EQ(compiled.labels.at("inner"), block + 8);
  EXPECT_EQ(WordAt(image, block + 12), static_cast<std::int32_t>(block + 8));
}

// Routines are code the scripts call: reached through their labels, they
// take no place in the stage tables, whichever source they come from.
TEST(StageScriptCompilerTest, RoutinesAreCalledByLabelAndStayOutOfTheStageTables) {
  // Two named sources go into one image, and the second calls a label defined in the first, so
  // labels are shared across sources.
  const CompiledStageScripts compiled =
      CompileStageScripts({{"places", "routines\nlit:\n  EVENT_BGLT 1\n  EVENT_RET\n"},
                           {"stage", "script 2 0 0\n  EVENT_CALL @lit\n  EVENT_NEXTEV\n"}});
  ASSERT_TRUE(compiled.ok()) << compiled.error;
  const std::uint32_t routine = compiled.labels.at("lit");
  EXPECT_EQ(WordAt(compiled.image, routine), FindEventOpcode("EVENT_BGLT"));
  // EVENT_BGLT and its one operand take two words, which puts the next instruction 8 bytes on.
  EXPECT_EQ(WordAt(compiled.image, routine + 8), FindEventOpcode("EVENT_RET"));
  const EventScriptLocation stage = LocateEventScript(compiled.image, 2, 0, 0);
  ASSERT_EQ(stage.status, Status::kFound);
  EXPECT_EQ(WordAt(compiled.image, stage.offset), FindEventOpcode("EVENT_CALL"));
  EXPECT_EQ(WordAt(compiled.image, stage.offset + 4), static_cast<std::int32_t>(routine));
  ASSERT_EQ(compiled.scripts.size(), 1u);
  EXPECT_EQ(LocateEventScript(compiled.image, 0, 0, 0).status, Status::kNoStage);
}

TEST(StageScriptCompilerTest, MistakesAreReportedWithTheirLine) {
  struct Case {
    const char* what;
    const char* source;
    const char* error;
  };
  // The byte counts include the opcode word. The glide has ten operands, so 11 words or 44 bytes
  // against the 40 its kind takes. In the list, the written -1 already ends the record after 3
  // words (12 bytes), while opcode, operands and the added -1 come to 5 words (20 bytes).
  const Case cases[] = {
      {"an unknown opcode", "script 0 0 0\n EVENT_JUMP 3\n", "bad:2: \"EVENT_JUMP\" is not an event opcode"},
      {"a glide with an eighth parameter word", "script 0 0 0\n EVENT_CCTB 0 112 30 0 0 0 0 0 -100 45\n",
       "bad:2: EVENT_CCTB takes a record of 40 bytes here; 44 were written"},
      {"a frame wait without its count", "script 0 0 0\n EVENT_WAIT_FRM\n",
       "bad:2: EVENT_WAIT_FRM: the record runs past the end"},
      {"a -1 inside a list", "script 0 0 0\n EVENT_ENTB 8 -1 8\n EVENT_WAIT\n",
       "bad:2: EVENT_ENTB takes a record of 12 bytes here; 20 were written"},
      {"a light setting above 8", "script 0 0 0\n EVENT_SETLIGHT 9 0 0\n EVENT_WAIT\n",
       "bad:2: EVENT_SETLIGHT: the record has a kind whose record length is unknown"},
      {"a label that is not there", "script 0 0 0\n EVENT_CALL @nowhere\n", "bad:2: no label \"nowhere\""},
      {"a label defined twice", "script 0 0 0\nhere:\nhere:\n EVENT_WAIT\n",
       "bad:3: label \"here\" defined twice"},
      {"a script written twice", "script 0 0 0\n EVENT_WAIT\nscript 0 0 0\n EVENT_WAIT\n",
       "bad:3: script 0 0 0 written twice"},
      {"a value too large for its type", "data d\n u8 256\n", "bad:2: \"256\" does not fit u8"},
      {"a word that is not a number", "script 0 0 0\n EVENT_WAIT_FRM ten\n",
       "bad:2: \"ten\" is not a 32-bit number"},
      {"an instruction outside a script", "EVENT_WAIT\n",
       "bad:1: \"EVENT_WAIT\" outside a script or data block"},
      {"an open quote", "data d\n str \"abc\n", "bad:2: a quote is not closed"},
      {"routines with a number", "routines 3\n EVENT_RET\n", "bad:1: \"routines\" takes nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CompiledStageScripts compiled = CompileStageScripts(c.source, "bad");
    EXPECT_FALSE(compiled.ok());
    // rfind with position 0 matches only at the start of the text, so the message may go on after
    // the expected part, but source name and line must come first.
    EXPECT_EQ(compiled.error.rfind(c.error, 0), 0u) << compiled.error;
    EXPECT_TRUE(compiled.image.empty());
  }
}

TEST(StageScriptCompilerTest, TheDemoEventFileHoldsTheFirstStage) {
  std::ifstream file(std::string(KWAL_TEST_DATA_DIR) + "/FS/EVTBL.BIN", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened gives an empty vector, which the assertion below catches.
  const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  ASSERT_FALSE(image.empty());
  // Spelling out std::tuple once fixes the element type; the plain braces after it convert to that
  // type.
  for (const auto& [stage, scene, variant] :
       {std::tuple{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 5, 1}, {89, 0, 0}}) {
    EXPECT_EQ(LocateEventScript(image, stage, scene, variant).status, Status::kFound);
  }
  EXPECT_EQ(LocateEventScript(image, 1, 4, 1).status, Status::kNoEventScene);
}

// The ending start runs stage 7's event scene 0, which jumps to the chosen
// ending (2 to 5, variant 1); each goes on to the close they share (event
// scene 6), after which there is no event scene 7: the endings are over.
TEST(StageScriptCompilerTest, TheDemoEventFileHoldsEveryEndingAndTheCloseTheyShare) {
  std::ifstream file(std::string(KWAL_TEST_DATA_DIR) + "/FS/EVTBL.BIN", std::ios::binary);
  const std::vector<std::uint8_t> image((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  ASSERT_FALSE(image.empty());
  EXPECT_EQ(LocateEventScript(image, 7, 0, 0).status, Status::kFound);
  for (int event_scene = 2; event_scene <= 6; ++event_scene) {
    EXPECT_EQ(LocateEventScript(image, 7, event_scene, 1).status, Status::kFound) << event_scene;
  }
  EXPECT_EQ(LocateEventScript(image, 7, 7, 1).status, Status::kNoEventScene);
}

}  // namespace
}  // namespace kwal::datagen
