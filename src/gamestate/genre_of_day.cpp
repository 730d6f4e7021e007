#include "gamestate/genre_of_day.h"

#include <cstdint>

namespace kwal {
namespace {

// Rows: (day of month - 1) mod 10; columns: the profile's sum mod 5.
constexpr std::uint8_t kGenreOfTheDay[10][5] = {
    {0, 3, 0, 4, 5},  //
    {2, 0, 5, 0, 1},  //
    {4, 5, 2, 2, 0},  //
    {5, 2, 4, 4, 3},  //
    {1, 1, 1, 5, 2},  //
    {3, 5, 4, 2, 4},  //
    {0, 0, 3, 0, 5},  //
    {2, 4, 0, 1, 4},  //
    {4, 1, 2, 5, 0},  //
    {5, 4, 5, 3, 2},  //
};

// A name that starts with a Shift-JIS lead byte makes the sum negative for a
// profile without a birthday; the remainder must still pick a column.
int NonNegativeRemainder(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

}  // namespace

int ComputeGenreOfTheDay(const PlayerData& profile, int day_of_month) {
  const int sum = profile.birth_day + profile.creation_choices[1] + profile.birth_month + profile.birth_year +
                  static_cast<std::int8_t>(profile.name[0]);
  return kGenreOfTheDay[NonNegativeRemainder(day_of_month - 1, 10)][NonNegativeRemainder(sum, 5)];
}

}  // namespace kwal
