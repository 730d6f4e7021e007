#pragma once
// Clone records for the clone screens' tests: a ready clone of an owner
// (name, birthday, sex) with the server's version and its typing counts
// set, as the game keeps one and the event server stores one.

#include <cstdint>
#include <string>

#include "gamestate/player_data.h"

namespace kwal::test {

struct CloneOwner {
  std::string name = "\x83\x65\x83\x58\x83\x67";  // the loopback server's default owner
  std::uint16_t birth_year = 1990;
  std::uint8_t birth_month = 4;
  std::uint8_t birth_day = 5;
  std::uint8_t sex = 1;
};

CloneRecord MakeReadyClone(const CloneOwner& owner = {}, const std::string& code = "");

}  // namespace kwal::test
