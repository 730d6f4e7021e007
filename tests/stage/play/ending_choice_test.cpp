/*
 * Checks ChooseEnding against a table of plays, each giving the scenes visited per stage, the
 * continues used, whether the profile is saved, the story value and a random percentage. Every row
 * fills a fresh input and compares one ending number.
 */
#include "stage/play/ending_choice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace kwal {
namespace {

struct Visits {
  std::uint8_t lists[kVisitListStages][kVisitListLength];
  Visits() { std::memset(lists, kVisitNone, sizeof lists); }
  // Writes the scenes from index 0 of the stage's list and leaves the rest at kVisitNone;
  // returning *this lets a route be chained in one expression.
  Visits& Stage(int stage, std::initializer_list<int> scenes) {
    int i = 0;
    for (int scene : scenes) lists[stage][i++] = static_cast<std::uint8_t>(scene);
    return *this;
  }
};

TEST(EndingChoiceTest, TheRoutesPlayedChooseTheEnding) {
  struct Case {
    const char* what;
    Visits visits;
    int continues;
    bool saved;
    std::uint32_t story_value;
    int random_percent;
    int ending;
  };
  const Visits long_route = Visits().Stage(1, {0, 1, 5}).Stage(2, {8}).Stage(3, {8}).Stage(4, {13});
  const Visits short_route = Visits().Stage(1, {0, 1, 2}).Stage(2, {0}).Stage(3, {0}).Stage(4, {0});
  const Visits other_route = Visits().Stage(1, {0, 1, 2}).Stage(2, {8}).Stage(3, {0}).Stage(4, {0});
  // Neighbouring rows pin the limits of ending 5 on the long route: a roll of 49 gives it and 50
  // falls back to 3, as does a story value of 6999 where 7000 passes.
  const Case cases[] = {
      {"nothing visited", Visits(), 0, false, 0, 0, 2},
      {"the long route", long_route, 1, false, 0, 0, 3},
      {"the short route", short_route, 0, false, 0, 0, 3},
      {"a mixed route", other_route, 0, false, 0, 0, 4},
      {"two continues", long_route, 2, true, 9000, 0, 2},
      {"a practised saved player, lucky", long_route, 0, true, 7000, 49, 5},
      {"a practised saved player, unlucky", long_route, 0, true, 7000, 50, 3},
      {"a guest never gets the secret ending", long_route, 0, false, 9000, 0, 3},
      {"too little story value", long_route, 0, true, 6999, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndingChoiceInput input;
    input.side0_continues = c.continues;
    input.saved_profile = c.saved;
    input.story_value = c.story_value;
    input.random_percent = c.random_percent;
    input.visit_lists = c.visits.lists;
    EXPECT_EQ(ChooseEnding(input), c.ending);
  }
}

}  // namespace
}  // namespace kwal
