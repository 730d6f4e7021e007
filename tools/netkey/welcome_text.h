#pragma once
// What the sender program says once the game has welcomed it.

#include <string>

#include "platform/netkey/netkey_protocol.h"

namespace kwal::netkey_tool {

// One line naming the game and its computer. The welcome's player name is
// the game's own identity field ("Player1", counted from 0), which a person
// reads as the first player; the line says instead which player this
// keyboard types for: always the second.
std::string ConnectedMessage(const platform::netkey::Welcome& welcome);

}  // namespace kwal::netkey_tool
