/*
 * Writes a settings file into a temporary folder, runs the start-up steps on it and compares what
 * the getters then report. Start prepares the file first and reads it second, so a missing file is
 * created and then read like a user's own. The getters report the latest read, so a test that
 * changes the file has to call Start again before it checks. The cases cover the defaults, text
 * after a value, bounds, the switch back to the defaults and the event server section.
 */
#include "net/network_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "net/settings_file.h"
#include "support/temp_folder.h"

namespace kwal {
namespace {

// The settings file a new installation gets, byte for byte (UTF-8).
constexpr char kDefaultFile[] =
    "[font]\r\n"
    "appearance=ＭＳ ゴシック\r\n"
    "input=ＭＳ ゴシック\r\n"
    "[NETWORK]\r\n"
    "NETWORK_CL_UP_TIMEOUT=10000\t;タイムアウト Default=10000\r\n"
    "NETWORK_CL_UP_RETRY=2\t;リトライ Default=2\r\n"
    "NETWORK_CLIF_DL_TIMEOUT=10000\t;タイムアウト Default=10000\r\n"
    "NETWORK_CLIF_DL_RETRY=2\t;リトライ Default=2\r\n"
    "NETWORK_CL_DL_TIMEOUT=10000\t;タイムアウト Default=10000\r\n"
    "NETWORK_CL_DL_RETRY=2\t;リトライ Default=2\r\n"
    "NETWORK_SVR_CH_TIMEOUT=2000\t;タイムアウト Default=2000\r\n"
    "NETWORK_SVR_CH_RETRY=1\t;リトライ Default=1\r\n"
    "NETWORK_DEFAULT=0\t;ネットワークデフォルト設定 Default=0\r\n";

// gtest makes a new fixture object for each test, and with it a new TempFolder; the tests of a
// missing file rely on finding no kwal.ini there.
class NetworkSettingsTest : public ::testing::Test {
 protected:
  // The settings file as the game prepares it at start, then read.
  void Start() {
    PrepareSettingsFile(user.path());
    ReadNetworkSettings();
  }
  bool WriteSettings(const std::string& text) { return user.Write("kwal.ini", text); }

  TempFolder user;
};

TEST_F(NetworkSettingsTest, AMissingFileIsWrittenWithTheDefaultsAndTheyAreUsed) {
  Start();
  // The comparison covers line ends, comments and the Japanese text, so a change to the default
  // file has to be made in kDefaultFile too, byte for byte.
  EXPECT_EQ(user.Read("kwal.ini"), std::string(kDefaultFile));
  const NetworkSettings& read = GetNetworkSettings();
  EXPECT_EQ(read.clone_upload_timeout_ms, 10000);
  EXPECT_EQ(read.clone_upload_attempts, 2);
  EXPECT_EQ(read.clone_search_timeout_ms, 10000);
  EXPECT_EQ(read.clone_search_attempts, 2);
  EXPECT_EQ(read.clone_download_timeout_ms, 10000);
  EXPECT_EQ(read.clone_download_attempts, 2);
  EXPECT_EQ(read.server_check_timeout_ms, 2000);
  EXPECT_EQ(read.server_check_attempts, 1);
  EXPECT_EQ(read.use_defaults, 0);
  // The default file has no [EVENTSERVER] section, so the host stays empty.
  EXPECT_TRUE(GetEventServerSettings().host.empty());
}

TEST_F(NetworkSettingsTest, AnExistingFileIsNeverRewritten) {
  // With bare \n line ends and a single key, a rewrite that changed the ends or added the missing
  // keys would show in the comparison below.
  const std::string mine = "[NETWORK]\nNETWORK_SVR_CH_RETRY=3\n";
  ASSERT_TRUE(WriteSettings(mine));
  Start();
  EXPECT_EQ(user.Read("kwal.ini"), mine);
  EXPECT_EQ(GetNetworkSettings().server_check_attempts, 3);
  // A key that the file leaves out takes its default.
  EXPECT_EQ(GetNetworkSettings().clone_download_timeout_ms, 10000);
}

TEST_F(NetworkSettingsTest, NetworkDefaultPutsEveryValueBack) {
  // The tab and the comment after the number are not part of the value: 30000 is read.
  ASSERT_TRUE(
      WriteSettings("[NETWORK]\r\nNETWORK_CL_DL_TIMEOUT=30000\t;comment\r\nNETWORK_CL_UP_RETRY=5\r\n"));
  Start();
  EXPECT_EQ(GetNetworkSettings().clone_download_timeout_ms, 30000);
  EXPECT_EQ(GetNetworkSettings().clone_upload_attempts, 5);

  ASSERT_TRUE(
      WriteSettings("[NETWORK]\r\nNETWORK_CL_DL_TIMEOUT=30000\t;comment\r\nNETWORK_CL_UP_RETRY=5\r\nNETWORK_"
                    "DEFAULT=1\r\n"));
  // The file still holds 30000 and 5, but NETWORK_DEFAULT=1 overrides them with 10000 and 2. The
  // switch itself is reported as it was read.
  Start();
  EXPECT_EQ(GetNetworkSettings().clone_download_timeout_ms, 10000);
  EXPECT_EQ(GetNetworkSettings().clone_upload_attempts, 2);
  EXPECT_EQ(GetNetworkSettings().use_defaults, 1);
}

TEST_F(NetworkSettingsTest, OutOfRangeValuesAreHeldToTheirBounds) {
  struct Case {
    const char* line;
    // A pointer to member lets one loop check a different field in each case.
    std::int32_t NetworkSettings::*field;
    std::int32_t expected;
  };
  // Attempts are held to 1 to 10 and timeouts to at least 500 ms. Both ends are inclusive: 500 and
  // 10 come back unchanged, while 99 becomes 10 and -5000 becomes 500.
  const Case cases[] = {
      {"NETWORK_SVR_CH_RETRY=-1", &NetworkSettings::server_check_attempts, 1},
      {"NETWORK_SVR_CH_RETRY=0", &NetworkSettings::server_check_attempts, 1},
      {"NETWORK_CLIF_DL_RETRY=99", &NetworkSettings::clone_search_attempts, 10},
      {"NETWORK_CL_UP_TIMEOUT=0", &NetworkSettings::clone_upload_timeout_ms, 500},
      {"NETWORK_SVR_CH_TIMEOUT=-5000", &NetworkSettings::server_check_timeout_ms, 500},
      {"NETWORK_SVR_CH_TIMEOUT=500", &NetworkSettings::server_check_timeout_ms, 500},
      {"NETWORK_CL_DL_RETRY=10", &NetworkSettings::clone_download_attempts, 10},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteSettings(std::string("[NETWORK]\r\n") + c.line + "\r\n"));
    Start();
    EXPECT_EQ(GetNetworkSettings().*c.field, c.expected) << c.line;
  }
}

TEST_F(NetworkSettingsTest, TheEventServerSectionNamesTheServer) {
  ASSERT_TRUE(WriteSettings(
      "[EVENTSERVER]\r\nhost=events.example.org\r\nport=8443\r\npage_base=https://events.example.org\r\n"
      "ca_file=/tmp/ca.pem\r\nnetwork_key=ABCD1234efgh5678\r\n"));
  Start();
  const EventServerSettings& server = GetEventServerSettings();
  EXPECT_EQ(server.host, "events.example.org");
  EXPECT_EQ(server.port, 8443);
  EXPECT_EQ(server.page_base, "https://events.example.org");
  EXPECT_EQ(server.ca_file, "/tmp/ca.pem");
  EXPECT_EQ(server.network_key, "ABCD1234efgh5678");
}

TEST_F(NetworkSettingsTest, UnusableEventServerValuesFallBack) {
  Start();
  // Kept as a copy, because the second Start below reads the settings again.
  const std::string build_key = GetEventServerSettings().network_key;
  EXPECT_TRUE(IsValidNetworkKey(build_key));
  // The host carries a path and a query, the port is above 65535 and the key has 5 characters
  // where a usable one has 16. Each falls back by itself: no host, port 443 and the key of the
  // first run.
  ASSERT_TRUE(
      WriteSettings("[EVENTSERVER]\r\nhost=evil.example/x?a=\r\nport=70000\r\nnetwork_key=SHORT\r\n"));
  Start();
  const EventServerSettings& server = GetEventServerSettings();
  EXPECT_TRUE(server.host.empty());
  EXPECT_EQ(server.port, 443);
  EXPECT_EQ(server.network_key, build_key);
}

}  // namespace
}  // namespace kwal
