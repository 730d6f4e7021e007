#include "stage/event/event_script_starts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "stage_script_compiler.h"

namespace kwal {
namespace {

// Stage 0 starts at event scene 0 and at 2 (variant 1); its event scene 3
// has only a variant 0, which no start runs. Stage 1 has no scripts. Stage 2
// is the second part of a stage: its play begins at event scene 1.
constexpr char kScripts[] = R"(
script 0 0 0
  EVENT_WAIT
script 0 2 1
  EVENT_WAIT
script 0 3 0
  EVENT_WAIT
script 2 1 1
  EVENT_WAIT
)";

class EventScriptStartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    compiled_ = datagen::CompileStageScripts(kScripts, "starts");
    ASSERT_TRUE(compiled_.ok()) << compiled_.error;
  }
  std::span<const std::uint8_t> Image() const { return compiled_.image; }
  datagen::CompiledStageScripts compiled_;
};

TEST_F(EventScriptStartsTest, AStartRunsEventSceneZerosFirstVariantOrALaterOnesVariantOne) {
  EXPECT_EQ(StartEventScenes(Image(), 0), (std::vector<int>{0, 2}));
  EXPECT_EQ(DefaultStartEventScene(Image(), 0), 0);
  EXPECT_FALSE(HasStartScript(Image(), 0, 1));
  EXPECT_FALSE(HasStartScript(Image(), 0, 3)) << "a later event scene starts at its variant 1";

  EXPECT_TRUE(StartEventScenes(Image(), 1).empty());
  EXPECT_FALSE(DefaultStartEventScene(Image(), 1).has_value());

  EXPECT_EQ(DefaultStartEventScene(Image(), 2), 1) << "the second part begins where its play does";
  EXPECT_FALSE(HasStartScript(Image(), 2, 0));

  EXPECT_FALSE(DefaultStartEventScene(Image(), 40).has_value()) << "beyond the stage table";
  EXPECT_FALSE(DefaultStartEventScene({}, 0).has_value()) << "no event file";
}

TEST(DescribeNumbersTest, JoinsRunsOfThreeOrMore) {
  struct Case {
    std::vector<int> numbers;
    const char* text;
  };
  const Case cases[] = {
      {{}, ""},
      {{7}, "7"},
      {{46, 47}, "46, 47"},
      {{0, 1, 2, 3, 5, 8, 9, 10}, "0-3, 5, 8-10"},
      {{12, 14, 18, 19, 20, 42}, "12, 14, 18-20, 42"},
  };
  for (const Case& c : cases) EXPECT_EQ(DescribeNumbers(c.numbers), c.text);
}

}  // namespace
}  // namespace kwal
