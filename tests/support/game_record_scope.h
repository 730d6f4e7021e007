#pragma once
// A fresh game record for the time of a test, as the program has at start
// (all zero, no save file, nothing loaded), and the record the test found
// put back when it ends: whatever a test loads, selects or sets in the
// record, and the folder it would save into, stays with that test.
//
// Header only: the suites that do not link the game record never see it.

#include <utility>

#include "gamestate/game_record.h"

namespace kwal::testing {

class GameRecordScope {
 public:
  GameRecordScope() : kept_(std::exchange(GetUserDataStore(), UserDataStore())) {}
  ~GameRecordScope() { GetUserDataStore() = std::move(kept_); }
  GameRecordScope(const GameRecordScope&) = delete;
  GameRecordScope& operator=(const GameRecordScope&) = delete;

 private:
  UserDataStore kept_;
};

}  // namespace kwal::testing
