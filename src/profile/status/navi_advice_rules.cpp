/*
 * Picks what the navigator says and which training it recommends. HoursSinceLastUse supplies the
 * hours of GreetingFacts; EligibleSituations turns the facts into a list and ChooseSituation draws
 * from it. WeakestAxis gives the axis for RecommendTraining, whose result is an index of the kind
 * SetPlayNowGameVars takes. Apart from the played flags and the game variables the functions share
 * no changing state, and their random numbers come from the caller. ReplaceNameMarker stands alone
 * and works on a line of CP932 text.
 */
#include "profile/status/navi_advice_rules.h"

#include <cstring>
#include <string>

#include "gamestate/game_vars.h"
#include "gamestate/progress_flags.h"
#include "profile/status/navi_advice_texts.h"

namespace kwal {
namespace {

constexpr std::int32_t kNoHours = -1;
constexpr std::int32_t kOldestYear = 2007;
// Three entries to an axis, so index / 3 is the axis; the last three are quiz levels, the others
// drills.
constexpr std::int32_t kTrainingNumbers[kAdviceTrainingCount] = {0, 1, 2, 12, 13, 15, 9, 9, 9,
                                                                 3, 4, 5, 6,  7,  8,  8, 9, 9};
constexpr std::int32_t kFirstQuizIndex = 15;
constexpr std::int32_t kWeakestOrder[] = {0, 1, 3, 4, 5};

// Days from 1 March of year 0 in the Gregorian calendar.
std::int64_t DayNumber(std::int64_t year, std::int64_t month, std::int64_t day) {
  // The year runs from March, which puts the leap day last: 29 February 2024 is day 365 of year
  // 2023 and 1 March 2024 is day 0 of year 2024, one apart in the result.
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era;
}

bool IsPlausibleDate(const LocalTimeRecord& time) {
  return time.month.get() >= 1 && time.month.get() <= 12 && time.day.get() >= 1 && time.day.get() <= 31 &&
         time.hour.get() <= 23;
}

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// The offset of the next yen sign at or after `from`, walking whole
// characters; npos when there is none.
std::size_t FindMarker(const char* line, std::size_t from) {
  std::size_t i = from;
  while (line[i] != '\0') {
    // Stepping by whole characters keeps a trail byte from pairing with the next lead byte: 83 81
    // 8F 40 contains the marker's two bytes but no marker. A lead byte right before the zero
    // counts as one byte, so the walk can't pass the end.
    if (IsLeadByte(static_cast<unsigned char>(line[i])) && line[i + 1] != '\0') {
      if (line[i] == kNameMarker[0] && line[i + 1] == kNameMarker[1]) return i;
      i += 2;
    } else {
      ++i;
    }
  }
  return std::string::npos;
}

// The longest prefix of `text` of at most `limit` bytes that does not end
// inside a two-byte character.
std::size_t WholeCharacters(const std::string& text, std::size_t limit) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t width = IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
    if (i + width > limit) break;
    i += width;
  }
  return i;
}

}  // namespace

std::int32_t HoursSinceLastUse(const LocalTimeRecord& last, const LocalTimeRecord& now) {
  if (!IsPlausibleDate(last) || !IsPlausibleDate(now)) return kNoHours;
  const std::int32_t ly = last.year.get(), lm = last.month.get(), ld = last.day.get();
  const std::int32_t ny = now.year.get(), nm = now.month.get(), nd = now.day.get();
  if (ly > ny || (ly == ny && lm > nm) || (ly == ny && lm == nm && ld > nd)) return kNoHours;
  if (ly != ny && ly < kOldestYear) return kNoHours;
  if (ly == ny && lm == nm && ld == nd) return 0;
  const std::int64_t days = DayNumber(ny, nm, nd) - DayNumber(ly, lm, ld);
  // From 23:00 on one day to 01:00 on the next this is 24 * 1 + 1 - 23 = 2; minutes play no part.
  return static_cast<std::int32_t>(24 * days + now.hour.get() - last.hour.get());
}

std::vector<std::int32_t> EligibleSituations(const GreetingFacts& facts) {
  const std::int32_t h = facts.hours;
  const std::int32_t m = facts.month;
  const std::int32_t hour = facts.hour;
  // The position in the array is the situation number. The last five always fit, so the list is
  // never empty. Hours 5, month 4, hour 8 and no flag set give 5, 11 and 16 to 20.
  const bool eligible[kGreetingSituations] = {
      h >= 168 && h <= 5039,
      h >= 5040 || h == kNoHours,
      facts.lessonsComplete,
      facts.lastChapterCleared,
      facts.lastMissionCleared,
      m == 4 || m == 5,
      m == 7 || m == 8,
      m == 10 || m == 11,
      m == 12 || m == 1,
      hour >= 4 && hour <= 7,
      hour >= 0 && hour <= 3,
      h <= 9,
      h >= 10 && h <= 24,
      h >= 10 && h <= 24,
      h >= 40 && h <= 54,
      h >= 55,
      true,
      true,
      true,
      true,
      true,
  };
  std::vector<std::int32_t> situations;
  for (std::int32_t i = 0; i < kGreetingSituations; ++i) {
    if (eligible[i]) situations.push_back(i);
  }
  return situations;
}

std::int32_t ChooseSituation(const std::vector<std::int32_t>& eligible, AdviceRandom random) {
  if (eligible.empty()) return kGreetingSituations - 1;
  return eligible[static_cast<std::size_t>(random()) % eligible.size()];
}

std::int32_t ScoreLevel(std::int32_t score) {
  if (score <= 49) return 0;
  if (score <= 79) return 1;
  if (score <= 100) return 2;
  return 0;
}

RatingComment RateScoreChange(std::int32_t previous, std::int32_t current, AdviceRandom random) {
  RatingComment comment;
  // From 95 up the previous score does not count, and the mood keeps its initial value.
  if (current >= 95) {
    comment.index = random() % 5;
    return comment;
  }
  const std::int32_t p = ScoreLevel(previous);
  const std::int32_t c = ScoreLevel(current);
  // Each branch below has a block of comment indices of its own. Previous 60, current 85 and r 6
  // give levels 1 and 2, so the index is 15 + 6 % 4 = 17 with kMoodUp.
  const std::int32_t r = random();
  if (p == 2) {
    if (c == 2) {
      comment = {5 + r % 5, kMoodSame};
    } else {
      comment = {10 + r % 5, kMoodDown};
    }
  } else if (p == 1) {
    if (c == 0) {
      comment = {23 + r % 5, kMoodDown};
    } else if (c == 1) {
      comment = {19 + r % 4, kMoodSame};
    } else {
      comment = {15 + r % 4, kMoodUp};
    }
  } else if (c == 0) {
    comment = {33 + r % 5, kMoodSame};
  } else {
    comment = {28 + r % 5, kMoodUp};
  }
  return comment;
}

std::int32_t WeakestAxis(const ChartValues& abilities, AdviceRandom random) {
  std::int32_t weakest = -1;
  std::int32_t lowest = 0;
  for (const std::int32_t axis : kWeakestOrder) {
    const std::int32_t value = abilities[static_cast<std::size_t>(axis)];
    // The random number is drawn only on a tie, so the number of draws depends on the values.
    if (weakest < 0 || value < lowest || (value == lowest && (random() & 1) != 0)) {
      weakest = axis;
      lowest = value;
    }
  }
  return lowest >= 100 ? -1 : weakest;
}

std::int32_t TrainingNumber(std::int32_t index) {
  return index >= 0 && index < kAdviceTrainingCount ? kTrainingNumbers[index] : 0;
}

bool IsTrainingPlayed(std::int32_t index) {
  const std::int32_t number = TrainingNumber(index);
  return index < kFirstQuizIndex ? IsDrillPlayed(number) : IsQuizLevelPlayed(number);
}

std::int32_t RecommendTraining(std::int32_t axis, AdviceRandom random) {
  // The axis must not be the -1 that WeakestAxis can return. Axis 4 with random 7 gives index 13,
  // drill 7; if that is not played, the step back ends at index 12, whose drill 6 needs no flag.
  const std::int32_t index = 3 * axis + random() % 3;
  return StepBackTraining(index, [](std::int32_t i) { return IsTrainingPlayed(i); });
}

void SetPlayNowGameVars(std::int32_t adviceIndex) {
  SetGameVar(20, 1);
  SetGameVar(4, 1);
  const std::int32_t group = adviceIndex / 3;
  if (group <= 4) {
    SetGameVar(9, 2);
    SetGameVar(12, TrainingNumber(adviceIndex));
  } else if (group == 5) {
    SetGameVar(9, 3);
    SetGameVar(13, TrainingNumber(adviceIndex));
  }
}

void ReplaceNameMarker(char* line, std::size_t size, const char* name) {
  if (line == nullptr || size == 0) return;
  // Ends the line first, so that the scans below stay inside the buffer. The name must not be
  // null.
  line[size - 1] = '\0';
  const std::size_t first = FindMarker(line, 0);
  if (first == std::string::npos) return;
  const std::size_t second = FindMarker(line, first + 2);
  // Without a second marker, everything from the first one to the end of the line gives way to the
  // name.
  const std::size_t rest = second == std::string::npos ? std::strlen(line) : second + 2;
  std::string text(line, first);
  text += name;
  text += line + rest;
  const std::size_t kept = WholeCharacters(text, size - 1);
  std::memcpy(line, text.data(), kept);
  line[kept] = '\0';
}

}  // namespace kwal
