#include "gamestate/lost_save.h"

#include <gtest/gtest.h>

#include "gamestate/game_record.h"
#include "gamestate/hex_fixture.h"
#include "support/game_record_scope.h"

namespace kwal {
namespace {

// A save that cannot write leaves the record's changes lost, with the
// reason, until a save writes them; a save with nothing to write changes
// nothing of it, and a new load forgets it.
TEST(LostSaveTest, AFailedSaveIsLostUntilASaveWritesAgain) {
  const testing::GameRecordScope record;
  const test::TempFolder folder;
  constexpr platform::AtomicWriteStep kFailing = platform::AtomicWriteStep::kWriteTemporary;
  bool fail = false;
  loadUserData(folder.path(), {});
  GetUserDataStore().set_write_fault(
      [&](platform::AtomicWriteStep step) { return fail && step == kFailing; });
  EXPECT_FALSE(HasLostSave());

  fail = true;
  EXPECT_FALSE(saveUserData());
  EXPECT_TRUE(HasLostSave());
  EXPECT_FALSE(LostSaveReason().empty());

  fail = false;
  EXPECT_TRUE(saveUserData());
  EXPECT_FALSE(HasLostSave());
  EXPECT_FALSE(saveUserData()) << "nothing to write";
  EXPECT_FALSE(HasLostSave());

  GetUserData().profiles[0].in_use = 1;
  fail = true;
  EXPECT_FALSE(saveUserData());
  EXPECT_TRUE(HasLostSave());
  loadUserData(folder.path(), {});
  EXPECT_FALSE(HasLostSave());
  GetUserDataStore().set_write_fault({});
}

}  // namespace
}  // namespace kwal
