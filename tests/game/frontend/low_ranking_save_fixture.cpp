/*
 * Saves a user record with preset scores in its later ranking rows, then copies the whole table to
 * the caller.
 */
#include "game/frontend/low_ranking_save_fixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gamestate/user_data_store.h"

namespace kwal::testing {

void WriteLowRankingSave(const std::filesystem::path& user_folder, RankingEntry (&rows)[kRankingEntryCount]) {
  UserDataStore store;
  store.Load(user_folder, StartSwitches{});
  for (int row = kFirstLowRankingRow; row < kRankingEntryCount; ++row) {
    store.record().ranking[row].score = kLowRankingScores[row - kFirstLowRankingRow];
  }
  // A failed save returns from this function only: rows stays unfilled and the caller runs on.
  ASSERT_TRUE(store.Save());
  std::memcpy(rows, store.record().ranking, sizeof(rows));
}

}  // namespace kwal::testing
