// The third boss's stage as the program runs it, on the typed replay: the
// words its attacks offer come from the attack's own list for the game's
// difficulty (normal), from the frame the boxes open to the words the
// tentacles pick anew once typed. The stage's word level, which stage play
// applies every frame outside a boss fight, never puts the general list in
// their place.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "boss/boss3/boss3_task.h"
#include "platform/log.h"
#include "support/whole_program_run.h"
#include "typing/single_word_box.h"
#include "typing/typing_judge.h"
#include "typing/word_box_mgr.h"

namespace kwal {
namespace {

// The keys of the normal lists of the volley (the hospital at night) and of
// the tentacles (the laboratory).
const std::set<std::string> kVolleyWords = {"KYUUKYUUSHA", "MATIAISITU", "KURUMAISU", "CHOUSINKI", "TENTEKI"};
const std::set<std::string> kTentacleWords = {"KENKYUUJO", "BAIYOUEKI", "IDENSI", "REITOUKO", "KEIHOUSOUTI"};

TEST(Boss3WordListsTest, TheVolleyAndTheTentaclesOfferTheirOwnListsWords) {
  testing::WholeProgramRun program;
  platform::SetLogLevel(platform::LogLevel::kDebug);
  std::set<std::string> volley;
  std::set<std::string> tentacles;
  const FrameStepObserver observer = [&](std::uint64_t) {
    const WordBoxMgrClass* boxes = GetWordBoxMgr();
    if (boxes == nullptr) return;
    const int attack = GetBoss3SharedState().attack_index;
    for (const auto& [id, box] : boxes->Boxes()) {
      const TypingJudge* judge = box->Judge(0);
      if (judge == nullptr) continue;
      const std::string keys(GetJudgeDisplay(*judge).keys.data());
      if (attack == 0) volley.insert(keys);
      if (attack == 1) tentacles.insert(keys);
    }
  };
  // Up to the quiz (attack 2), whose choices have a list slot of their own.
  ASSERT_EQ(program.Run({"--frames", "1150", "--stage", "14", "--replay",
                         testing::TestFixture("boss/fixtures/type_boss3.replay")},
                        observer),
            0)
      << program.log();
  EXPECT_TRUE(program.Logged("boss 3: attack 1 ")) << program.log();
  // The volley's pollen and the three tentacles, each word of its attack's
  // list, also the tentacles' new words after the replay types them.
  EXPECT_GE(volley.size(), 4u);
  EXPECT_GE(tentacles.size(), 3u);
  for (const std::string& word : volley) EXPECT_TRUE(kVolleyWords.contains(word)) << word;
  for (const std::string& word : tentacles) EXPECT_TRUE(kTentacleWords.contains(word)) << word;
}

}  // namespace
}  // namespace kwal
