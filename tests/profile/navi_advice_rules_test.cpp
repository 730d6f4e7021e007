// The choices behind the typing ability page and the navigator's advice:
// the grade and strongest-ability tables, the hours since the last use, the
// greetings that fit, the comment by level pair, the weakest ability, the
// training stepped back to one the profile can play, the play-now game
// variables and the name put into a line.
#include "profile/status/navi_advice_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gamestate/game_vars.h"
#include "profile/status/ability_chart_values.h"
#include "profile/status/navi_advice_texts.h"

namespace kwal {
namespace {

// A scripted random source: the numbers in turn, then the last again.
std::vector<std::int32_t> g_numbers;
// Counts every draw and may run past the end of the list; Scripted holds the index to the last
// entry.
std::size_t g_next = 0;
// A plain function, so that its address can be passed as the random source. Script must have
// stored at least one number first, because size() - 1 wraps on an empty list.
std::int32_t Scripted() {
  const std::int32_t n = g_numbers[std::min(g_next, g_numbers.size() - 1)];
  ++g_next;
  return n;
}
// Starting again at index 0 lets each case draw its own first number, whatever the case before
// consumed.
void Script(std::vector<std::int32_t> numbers) {
  g_numbers = std::move(numbers);
  g_next = 0;
}

// Fields not named here stay zero through the value initialisation, so two records differ by whole
// hours only.
LocalTimeRecord At(int year, int month, int day, int hour) {
  LocalTimeRecord time{};
  time.year = static_cast<std::uint16_t>(year);
  time.month = static_cast<std::uint16_t>(month);
  time.day = static_cast<std::uint16_t>(day);
  time.hour = static_cast<std::uint16_t>(hour);
  return time;
}

// The expected grades agree with (100 - score) / 2 rounded down and held between 0 and 49. 97
// gives 3 / 2 = 1, while 0 would give 50 and is held at 49.
TEST(TypingAbilityTablesTest, TheGradeFollowsTheScoreTwoPointsAGrade) {
  struct Case {
    std::int32_t score;
    std::int32_t grade;
  };
  // The last two rows cover the 16-bit reading: 65535 lies above 100 and gets the best grade, 0,
  // and 65536 + 50 keeps only 50, which gives 25.
  const Case cases[] = {{0, 49},
                        {1, 49},
                        {3, 48},
                        {96, 2},
                        {97, 1},
                        {98, 1},
                        {99, 0},
                        {100, 0},
                        // read as an unsigned 16-bit number: -1 is 65535
                        {-1, 0},
                        {65536 + 50, 25}};
  for (const Case& c : cases) EXPECT_EQ(TypingGrade(c.score), c.grade) << c.score;
}

// The level rises by one for each ten points below 95. 55 is 95 - 4 * 10 and gives 4, 5 gives 9,
// and anything lower ends at 10.
TEST(TypingAbilityTablesTest, TheStrongestIsTheFirstHighestAndItsLevelFollowsTheThresholds) {
  EXPECT_EQ(StrongestAxis({0, 0, 0, 0, 0, 0}), 0);
  EXPECT_EQ(StrongestAxis({10, 40, 40, 5, 0, 39}), 1) << "the first of two equal values";
  EXPECT_EQ(StrongestAxis({-5, -1, -3, -2, -9, -4}), 0) << "nothing above 0 keeps speed";
  struct Case {
    std::int32_t value;
    std::int32_t level;
  };
  const Case cases[] = {{100, 0}, {95, 0}, {94, 1}, {85, 1}, {55, 4}, {5, 9}, {4, 10}, {0, 10}};
  for (const Case& c : cases) EXPECT_EQ(StrongestLevel(c.value), c.level) << c.value;
}

// The difference is taken by calendar date. -1 stands for a last use that cannot be counted: one
// in the future, one from before 2007 in another year, or one with a month outside the calendar.
TEST(NaviAdviceRulesTest, HoursSinceTheLastUse) {
  struct Case {
    LocalTimeRecord last;
    LocalTimeRecord now;
    std::int32_t hours;
  };
  // The first row gives 0 although 14 hours lie between 9 and 23, since one date counts as no
  // time. The second is a day plus 23 - 22 = 25 hours. 28 February to 1 March takes 48 hours in
  // the leap year 2008 and 24 in 2009.
  const Case cases[] = {
      {At(2026, 12, 15, 9), At(2026, 12, 15, 23), 0},    // the same day
      {At(2026, 12, 14, 22), At(2026, 12, 15, 23), 25},  // 23:00 after 22:00 the day before
      {At(2026, 12, 16, 0), At(2026, 12, 15, 23), -1},   // a day in the future
      {At(2027, 1, 1, 0), At(2026, 12, 15, 23), -1},     // a year in the future
      {At(2026, 12, 1, 0), At(2026, 11, 30, 23), -1},    // a month in the future
      {At(2006, 12, 31, 23), At(2007, 1, 1, 0), -1},     // before 2007 in another year
      {At(2008, 2, 28, 10), At(2008, 3, 1, 10), 48},     // 29 February
      {At(2009, 2, 28, 10), At(2009, 3, 1, 10), 24},    {At(2025, 12, 31, 23), At(2026, 1, 1, 1), 2},
      {At(2026, 13, 1, 0), At(2026, 12, 15, 23), -1},  // a damaged month
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HoursSinceLastUse(c.last, c.now), c.hours)
        << c.last.year.get() << "-" << c.last.month.get() << "-" << c.last.day.get();
  }
}

// Situations 16 to 20 fit in all six cases; the lower numbers depend on the facts. The first three
// cases differ in hours alone: going from -1 to 0 drops situation 1, and going on to 25 drops 11.
TEST(NaviAdviceRulesTest, TheGreetingsThatFit) {
  using Set = std::vector<std::int32_t>;
  struct Case {
    GreetingFacts facts;
    Set eligible;
  };
  GreetingFacts future;  // June, noon, no achievements
  future.hours = -1;
  future.month = 6;
  future.hour = 12;
  // Every case starts as a copy of the first, so only the fields set after the copy can explain a
  // different set.
  GreetingFacts same_day = future;
  same_day.hours = 0;
  GreetingFacts day_after = future;
  day_after.hours = 25;
  GreetingFacts two_days = future;
  two_days.hours = 50;
  two_days.month = 4;
  two_days.hour = 5;
  GreetingFacts week = future;
  week.hours = 168;
  week.month = 12;
  week.hour = 2;
  week.lessonsComplete = week.lastChapterCleared = week.lastMissionCleared = true;
  GreetingFacts months = future;
  // 5040 hours are 210 days.
  months.hours = 5040;
  const Case cases[] = {
      {future, Set{1, 11, 16, 17, 18, 19, 20}},
      {same_day, Set{11, 16, 17, 18, 19, 20}},
      {day_after, Set{16, 17, 18, 19, 20}},
      {two_days, Set{5, 9, 14, 16, 17, 18, 19, 20}},
      {week, Set{0, 2, 3, 4, 8, 10, 15, 16, 17, 18, 19, 20}},
      {months, Set{1, 15, 16, 17, 18, 19, 20}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EligibleSituations(c.facts), c.eligible) << c.facts.hours;
  }
  Script({9});
  // The remainder is a position in the list, counted from 0, and not a situation number: position
  // 2 holds 16.
  EXPECT_EQ(ChooseSituation(Set{1, 11, 16, 17, 18, 19, 20}, &Scripted), 16) << "9 mod 7 = 2";
}

// Both scores are first turned into levels. In these rows 10 and 20 are level 0, 60 to 79 level 1,
// and 80 to 90 level 2. The pair picks a group of comments and the random number one inside it.
TEST(NaviAdviceRulesTest, TheCommentFollowsTheLevelPair) {
  struct Case {
    std::int32_t previous;
    std::int32_t current;
    std::int32_t random;
    std::int32_t index;
    std::uint8_t mood;
  };
  // In the first row 7 mod 5 = 2 picks from 0 to 4. The rows 10 -> 80 with 5 and 150 -> 85 with 0
  // share index 28, so the random number works through its remainder. Were 150 taken as level 2,
  // the last mood would be the same and not up.
  const Case cases[] = {
      {30, 95, 7, 2, kMoodDown},   // 95 and above: 0 to 4, the mood stays 0
      {85, 90, 7, 7, kMoodSame},   // 2 -> 2
      {85, 60, 7, 12, kMoodDown},  // 2 -> 1
      {85, 10, 5, 10, kMoodDown},  // 2 -> 0
      {60, 10, 9, 27, kMoodDown},  // 1 -> 0
      {60, 70, 9, 20, kMoodSame},  // 1 -> 1
      {60, 85, 6, 17, kMoodUp},    // 1 -> 2
      {10, 20, 9, 37, kMoodSame},  // 0 -> 0
      {10, 79, 9, 32, kMoodUp},    // 0 -> 1
      {10, 80, 5, 28, kMoodUp},    // 0 -> 2
      {150, 85, 0, 28, kMoodUp},   // above 100 counts as level 0
  };
  for (const Case& c : cases) {
    Script({c.random});
    const RatingComment comment = RateScoreChange(c.previous, c.current, &Scripted);
    EXPECT_EQ(comment.index, c.index) << c.previous << " -> " << c.current;
    EXPECT_EQ(comment.mood, c.mood) << c.previous << " -> " << c.current;
    EXPECT_LT(comment.index, kRatingComments);
  }
}

// Index 2 is skipped in the search. The random number matters only when two of the remaining
// values tie for the lowest.
TEST(NaviAdviceRulesTest, TheWeakestLeavesTheTypingPointOutAndTiesGoByTheRandomNumber) {
  Script({0});
  EXPECT_EQ(WeakestAxis({50, 60, 1, 70, 80, 90}, &Scripted), 0) << "the typing point's 1 does not count";
  Script({1});
  // Axes 1 and 3 both hold 40. Axis 1 leads until the scan meets the equal value at 3, where the
  // odd 1 hands the lead over.
  EXPECT_EQ(WeakestAxis({50, 40, 0, 40, 80, 90}, &Scripted), 3) << "an odd number moves the lead";
  Script({2});
  EXPECT_EQ(WeakestAxis({50, 40, 0, 40, 80, 90}, &Scripted), 1) << "an even number keeps it";
  Script({1});
  // The 0 at index 2 is left out here too, so full marks on the other five give -1, and a caller
  // must expect no axis at all.
  EXPECT_EQ(WeakestAxis({100, 100, 0, 100, 100, 100}, &Scripted), -1) << "no weakness";
}

// The index is a place in the training list, not a drill number: index 5 is drill 15 and index 14
// is drill 8. The walk goes down one index at a time and stops at a training already played, at a
// drill divisible by 3, or at index 15, the first word-quiz level here.
TEST(NaviAdviceRulesTest, ATrainingStepsBackToOneThatCanBePlayed) {
  struct Case {
    std::int32_t index;
    std::vector<std::int32_t> played;
    std::int32_t chosen;
  };
  const Case cases[] = {
      {2, {}, 0},                    // drill 2 -> 1 -> 0 (a multiple of 3)
      {2, {1}, 1},                   // drill 1 has been played
      {2, {2}, 2},    {4, {}, 3},    // drill 13 -> 12
      {5, {}, 5},                    // drill 15 stops
      {14, {}, 12},                  // drills 8, 7 -> 6
      {10, {10}, 10}, {17, {}, 15},  // word-quiz levels 9, 9 -> 8
      {16, {16}, 16},
  };
  for (const Case& c : cases) {
    // Looks up list indexes, the same numbers StepBackTraining walks through, and not drill
    // numbers.
    const auto played = [&](std::int32_t i) {
      return std::find(c.played.begin(), c.played.end(), i) != c.played.end();
    };
    EXPECT_EQ(StepBackTraining(c.index, played), c.chosen) << c.index;
  }
}

// Variable 9 tells the two kinds apart, 2 for a drill and 3 for the word quiz. The number itself
// goes into 12 or 13, and the other one of the pair reads -1.
TEST(NaviAdviceRulesTest, PlayNowSetsTheVariablesOfTheDrillOrTheWordQuiz) {
  ClearGameVars();
  SetPlayNowGameVars(10);  // drill 4
  EXPECT_EQ(GetGameVar(20), 1);
  EXPECT_EQ(GetGameVar(4), 1);
  EXPECT_EQ(GetGameVar(9), 2);
  EXPECT_EQ(GetGameVar(12), 4);
  EXPECT_EQ(GetGameVar(13), -1);
  // Without this the drill number 4 from the first half could still stand in variable 12 and hide
  // a wrong result below.
  ClearGameVars();
  SetPlayNowGameVars(15);  // word-quiz level 8
  EXPECT_EQ(GetGameVar(9), 3);
  EXPECT_EQ(GetGameVar(13), 8);
  EXPECT_EQ(GetGameVar(12), -1);
  // The variables are global, so they are emptied for the tests that follow.
  ClearGameVars();
}

TEST(NaviAdviceRulesTest, TheNameReplacesTheMarkedPartWithinTheLineBuffer) {
  char line[256];
  // The literal is split because a hex escape takes in every hex digit after it: the final B would
  // otherwise become part of \x8f. Both marks go together with the text between them.
  std::strcpy(line,
              "A\x81\x8f"
              "NAME\x81\x8f"
              "B");
  ReplaceNameMarker(line, sizeof(line), "Taro");
  EXPECT_STREQ(line, "ATaroB");
  std::strcpy(line, "no marker");
  ReplaceNameMarker(line, sizeof(line), "Taro");
  EXPECT_STREQ(line, "no marker");
  // A long line and name stay inside the buffer and end on a whole
  // two-byte character.
  std::string filler(240, 'x');
  // 240 bytes and two marks of two bytes make 244, so the line fits before the replacement and
  // only the name can overfill it.
  std::strcpy(line, (filler + "\x81\x8f\x81\x8f").c_str());
  const std::string name = "\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0\x82\xa0";
  ReplaceNameMarker(line, sizeof(line), name.c_str());
  // 255 bytes are usable beside the terminator, which leaves 15 after the filler. Seven characters
  // take 14; the odd byte stays unused, because half a character would damage the text.
  EXPECT_EQ(std::strlen(line), 254u) << "240 bytes and seven whole characters of the name";
  EXPECT_EQ(std::string(line).substr(0, 240), filler);
}

}  // namespace
}  // namespace kwal
