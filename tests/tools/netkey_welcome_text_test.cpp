#include <gtest/gtest.h>

#include <string>

#include "app/input/keyboard_channels.h"
#include "welcome_text.h"

namespace kwal::netkey_tool {
namespace {

// The game's welcome carries its identity, whose player name "Player1" is
// counted from 0; the sender says which player it types for in words.
TEST(NetkeyWelcomeText, SaysTheKeyboardIsTheSecondPlayersWhateverTheIdentitysPlayerName) {
  platform::netkey::Welcome welcome;
  welcome.computer_name = "desk";
  welcome.title = "ORVANTH";
  welcome.player_name = "Player1";
  const std::string message = ConnectedMessage(welcome);
  EXPECT_NE(message.find("ORVANTH on desk"), std::string::npos) << message;
  EXPECT_NE(message.find("second player's keyboard"), std::string::npos) << message;
  EXPECT_EQ(message.find("Player1"), std::string::npos) << message;

  // The identity the game really sends.
  const platform::NetKeyIdentity identity = MakeNetworkKeyboardIdentity("desk");
  welcome.player_name = std::string(identity.player_name.begin(), identity.player_name.begin() + 7);
  EXPECT_EQ(welcome.player_name, "Player1");
  EXPECT_EQ(ConnectedMessage(welcome), message);
}

}  // namespace
}  // namespace kwal::netkey_tool
