/*
 * Writes each case's text to a kwal.ini in a temporary folder and compares what ReadNetKeyConfig
 * returns with the expected outcome, either no config or a given address, port and token.
 */
#include "game/wiring/keyboard_wiring.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace kwal {
namespace {

TEST(KeyboardWiringTest, TheNetworkKeyboardListensOnlyWithAValidTokenAndPort) {
  struct Case {
    const char* file;  // nullptr: no settings file at all
    bool listens;
    const char* address;
    int port;
  };
  // A token alone is enough, and address and port then take their defaults. Port 0 is kept as
  // given, while 70000 or -1 refuses the whole config instead of falling back to 47120.
  const Case cases[] = {
      {nullptr, false, "", 0},
      {"[NETKEY]\naddress=10.0.0.2\nport=5000\n", false, "", 0},  // no token
      {"[NETKEY]\ntoken=pair-me\n", true, "127.0.0.1", 47120},
      {"[netkey]\nToken=pair-me\naddress=::1\nport=0\n", true, "::1", 0},
      {"[NETKEY]\ntoken=with\x01control\n", false, "", 0},
      {"[NETKEY]\ntoken=pair-me\nport=70000\n", false, "", 0},
      {"[NETKEY]\ntoken=pair-me\nport=-1\n", false, "", 0},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so the nullptr case finds no file.
    TempFolder folder;
    if (c.file != nullptr) {
      ASSERT_TRUE(folder.Write("kwal.ini", c.file));
    }
    const std::optional<platform::NetKeyConfig> config = ReadNetKeyConfig(folder.path() / "kwal.ini");
    ASSERT_EQ(config.has_value(), c.listens) << (c.file ? c.file : "(none)");
    if (!config) continue;
    EXPECT_EQ(config->address, c.address);
    EXPECT_EQ(config->port, c.port);
    EXPECT_EQ(config->token, "pair-me");
  }
}

}  // namespace
}  // namespace kwal
