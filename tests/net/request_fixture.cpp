/*
 * Puts the shared game record into a known state and turns the byte buffers of a built request
 * into strings that tests can compare.
 */
#include "net/request_fixture.h"

#include <cstring>

#include "gamestate/ability_rating.h"
#include "gamestate/game_record.h"
#include "gamestate/network_identity.h"
#include "gamestate/player_slot.h"
#include "gamestate/user_data.h"
#include "net/clone_search_terms.h"

namespace kwal::test {

void ResetRequestRecord() {
  BuildDefaultUserData(GetUserData());
  ResetPlayerSlotState();
  SetRankThresholds(false, {});
  // 17 bytes: the 16 characters of the key and the final zero.
  std::memcpy(GetIdentityField2(), "ABCDEFGH12345678", 17);
  SetLocalDateSource(nullptr);
}

std::string FormText(const EventServerRequest& request) {
  EXPECT_FALSE(request.body.empty());
  // EXPECT_ only records a failure and goes on, so the empty case has to return here; back() on an
  // empty vector is undefined.
  if (request.body.empty()) return "";
  EXPECT_EQ(request.body.back(), 0);
  return std::string(request.body.begin(), request.body.end() - 1);
}

std::string PathText(const EventServerRequest& request) {
  EXPECT_FALSE(request.path.empty());
  if (request.path.empty()) return "";
  EXPECT_EQ(request.path.back(), 0);
  return std::string(request.path.begin(), request.path.end() - 1);
}

}  // namespace kwal::test
