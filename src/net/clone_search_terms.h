#pragma once
// The search terms of a clone search by criterion: birthday, place, typing
// rank, ability, genre, age group, constellation and win ratio, each with
// the "scnt=" count the server expects. Relative criteria use the values of
// the slot's profile; the age group uses the local date.

#include <chrono>

#include "net/url_form.h"

namespace kwal {

// Adds the term of `kind` (0 to 8) and then "scnt=". Arguments out of their
// ranges send no term and "scnt=0".
void AddCloneSearchTerm(FormBuilder& form, int slot, int kind, int a, int b);

// A range of an ability or genre search, on the x 100 scale of the uploads:
// the slot's value v (0 to 100) against the others, b 0 lower, 1 near, 2
// higher.
struct SearchRange {
  int low;
  int high;
};
SearchRange RelativeSearchRange(float v, int b);

// The local date the age groups count from; tests install their own.
using LocalDateSource = std::chrono::year_month_day (*)();
// nullptr restores the system's local date.
void SetLocalDateSource(LocalDateSource source);

}  // namespace kwal
