/*
 * Checks the reading of sealed word lists at two levels. The first tests build a payload in
 * memory, hand it to ParseWordPayload with the digest of a path and look at the records or at the
 * error. A table of damaged payloads then pins one error code to each kind of damage. The last
 * tests seal payloads into a temporary data folder and go through LoadWordFile, so that the seal,
 * the file name and the report of unusable data take part as well.
 */
#include "typing/word_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/unusable_data_files.h"
#include "gamestate/sealed_file.h"
#include "platform/game_path.h"
#include "platform/text_encoding.h"
#include "support/temp_folder.h"
#include "typing/word_list_fixture.h"

namespace kwal {
namespace {

// Serves both as the input of the digest and as the name on disk. The literal digest and the file
// names written out in the tests below depend on it, so they have to change together.
constexpr std::string_view kPath = "word/fix_01.bin";

// Overwrites four bytes in place, low byte first. The index is not checked, so at + 4 must lie
// within the payload.
void PutLe32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::string Cp932(const char* utf8) { return platform::Utf8ToCp932(utf8); }

// The digest covers the exact characters of the path: the same file spelled with a backslash gives
// another value, so a list must be built and loaded with the same spelling.
TEST(WordFile, NameCheckIsTheDigestOfThePathAsOpened) {
  EXPECT_EQ(PathDigestWord(kPath), 0xD4DEB241u);
  EXPECT_NE(PathDigestWord("word\\fix_01.bin"), 0xD4DEB241u);
}

// The first word sets each field to a value of its own, so that two swapped fields would show. The
// second leaves its reading empty, and the builder then stores the text as the reading.
TEST(WordFile, ParsesRecordsAndTheirStrings) {
  const std::vector<TestWord> words = {{"桜", "さくら", 2, 24, 0x2000, 7, 0x100}, {"ねこ", "", 2, 20}};
  const WordFileParse parse = ParseWordPayload(BuildTestWordPayload(kPath, words), PathDigestWord(kPath));
  ASSERT_EQ(parse.error, WordFileError::kNone);
  ASSERT_EQ(parse.list->size(), 2);
  const WordRecord& first = (*parse.list)[0];
  EXPECT_EQ(first.text, Cp932("桜"));
  EXPECT_EQ(first.reading, Cp932("さくら"));
  EXPECT_EQ(first.genre, 2);
  EXPECT_EQ(first.category, 24);
  EXPECT_EQ(first.attributes, 0x2000u);
  EXPECT_EQ(first.value, 7u);
  EXPECT_EQ(first.flags, 0x100u);
  EXPECT_EQ((*parse.list)[1].reading, Cp932("ねこ"));
}

// Both offsets of the second record are set to 0, which must be read as the start of the pool and
// not as "no string". Its text and reading therefore become those of the first word.
TEST(WordFile, OffsetZeroIsThePoolsFirstString) {
  std::vector<std::uint8_t> payload = BuildTestWordPayload(kPath, PlainWords({"いぬ", "ねこ"}));
  const std::size_t second_record = kWordFileHeaderSize + kWordRecordSize;
  PutLe32(payload, second_record, 0);
  PutLe32(payload, second_record + 4, 0);
  const WordFileParse parse = ParseWordPayload(payload, PathDigestWord(kPath));
  ASSERT_EQ(parse.error, WordFileError::kNone);
  EXPECT_EQ((*parse.list)[1].text, Cp932("いぬ"));
  EXPECT_EQ((*parse.list)[1].reading, Cp932("いぬ"));
}

// A count of 0 gives a list that is there but holds nothing, which differs from the null list of a
// refused payload.
TEST(WordFile, EmptyListIsValid) {
  const WordFileParse parse = ParseWordPayload(BuildTestWordPayload(kPath, {}), PathDigestWord(kPath));
  ASSERT_EQ(parse.error, WordFileError::kNone);
  EXPECT_TRUE(parse.list->empty());
}

// The damage function changes a well-formed payload in place, and error is the code the parser
// must then return.
struct DamageCase {
  const char* name;
  void (*damage)(std::vector<std::uint8_t>& payload);
  WordFileError error;
};

// Two records "いぬ"/"いぬ" and "ねこ"/"ねこ"; the pool holds the four strings,
// 5 bytes each.
constexpr std::size_t kRecords = kWordFileHeaderSize;
// String offsets in the records count from here, not from the start of the payload.
constexpr std::size_t kPool = kWordFileHeaderSize + 2 * kWordRecordSize;

// The undamaged payload is 16 + 2 * 28 + 20 = 92 bytes. Three records would need 100, so a count
// of 3 runs past the end. 0x92492493 * 28 is 16 * 2^32 + 20, which shrinks to 20 in 32 bits and
// would seem to fit, so the size test must not wrap. Pool offsets run from 0 to 19, which makes 20
// the first one refused. Without the final byte, the string at offset 15 reaches the end of the
// pool with no NUL.
const DamageCase kDamageCases[] = {
    {"HeaderCutShort", [](std::vector<std::uint8_t>& p) { p.resize(kWordFileHeaderSize - 1); },
     WordFileError::kTooShort},
    {"OtherListsName", [](std::vector<std::uint8_t>& p) { PutLe32(p, 4, PathDigestWord("word/fix_02.bin")); },
     WordFileError::kNameCheck},
    {"CountOneTooMany", [](std::vector<std::uint8_t>& p) { PutLe32(p, 0, 3); },
     WordFileError::kRecordsPastEnd},
    {"CountThatWouldWrap", [](std::vector<std::uint8_t>& p) { PutLe32(p, 0, 0x92492493u); },
     WordFileError::kRecordsPastEnd},
    {"RecordsCutShort", [](std::vector<std::uint8_t>& p) { p.resize(kPool - 1); },
     WordFileError::kRecordsPastEnd},
    {"TextOffsetAtPoolEnd", [](std::vector<std::uint8_t>& p) { PutLe32(p, kRecords, 20); },
     WordFileError::kOffsetPastPool},
    {"ReadingOffsetFarOut",
     [](std::vector<std::uint8_t>& p) { PutLe32(p, kRecords + kWordRecordSize + 4, 0xFFFFFFF0u); },
     WordFileError::kOffsetPastPool},
    {"LastStringLosesItsNul", [](std::vector<std::uint8_t>& p) { p.pop_back(); },
     WordFileError::kStringPastPool},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class WordFileDamage : public testing::TestWithParam<DamageCase> {};

TEST_P(WordFileDamage, IsRefused) {
  std::vector<std::uint8_t> payload = BuildTestWordPayload(kPath, PlainWords({"いぬ", "ねこ"}));
  // The cases rely on this exact layout. If the builder's output changed size, their offsets would
  // damage something else, so the test stops here first.
  ASSERT_EQ(payload.size(), kPool + 20);
  GetParam().damage(payload);
  const WordFileParse parse = ParseWordPayload(payload, PathDigestWord(kPath));
  EXPECT_EQ(parse.error, GetParam().error);
  EXPECT_EQ(parse.list, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Payloads, WordFileDamage, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// Word files written into a temporary data folder, sealed with the active keys.
class WordFileOnDisk : public testing::Test {
 protected:
  // Each test runs on a fixture object of its own and so on its own folder_. The global data
  // folder is set back in TearDown, while folder_ still exists.
  void SetUp() override { platform::SetDataFolder(folder_.path()); }
  void TearDown() override { platform::SetDataFolder({}); }

  // Seals the payload and drops the last cut bytes of the sealed image, so the damage is to the
  // file and not to the payload inside. A failed ASSERT here leaves this helper but not the test
  // that called it.
  void WriteSealed(const std::string& name, const std::vector<std::uint8_t>& payload, std::size_t cut = 0) {
    std::vector<std::uint8_t> image(SealedFileSize(payload.size()));
    ASSERT_TRUE(SealRecord(image, payload));
    image.resize(image.size() - cut);
    ASSERT_TRUE(folder_.Write(name, std::string(image.begin(), image.end())));
  }

  TempFolder folder_;
};

TEST_F(WordFileOnDisk, LoadsAListSealedUnderItsOwnName) {
  WriteSealed("word/fix_01.bin", BuildTestWordPayload(kPath, PlainWords({"いぬ", "ねこ", "とり"})));
  const WordFileParse parse = LoadWordFile(kPath);
  ASSERT_EQ(parse.error, WordFileError::kNone);
  EXPECT_EQ(parse.list->size(), 3);
}

// The seal is intact, but the payload carries the digest of fix_01, so the refusal comes from the
// name check and not from the unsealing.
TEST_F(WordFileOnDisk, RefusesAValidListCopiedUnderAnotherName) {
  WriteSealed("word/fix_02.bin", BuildTestWordPayload(kPath, PlainWords({"いぬ"})));
  EXPECT_EQ(LoadWordFile("word/fix_02.bin").error, WordFileError::kNameCheck);
}

// A list the data does not hold is only warned of (the callers fall back to
// another); one that is there but damaged cannot give the words to type: it
// is reported as unusable data, which ends the run, naming the file.
TEST_F(WordFileOnDisk, RefusesMissingAndTruncatedFilesAndReportsTheDamagedOne) {
  // The handler's lambda captures nothing and can reach this vector because it is static. Being
  // static, it also outlives one run of the test, hence the clear.
  static std::vector<std::string> reported;
  reported.clear();
  ForgetUnusableDataFiles();
  SetUnusableDataFileHandler([](const std::string& message) { reported.push_back(message); });
  // Neither the absent file nor the path that climbs out of the data folder may be reported,
  // although both return the same error as the damaged file further down.
  EXPECT_EQ(LoadWordFile(kPath).error, WordFileError::kUnreadable);
  EXPECT_EQ(LoadWordFile("../word/fix_01.bin").error, WordFileError::kUnreadable);
  EXPECT_TRUE(reported.empty());
  WriteSealed("word/fix_01.bin", BuildTestWordPayload(kPath, PlainWords({"いぬ"})), 1);
  EXPECT_EQ(LoadWordFile(kPath).error, WordFileError::kUnreadable);
  // The handler is removed before the ASSERT below, which would otherwise leave the test early
  // with the handler still set for later tests.
  SetUnusableDataFileHandler(nullptr);
  ForgetUnusableDataFiles();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_NE(reported[0].find("\"" + (folder_.path() / "word" / "fix_01.bin").string() +
                             "\" cannot be used: a word "
                             "list that is refused: missing, refused or damaged sealed file"),
            std::string::npos)
      << reported[0];
}

}  // namespace
}  // namespace kwal
