/*
 * Copies of the two waiting flags drive the credit displays: the test sets them in the side
 * globals, runs the update and reads the result from the credit state.
 */
#include "stage/side_wait_flags.h"

#include <gtest/gtest.h>

#include "gamestate/credits.h"
#include "stage/side_record.h"

namespace kwal {
namespace {

TEST(SideWaitFlags, EachSidesWaitingFlagEnablesItsCreditDisplay) {
  struct Case {
    int waiting0;
    int waiting1;
    std::uint32_t shown0;
    std::uint32_t shown1;
  };
  // The 7 shows that a nonzero flag is stored as 1, not copied.
  const Case cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {0, 7, 0, 1}};
  ResetSideRecords();
  for (const Case& c : cases) {
    GetSideGlobals().waiting[0] = c.waiting0;
    GetSideGlobals().waiting[1] = c.waiting1;
    UpdateSideWaitFlags();
    EXPECT_EQ(GetCreditStateRecord().display_enabled[0], c.shown0);
    EXPECT_EQ(GetCreditStateRecord().display_enabled[1], c.shown1);
  }
  // The last case left side 1 shown, so this proves that the update also switches a display off.
  ResetSideRecords();
  UpdateSideWaitFlags();
  EXPECT_EQ(GetCreditStateRecord().display_enabled[1], 0u);
}

}  // namespace
}  // namespace kwal
