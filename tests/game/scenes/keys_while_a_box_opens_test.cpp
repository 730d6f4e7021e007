// When a word box takes keys, played from key replays as the program runs
// them: a box opens over 20 frames and takes a lock-on only once it shows;
// a key that locks on is always followed by keys that are judged, and a
// box a miss made untypable takes no lock-on again.
#include <gtest/gtest.h>

#include <string>

#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

int CountOf(const std::string& log, const std::string& text) {
  int count = 0;
  for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

struct OpeningCase {
  const char* name;
  const char* stage;
  const char* replay;
  // The one lock-on of the run, and the side's judged and correct keys.
  const char* lock_on;
  const char* keys_judged;
  bool typed_down;
};

TEST(KeysWhileABoxOpensTest, OnlyAShownBoxTakesALockOnAndEveryKeyAfterItIsJudged) {
  const OpeningCase cases[] = {
      {"the word typed while its box opens, then once it shows", "20", "keys_while_a_box_opens.replay",
       "side 0 locks on to word box 0 at frame 120", "side 0 leaves the stage: 3 keys judged, 3 correct",
       true},
      {"a miss in the drill of stage 23 greys the box out", "23", "miss_in_drill_23.replay",
       "side 0 locks on to word box 0 at frame 110", "side 0 leaves the stage: 2 keys judged, 1 correct",
       false},
  };
  for (const OpeningCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WholeProgramRun program;
    platform::SetLogLevel(platform::LogLevel::kDebug);
    ASSERT_EQ(program.Run({"--stage", c.stage, "--frames", "200", "--replay",
                           testing::TestFixture(std::string("game/fixtures/") + c.replay)}),
              0)
        << program.log();
    const std::string& log = program.log();
    EXPECT_TRUE(program.Logged("word box 0 registered at frame 86 for \"IKA\"")) << log;
    EXPECT_EQ(CountOf(log, " locks on to word box "), 1) << log;
    EXPECT_TRUE(program.Logged(c.lock_on)) << log;
    EXPECT_TRUE(program.Logged(c.keys_judged)) << log;
    EXPECT_EQ(program.Logged("typed down by side 0"), c.typed_down) << log;
  }
}

}  // namespace
}  // namespace kwal
