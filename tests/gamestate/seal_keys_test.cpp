/*
 * Checks the seal keys set at build time and the optional key file that can replace them.
 * ParseSealKeyFile works on text and a base set of keys, while ApplySealKeyFile looks in a folder
 * and changes the process-wide active keys. The fixture captures log output so that the tests can
 * confirm key digits stay out of it. A file is taken as a whole or not at all.
 */
#include "gamestate/seal_keys.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "gamestate/hex_fixture.h"
#include "platform/log.h"

namespace kwal {
namespace {

constexpr const char* kCipherHex = "00112233445566778899aabbccddeeff";
// 40 hex digits make 20 bytes, against 16 for the cipher key. The log checks below search for the
// first eight digits of each.
constexpr const char* kCounterHex = "0123456789abcdef0123456789abcdef01234567";

class SealKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetLogSink([this](platform::LogLevel, std::string_view message) { log_ += message; });
  }
  void TearDown() override {
    // The active keys outlast the fixture, so the build keys are put back for later tests.
    SetActiveSealKeys(BuildSealKeys());
    // The sink captures this fixture and writes to log_, so it must be gone before the fixture is
    // destroyed.
    platform::SetLogSink({});
  }

  void WriteKeyFile(std::string_view text) {
    // Binary mode keeps line endings exactly as given. The temporary stream closes at the end of
    // the statement, so the text is on disk before a test applies it.
    std::ofstream(folder_.path() / kSealKeyFileName, std::ios::binary) << text;
  }

  test::TempFolder folder_;
  std::string log_;
};

TEST_F(SealKeysTest, BuildKeysHaveTheFormatsSizes) {
  EXPECT_EQ(BuildSealKeys().cipher.size(), 16u);
  EXPECT_EQ(BuildSealKeys().counter.size(), 20u);
  EXPECT_EQ(ActiveSealKeys(), BuildSealKeys());
  // Compared as text, so the macro's letter case must match what ToHex writes.
  EXPECT_EQ(test::ToHex(BuildSealKeys().cipher), KWAL_SEAL_CIPHER_KEY_HEX);
  EXPECT_EQ(test::ToHex(BuildSealKeys().counter), KWAL_SEAL_COUNTER_KEY_HEX);
}

TEST_F(SealKeysTest, ParsesKeyFiles) {
  SealKeys base{};
  // Distinct fill bytes show which of the two keys still comes from the base.
  base.cipher.fill(0x11);
  base.counter.fill(0x22);
  const std::vector<std::uint8_t> cipher = test::FromHex(kCipherHex);
  const std::vector<std::uint8_t> counter = test::FromHex(kCounterHex);

  struct Case {
    const char* name;
    std::string text;
    bool valid;
    bool cipher_replaced;
    bool counter_replaced;
  };
  // An empty file is valid and changes nothing. The "not hex" text has the right 32 digits'
  // length, so only its last two characters make it fail.
  const Case kCases[] = {
      {"both", std::string("cipher=") + kCipherHex + "\ncounter=" + kCounterHex + "\n", true, true, true},
      {"spaces, comments, CR LF, upper case",
       std::string("# demo keys\r\n\r\n  cipher =  00112233445566778899AABBCCDDEEFF \r\ncounter\t= ") +
           kCounterHex,
       true, true, true},
      {"cipher only", std::string("cipher = ") + kCipherHex, true, true, false},
      {"counter only", std::string("counter = ") + kCounterHex, true, false, true},
      {"empty", "", true, false, false},
      {"short cipher", "cipher = 0011", false, false, false},
      {"counter of 16 bytes", std::string("counter = ") + kCipherHex, false, false, false},
      {"not hex", "cipher = 0011223344556677889900aabbccddzz", false, false, false},
      {"unknown name", std::string("key = ") + kCipherHex, false, false, false},
      {"repeated", std::string("cipher=") + kCipherHex + "\ncipher=" + kCipherHex, false, false, false},
      {"no equals sign", kCipherHex, false, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<SealKeys> keys = ParseSealKeyFile(c.text, base);
    // ASSERT leaves the whole test at the first wrong verdict; the trace above names the case.
    ASSERT_EQ(keys.has_value(), c.valid);
    if (!keys) continue;
    EXPECT_EQ(std::vector(keys->cipher.begin(), keys->cipher.end()),
              c.cipher_replaced ? cipher : std::vector<std::uint8_t>(16, 0x11));
    EXPECT_EQ(std::vector(keys->counter.begin(), keys->counter.end()),
              c.counter_replaced ? counter : std::vector<std::uint8_t>(20, 0x22));
  }
}

TEST_F(SealKeysTest, NoKeyFileKeepsTheBuildKeys) {
  // A missing file has its own result, separate from one that was found but rejected.
  EXPECT_EQ(ApplySealKeyFile(folder_.path()), SealKeyFileResult::kNoFile);
  EXPECT_EQ(ActiveSealKeys(), BuildSealKeys());
}

TEST_F(SealKeysTest, KeyFileReplacesTheActiveKeysWithoutLoggingThem) {
  WriteKeyFile(std::string("cipher = ") + kCipherHex + "\ncounter = " + kCounterHex + "\n");
  EXPECT_EQ(ApplySealKeyFile(folder_.path()), SealKeyFileResult::kApplied);
  EXPECT_EQ(test::ToHex(ActiveSealKeys().cipher), kCipherHex);
  EXPECT_EQ(test::ToHex(ActiveSealKeys().counter), kCounterHex);
  // Finding the leading digits would mean that a key had reached the log.
  EXPECT_EQ(log_.find("00112233"), std::string::npos);
  EXPECT_EQ(log_.find("01234567"), std::string::npos);
}

TEST_F(SealKeysTest, InvalidKeyFileIsIgnoredWithoutLoggingIt) {
  // The cipher line is well formed, but the two-byte counter rejects the file, so the new cipher
  // must not become active on its own.
  WriteKeyFile(std::string("cipher = ") + kCipherHex + "\ncounter = 0123\n");
  EXPECT_EQ(ApplySealKeyFile(folder_.path()), SealKeyFileResult::kInvalid);
  EXPECT_EQ(ActiveSealKeys(), BuildSealKeys());
  EXPECT_NE(log_.find("not valid"), std::string::npos);
  EXPECT_EQ(log_.find("00112233"), std::string::npos);
}

}  // namespace
}  // namespace kwal
