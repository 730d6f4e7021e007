/*
 * Takes word lists along the path from text source to binary word file: lines are parsed into
 * lists, inclusions are resolved, words become CP932 records, and a payload is built that the
 * game's parser reads back. Parsing, resolving, converting and writing are also given bad input,
 * and the error text is searched for a telling fragment. The last two tests run the whole path
 * through WriteWordLists in temporary folders, and one of them points the process-wide data folder
 * at its output to load a list.
 */
#include "word_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gamestate/sealed_file.h"
#include "platform/game_path.h"
#include "platform/text_encoding.h"
#include "support/temp_folder.h"
#include "typing/word_file.h"

namespace kwal::datagen {
namespace {

constexpr std::string_view kPath = "word/genre.bin";

// Reads a little-endian value. The top byte is widened to unsigned before its shift, because as a
// promoted int a byte of 0x80 or more would reach the sign bit. The caller must leave four bytes
// from the offset on.
std::uint32_t Le32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
         static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

TEST(WordFileWriter, PayloadReadsBackThroughTheGamesParser) {
  // The first record has a text unlike its reading and a value, 300, too large for one byte; the
  // second has equal text and reading.
  const std::vector<WordFileRecord> records = {
      {platform::Utf8ToCp932("暮らし"), platform::Utf8ToCp932("くらし"), 0, 3, 0x1000, 300, 0x100},
      {platform::Utf8ToCp932("ねこ"), platform::Utf8ToCp932("ねこ"), 5, 59, 0, 0, 0},
  };
  const std::vector<std::uint8_t> payload = BuildWordPayload(kPath, records);
  // The digest of the path sits at byte 4, and the parser below is handed the same digest to check
  // the payload against.
  EXPECT_EQ(Le32At(payload, 4), PathDigestWord(kPath));
  // A text that is its own reading is stored once.
  const std::size_t second = kWordFileHeaderSize + kWordRecordSize;
  EXPECT_EQ(Le32At(payload, second), Le32At(payload, second + 4));

  const WordFileParse parse = ParseWordPayload(payload, PathDigestWord(kPath));
  // The list is dereferenced from here on, so a parse error has to end the test.
  ASSERT_EQ(parse.error, WordFileError::kNone);
  ASSERT_EQ(parse.list->size(), 2);
  for (int i = 0; i < 2; ++i) {
    const WordRecord& read = (*parse.list)[i];
    const WordFileRecord& written = records[static_cast<std::size_t>(i)];
    EXPECT_EQ(read.text, written.text);
    EXPECT_EQ(read.reading, written.reading);
    EXPECT_EQ(read.genre, written.genre);
    EXPECT_EQ(read.category, written.category);
    EXPECT_EQ(read.attributes, written.attributes);
    EXPECT_EQ(read.value, written.value);
    EXPECT_EQ(read.flags, written.flags);
  }
}

// A source text and a fragment that must occur somewhere in the resulting error.
struct SourceErrorCase {
  const char* text;
  const char* message;
};

TEST(WordListSource, MalformedLinesNameTheirPlace) {
  for (const SourceErrorCase& c : {
           SourceErrorCase{"いぬ いぬ 0 0\n", "x.txt:1: a word before the first list name"},
           SourceErrorCase{"[genre\n", "x.txt:1: a list name line"},
           SourceErrorCase{"# note\n[genre]\nいぬ いぬ 0\n", "x.txt:3: a word is"},
           SourceErrorCase{"[genre]\nいぬ いぬ 0 0 0 0 0 0\n", "x.txt:2: a word is"},
           SourceErrorCase{"[genre]\nいぬ いぬ zero 0\n", "x.txt:2: \"zero\" is not a number"},
           SourceErrorCase{"[genre]\nいぬ いぬ 0 0x1G\n", "x.txt:2: \"0x1G\" is not a number"},
           SourceErrorCase{"[genre]\nいぬ いぬ 0 4294967296\n", "is not a number"},
           SourceErrorCase{"[genre]\n< a b\n", "x.txt:2: an inclusion line"},
           SourceErrorCase{"[genre]\n\n[genre]\n", "x.txt:3: list genre is named twice"},
       }) {
    SCOPED_TRACE(c.text);
    std::vector<SourceWordList> lists;
    std::string error;
    EXPECT_FALSE(ParseWordListSource(c.text, "x.txt", lists, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(WordListSource, InclusionsSpellOutInOrder) {
  std::vector<SourceWordList> lists;
  std::string error;
  // List a takes in _b before any list of that name has been parsed. That is no error here, since
  // names are looked up in ResolveWordLists, after both sources have been added to the same
  // vector.
  ASSERT_TRUE(
      ParseWordListSource("[a]\nいぬ いぬ 2 20\n< _b\nねこ 猫 2 20 0x10 7 0x100\n", "a.txt", lists, error));
  // Carriage returns and a tab between fields must be accepted as well.
  ASSERT_TRUE(ParseWordListSource("[_b]\r\nとり とり 2\t21\r\n", "b.txt", lists, error));
  std::map<std::string, std::vector<SourceWord>> resolved;
  ASSERT_TRUE(ResolveWordLists(lists, resolved, error)) << error;
  const std::vector<SourceWord>& a = resolved.at("a");
  // The included word lands where the inclusion line stood, between the two words of the list
  // itself.
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1].text, "とり");
  EXPECT_EQ(a[1].category, 21);
  EXPECT_EQ(a[2].reading, "猫");
  EXPECT_EQ(a[2].attributes, 0x10u);
  EXPECT_EQ(a[2].value, 7u);
  EXPECT_EQ(a[2].flags, 0x100u);
}

TEST(WordListSource, UnknownAndCircularInclusionsAreRefused) {
  for (const auto& [text, message] : {std::pair{"[a]\n< nowhere\n", "no list named nowhere"},
                                      std::pair{"[a]\n< b\n[b]\n< a\n", "takes itself in"}}) {
    std::vector<SourceWordList> lists;
    std::map<std::string, std::vector<SourceWord>> resolved;
    std::string error;
    // Parsing accepts both texts; a missing list and a loop between lists show up only when the
    // inclusions are followed.
    ASSERT_TRUE(ParseWordListSource(text, "x.txt", lists, error));
    EXPECT_FALSE(ResolveWordLists(lists, resolved, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(WordFileWriter, WordsTheJudgeCannotTakeFailTheBuild) {
  // An empty answer means the judge takes the word, anything else is the reason it does not. A
  // kanji text with a hiragana reading passes; a katakana reading or an empty text is refused.
  EXPECT_EQ(WhyJudgeRefuses(platform::Utf8ToCp932("試験"), platform::Utf8ToCp932("しけん")), "");
  EXPECT_NE(WhyJudgeRefuses(platform::Utf8ToCp932("テスト"), platform::Utf8ToCp932("テスト")), "");
  EXPECT_NE(WhyJudgeRefuses("", platform::Utf8ToCp932("しけん")), "");

  // The last field is the place in the source, which the message leads with. The second word has a
  // text and the third a reading that CP932 cannot express.
  for (const auto& [word, message] :
       {std::pair{SourceWord{"テスト", "テスト", 0, 0, 0, 0, 0, "x.txt:4"},
                  "x.txt:4: テスト (テスト): the typing judge"},
        std::pair{SourceWord{"\xF0\x9F\x8D\x8E", "りんご", 0, 0, 0, 0, 0, "x.txt:5"}, "x.txt:5: "},
        std::pair{SourceWord{"林檎", "りんご\xE2\x9C\x93", 0, 0, 0, 0, 0, "x.txt:6"}, "no CP932 form"}}) {
    std::vector<WordFileRecord> records;
    std::string error;
    EXPECT_FALSE(ConvertWordList(std::vector<SourceWord>{word}, records, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

TEST(WordFileWriter, ContentMustNameExactlyTheListsTheGameOpens) {
  TempFolder content;
  TempFolder data;
  std::string error;
  ASSERT_TRUE(content.Write("a.txt", "[bogus]\nいぬ いぬ 0 0\n"));
  // A list name outside the game's own set stops the write, so a misspelt name cannot go
  // unnoticed.
  EXPECT_FALSE(WriteWordLists(DataFolder(data.path()), content.path(), {}, error));
  EXPECT_NE(error.find("bogus, which the game never opens"), std::string::npos) << error;

  // Writing the same file again replaces the bogus list. The one list now present is valid, and
  // the error is about the others that are missing.
  ASSERT_TRUE(content.Write("a.txt", "[genre]\nいぬ いぬ 0 0\n"));
  EXPECT_FALSE(WriteWordLists(DataFolder(data.path()), content.path(), {}, error));
  EXPECT_NE(error.find("content has no words for list"), std::string::npos) << error;
}

TEST(WordFileWriter, DemoContentWritesEveryListAndTheFuzzSeeds) {
  TempFolder data;
  TempFolder seeds;
  std::string error;
  ASSERT_TRUE(WriteWordLists(DataFolder(data.path()),
                             std::filesystem::path(KWAL_TEST_SOURCE_DIR) / "../tools/datagen/content/words",
                             seeds.path(), error))
      << error;
  for (const std::string& name : RequiredWordLists()) {
    EXPECT_TRUE(std::filesystem::exists(data.path() / "word" / (name + ".bin"))) << name;
  }
  // LoadWordFile resolves its path against the data folder, so the folder is set just for this
  // call and reset before the temporary directory goes. The check between them is an EXPECT, which
  // lets the reset run even when it fails.
  platform::SetDataFolder(data.path());
  EXPECT_EQ(LoadWordFile("word/fix_01.bin").error, WordFileError::kNone);
  platform::SetDataFolder({});
  EXPECT_TRUE(std::filesystem::exists(seeds.path() / "word_file_fuzz" / "genre.bin"));
}

}  // namespace
}  // namespace kwal::datagen
