/*
 * Turns a search criterion and its two arguments into form fields and closes them with the scnt
 * count. AddCloneSearchTerm calls AddTerm, which switches on the kind, checks the arguments and
 * adds the fields; a -1 from it becomes a count of 0. Typing rank, ability and genre derive their
 * ranges from the slot's player data at the time of the call, the age group from Today(). The only
 * state kept here is the date source that SetLocalDateSource installs.
 */
#include "net/clone_search_terms.h"

#include <cmath>

#include "engine/float_to_int.h"
#include "gamestate/ability_rating.h"
#include "gamestate/local_time_record.h"
#include "gamestate/player_slot.h"
#include "gamestate/region_table.h"
#include "net/request_forms.h"
#include "gamestate/region_table.h"

namespace kwal {
namespace {

enum SearchKind {
  kNoCriterion = 0,
  kBirthday = 1,
  kPlace = 2,
  kTypingRank = 3,
  kAbility = 4,
  kGenre = 5,
  kAgeGroup = 6,
  kConstellation = 7,
  kWinRatio = 8,
};

constexpr const char* kRegionCodes[kRegionCount] = {"HD", "TH", "KT", "CB", "KK", "CG", "SK", "KS", "KG"};
// Indexed by the same number as the ComputeAbilityValues result, so the keys must stay in that
// array's order.
constexpr const char* kAbilityKeys[6] = {"TSE", "ALE", "ARE", "RFE", "JGE", "FAW"};
constexpr const char* kGenreKeys[6] = {"ACD", "CUL", "TRD", "PLS", "CMN", "SPO"};
// The score's top and the "above S" bound of the typing-rank ranges.
constexpr int kTopScore = 100;
// As a low bound it lies above kTopScore, so that the range holds no score.
constexpr int kAboveTop = 101;
constexpr int kLastAgeGroup = 6;
constexpr int kConstellations = 12;

using Range = SearchRange;
// Both ends belong to a band: each starts one above the end of the band before, and the last also
// takes 10000.
constexpr Range kWinRatioRanges[] = {{0, 1999}, {2000, 3999}, {4000, 5999}, {6000, 7999}, {8000, 10000}};

// The game's local clock, so that runs which fix it see the same day here.
std::chrono::year_month_day SystemLocalDate() {
  const LocalTimeRecord local = ReadLocalTime();
  return std::chrono::year{static_cast<int>(local.year)} / std::chrono::month{static_cast<unsigned>(local.month)} /
         std::chrono::day{static_cast<unsigned>(local.day)};
}

LocalDateSource g_local_date = nullptr;

std::chrono::year_month_day Today() { return g_local_date != nullptr ? g_local_date() : SystemLocalDate(); }

void AddRange(FormBuilder& form, const char* category, const char* key, Range range) {
  form.AddDecimal(RecordFieldName(category, key, "srfr"), range.low);
  form.AddDecimal(RecordFieldName(category, key, "srto"), range.high);
}

// Typing rank a: 0 to 5 a rank, 6 below the player's rank, 7 the player's,
// 8 above it.
Range TypingRankRange(int slot, int a) {
  // Lower bounds by rank, best first, so a rank ends one below the bound of the rank before it.
  // With 90, 80 and 70 as the first three, a = 2 gives 70 to 79; for a player of rank 2, a = 6
  // gives 0 to 69 and a = 8 gives 80 to 100.
  const RankThresholds bounds = GetRankThresholds();
  const int rank = ScoreToRank(ComputeTypingScore(GetPlayerData(slot)));
  if (a <= 5) return {bounds[a] < 0 ? kAboveTop : bounds[a], a == 0 ? kTopScore : bounds[a - 1] - 1};
  if (a == 6) return {0, bounds[rank] - 1};
  if (a == 7) return {bounds[rank], rank == 0 ? kTopScore : bounds[rank - 1] - 1};
  return {rank == 0 ? kAboveTop : bounds[rank - 1], kTopScore};
}

}  // namespace

// Neighbouring ranges share an edge, less 1 on the lower side, so they meet without overlap: v =
// 50 gives 0 to 4199, 4200 to 5799 and 5800 to 10000. From 10 down and from 90 up the edges stay
// those of 10 and 90, which keeps the outer ranges from shrinking to nothing.
SearchRange RelativeSearchRange(float v, int b) {
  auto scaled = [](double value) { return static_cast<int>(std::trunc(value * 100.0)); };
  const bool low_end = v <= 10;
  const bool high_end = v >= 90;
  switch (b) {
    case 0:
      return {0, low_end ? 199 : high_end ? 8199 : scaled(v - 8.0) - 1};
    case 1:
      if (low_end) return {200, 1799};
      if (high_end) return {8200, 9799};
      return {scaled(v - 8.0), scaled(v + 8.0) - 1};
    default:
      return {low_end ? 1800 : high_end ? 9800 : scaled(v + 8.0), 10000};
  }
}

namespace {

int SearchedAgeFields(FormBuilder& form, int a) {
  using namespace std::chrono;
  // On 10 May 2024, a = 2 asks for births from 11 May 1994 to 10 May 2004, which are the ages 20
  // to 29.
  const year_month_day today = Today();
  const year_month_day tomorrow{sys_days{today} + days{1}};
  const int year = static_cast<int>(today.year());
  const int from_year = a == kLastAgeGroup ? year - 200 : year - 10 * (a + 1);
  const int to_year = a == kLastAgeGroup ? year - 60 : year - 10 * a;
  form.AddDate("bdfr", from_year, static_cast<int>(static_cast<unsigned>(tomorrow.month())),
               static_cast<int>(static_cast<unsigned>(tomorrow.day())));
  form.AddDate("bdto", to_year, static_cast<int>(static_cast<unsigned>(today.month())),
               static_cast<int>(static_cast<unsigned>(today.day())));
  return 2;
}

// Adds the kind's fields; returns the count to send, or -1 for no term.
int AddTerm(FormBuilder& form, int slot, int kind, int a, int b) {
  switch (kind) {
    // Both arguments count from 0 and a negative one is left out: a = 4, b = -1 sends bdm as 5 and
    // a count of 1.
    case kBirthday: {
      int sent = 0;
      if (a >= 0) form.AddDecimal("bdm", a + 1), ++sent;
      if (b >= 0) form.AddDecimal("bdd", b + 1), ++sent;
      return sent;
    }
    case kPlace: {
      int sent = 0;
      if (a >= 0 && a < kRegionCount) form.AddRaw("rgn", kRegionCodes[a]), ++sent;
      if (b >= 0) {
        form.AddTwoDigit(
            "loc", PrefectureFromRegionIndex(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b)));
        ++sent;
      }
      return sent;
    }
    case kTypingRank:
      if (a < 0 || a > 8) return -1;
      AddRange(form, "PL", "VAL", TypingRankRange(slot, a));
      return 4;
    case kAbility:
    case kGenre: {
      if (a < 0 || a > 5 || b < 0 || b > 2) return -1;
      const TypingTotals& totals = GetPlayerData(slot).word_totals;
      const float v = kind == kAbility ? ComputeAbilityValues(totals)[a] : ComputeGenreScores(totals)[a];
      AddRange(form, kind == kAbility ? "TA" : "WG", kind == kAbility ? kAbilityKeys[a] : kGenreKeys[a],
               RelativeSearchRange(v, b));
      return 4;
    }
    case kAgeGroup:
      if (a < 0) return -1;
      return SearchedAgeFields(form, a);
    case kConstellation:
      if (a < 0) return -1;
      // From 12 up the field is still sent and counted; only a negative index gives no term.
      if (a < kConstellations) {
        form.AddTwoDigit("cnst", a + 1);
      } else {
        form.AddRaw("cnst", "");
      }
      return 1;
    case kWinRatio:
      if (a < 0 || a > 4) return -1;
      AddRange(form, "VD", "WNR", kWinRatioRanges[a]);
      return 4;
    default:
      return -1;
  }
}

}  // namespace

void AddCloneSearchTerm(FormBuilder& form, int slot, int kind, int a, int b) {
  const int count = AddTerm(form, slot, kind, a, b);
  form.AddDecimal("scnt", count < 0 ? 0 : count);
}

void SetLocalDateSource(LocalDateSource source) { g_local_date = source; }

}  // namespace kwal
