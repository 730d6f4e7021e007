// The word lists of the demo data folder, read the way the game reads them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game_path.h"
#include "platform/text_encoding.h"
#include "typing/typing_judge.h"
#include "typing/word_file.h"
#include "typing/word_list_names.h"
#include "typing/word_list_slots.h"

namespace kwal {
namespace {

// The data folder is a process-wide setting, so it is pointed at the demo data for each test and
// cleared again.
class DemoWordLists : public testing::Test {
 protected:
  void SetUp() override { platform::SetDataFolder(KWAL_TEST_DATA_DIR); }
  void TearDown() override { platform::SetDataFolder({}); }

  static std::vector<std::string> AllListNames() {
    // Three default lists are kept outside the name array and have to be added for the tests to
    // cover them.
    std::vector<std::string> names(kWordListNames.begin(), kWordListNames.end());
    names.emplace_back(kMultiWordDefaultList);
    names.emplace_back(kQuizDefaultList);
    names.emplace_back(kStaffRollDefaultList);
    return names;
  }
};

// Types the first spelling of every unit; true when the last key completes
// the word and every key before it is correct.
bool TypesWithFirstSpellings(TypingJudge& judge) {
  // The units are indexes into the judge's table and end with a 0. The first spellings are joined
  // into one key string before any key is fed.
  const KanaUnit* table = judge.table;
  std::string keys;
  for (std::size_t i = 0; judge.units[i] != 0; ++i) keys += table[judge.units[i]].spellings[0];
  // Without this check a word with no units would skip the loop below and count as typed.
  if (keys.empty()) return false;
  std::int32_t now = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // A char may be signed, and keys above 0x7F would turn negative without the cast.
    auto key = static_cast<std::uint8_t>(keys[i]);
    const JudgeResult result = FeedJudgeKey(judge, key, now += 50);
    // For three keys the results must be correct, correct, complete. A word that completes too
    // early fails just like a wrong key.
    if (result != (i + 1 == keys.size() ? JudgeResult::kComplete : JudgeResult::kCorrect)) return false;
  }
  return true;
}

TEST_F(DemoWordLists, EveryListTheGameOpensLoadsWithWords) {
  for (const std::string& name : AllListNames()) {
    const WordFileParse parse = LoadWordFile(WordListPath(name));
    EXPECT_EQ(parse.error, WordFileError::kNone) << name;
    EXPECT_TRUE(parse.list != nullptr && !parse.list->empty()) << name;
  }
}

TEST_F(DemoWordLists, EveryWordTypesWithItsFirstSpellingsInEveryLayout) {
  // One judge serves all words and layouts, so it is reset before each word to drop the state of
  // the last.
  TypingJudge judge;
  int words = 0;
  for (const std::string& name : AllListNames()) {
    const WordFileParse parse = LoadWordFile(WordListPath(name));
    ASSERT_NE(parse.list, nullptr) << name;
    for (const WordRecord& record : parse.list->records()) {
      ++words;
      for (InputLayout layout : {InputLayout::kRomaji, InputLayout::kKanaKeys, InputLayout::kKeypad}) {
        ResetTypingJudge(judge);
        const bool set = SetJudgeWord(judge, record.text, record.reading, 0, 0, 0, 0, layout, {});
        // When the word is refused, the typing is skipped and the expectation fails at once.
        EXPECT_TRUE(set && TypesWithFirstSpellings(judge))
            << name << ": " << platform::Cp932ToUtf8(record.reading) << " layout "
            << static_cast<int>(layout);
      }
    }
  }
  // Lists without words would otherwise let the loops pass without checking anything.
  EXPECT_GT(words, 0);
}

TEST_F(DemoWordLists, FixedListsPreloadIntoSlotsTwoToSix) {
  PreloadFixedWordFiles();
  for (int slot = kFirstFixedWordSlot; slot < kWordListSlotCount; ++slot) {
    EXPECT_GT(GetWordListCount(slot), 0) << slot;
  }
  // The slots outlive the test, so they are emptied here, and the first fixed slot is checked to
  // be empty.
  FreeWordLists();
  EXPECT_EQ(GetWordListCount(kFirstFixedWordSlot), 0);
}

}  // namespace
}  // namespace kwal
