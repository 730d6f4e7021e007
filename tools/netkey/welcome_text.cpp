/*
 * Builds the connection line from the welcome's title and computer name, without a line ending.
 */
#include "welcome_text.h"

namespace kwal::netkey_tool {

std::string ConnectedMessage(const platform::netkey::Welcome& welcome) {
  return "netkey: connected to " + welcome.title + " on " + welcome.computer_name +
         " as the second player's keyboard; Ctrl+C or Ctrl+D ends";
}

}  // namespace kwal::netkey_tool
