// The demo's crawler stage run as the program runs it (headless and
// unpaced, typed from its replay): the crawler, formation, dodging and
// wall-hopping kinds are built as themselves, never as stand-ins; the
// pictures show the Kageo placed crawling (its legs hidden) beside the
// upright Kageo and the Ebitan, and then the koEbitan group in its line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/call_trace.h"
#include "platform/log.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr int kCrawlerFrame = 150;  // the first wave has walked up
constexpr int kLineFrame = 395;     // the koEbitan group lines up

TEST(CrawlerStagePictureTest, TheCrawlerAndTheKoEbitanLineShowAndNoKindStandsIn) {
  testing::WholeProgramRun program;
  std::vector<std::string> stand_ins;
  SetCallTraceObserver([&](std::string_view name) { stand_ins.emplace_back(name); });
  platform::SetLogLevel(platform::LogLevel::kDebug);
  const int status = program.Run({"--stage", "80", "--event-scene", "1", "--frames", "700", "--replay",
                                  testing::TestFixture("stage/fixtures/type_crawlers.replay"), "--screenshot",
                                  program.Shot(kCrawlerFrame, "crawler_stage_crawling_kageo"), "--screenshot",
                                  program.Shot(kLineFrame, "crawler_stage_ko_ebitan_line")});
  SetCallTraceObserver({});
  const std::string& log = program.log();
  ASSERT_EQ(status, 0) << log;
  EXPECT_EQ(log.find("KZ_ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("hops onto a wall"), std::string::npos) << log;
  for (const std::string& name : stand_ins) {
    for (const std::string_view kind :
         {"Enemy_Kageo", "Enemy_Ebitan", "Enemy_RoganMomber", "Enemy_RoganMomberA", "Enemy_koEbitan", "Enemy_Battery"})
      EXPECT_NE(name, kind) << "the kind runs as itself";
  }
  program.ExpectShot("crawler_stage_crawling_kageo");
  program.ExpectShot("crawler_stage_ko_ebitan_line");
}

}  // namespace
}  // namespace kwal
