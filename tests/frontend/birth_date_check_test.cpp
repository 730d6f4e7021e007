#include "frontend/popups/birth_date_check.h"

#include <gtest/gtest.h>

namespace kwal {
namespace {

CalendarDate FixedToday() { return {2026, 6, 15}; }

class BirthDateTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBirthDateClock(&FixedToday); }
  void TearDown() override { SetBirthDateClock(nullptr); }
};

TEST_F(BirthDateTest, AnswersAgainstTodaysDate) {
  struct Case {
    int year, month, day;
    bool valid;
  };
  const Case cases[] = {
      // The month and the day alone, as the month/day window asks.
      {-1, 1, -1, true},
      {-1, 12, -1, true},
      {-1, 0, -1, false},
      {-1, 13, -1, false},
      {-1, -1, 1, true},
      {-1, -1, 31, true},
      {-1, -1, 0, false},
      {-1, -1, 32, false},
      // Both: a day of that month, February 29 allowed without a year.
      {-1, 4, 30, true},
      {-1, 4, 31, false},
      {-1, 2, 28, true},
      {-1, 2, 29, true},
      {-1, 2, 30, false},
      // A month outside the twelve is never a month, whatever the day.
      {-1, 13, 5, false},
      {-1, 0, 5, false},
      {-1, 14, 31, false},
      // With a year.
      {1899, 5, 5, false},
      {1900, 5, 5, true},
      {2027, 1, 1, false},
      {2000, 2, 29, true},
      {1900, 2, 29, false},
      {2004, 2, 29, true},
      {2025, 2, 29, false},
      {2026, 5, 31, true},
      {2026, 6, 15, true},
      {2026, 6, 16, false},
      {2026, 7, 1, false},
      {2026, 6, -1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsValidBirthDate(c.year, c.month, c.day), c.valid) << c.year << "-" << c.month << "-" << c.day;
  }
}

}  // namespace
}  // namespace kwal
