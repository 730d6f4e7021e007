/*
 * Checks how long a RepeatableCalendar holds the game's clocks still. Built with true it makes the
 * local and the system time read one fixed moment until it is destroyed; built with false, or when
 * a clock source is already installed, it changes nothing. The sources are global, so the last
 * test takes its own out again at the end.
 */
#include "game/shell/repeatable_calendar.h"

#include <gtest/gtest.h>

#include "gamestate/record_clock.h"

namespace kwal {
namespace {

LocalTimeRecord ATestsOwnMoment() {
  LocalTimeRecord moment{};
  moment.year = 2001;
  moment.month = 2;
  moment.day = 3;
  return moment;
}

// Compares down to the milliseconds, so a running clock does not pass for the fixed one.
bool SameMoment(const LocalTimeRecord& a, const LocalTimeRecord& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.day_of_week == b.day_of_week &&
         a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.milliseconds == b.milliseconds;
}

TEST(RepeatableCalendar, ARepeatableRunReadsOneFixedMomentOnBothClocksUntilItEnds) {
  {
    const RepeatableCalendar calendar(true);
    EXPECT_TRUE(SameMoment(ReadLocalTime(), RepeatableMoment()));
    EXPECT_TRUE(SameMoment(ReadSystemTime(), RepeatableMoment()));
    EXPECT_EQ(static_cast<int>(ReadLocalTime().hour), 23);
    EXPECT_EQ(static_cast<int>(ReadLocalTime().day_of_week), 3);  // 16 December 2026 is a Wednesday
  }
  // Afterwards the system clock is back: it is not the fixed evening of 2026.
  EXPECT_FALSE(SameMoment(ReadLocalTime(), RepeatableMoment()));
  EXPECT_FALSE(SameMoment(ReadSystemTime(), RepeatableMoment()));
}

TEST(RepeatableCalendar, AnOrdinaryRunKeepsTheSystemClock) {
  const RepeatableCalendar calendar(false);
  EXPECT_FALSE(SameMoment(ReadLocalTime(), RepeatableMoment()));
}

TEST(RepeatableCalendar, AClockATestInstalledFirstIsKept) {
  // Both sources go in before the calendar is built, because it is an earlier installation that
  // has to win.
  SetLocalTimeSource(&ATestsOwnMoment);
  SetSystemTimeSource(&ATestsOwnMoment);
  {
    const RepeatableCalendar calendar(true);
    EXPECT_TRUE(SameMoment(ReadLocalTime(), ATestsOwnMoment()));
    EXPECT_TRUE(SameMoment(ReadSystemTime(), ATestsOwnMoment()));
  }
  EXPECT_TRUE(SameMoment(ReadLocalTime(), ATestsOwnMoment()));
  SetLocalTimeSource(nullptr);
  SetSystemTimeSource(nullptr);
}

}  // namespace
}  // namespace kwal
