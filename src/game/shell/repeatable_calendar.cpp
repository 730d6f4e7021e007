/*
 * Puts one constant moment behind both clock sources on construction and, on destruction, clears
 * just the sources it installed itself, as its two flags remember.
 */
#include "game/shell/repeatable_calendar.h"

#include "gamestate/record_clock.h"

namespace kwal {

LocalTimeRecord RepeatableMoment() {
  LocalTimeRecord moment{};
  moment.year = 2026;
  moment.month = 12;
  moment.day_of_week = 3;
  moment.day = 16;
  moment.hour = 23;
  moment.minute = 40;
  return moment;
}

RepeatableCalendar::RepeatableCalendar(bool fixed) {
  if (!fixed) return;
  // Each setter hands back what it replaced: a test's clock goes back in.
  if (const LocalTimeSource before = SetLocalTimeSource(&RepeatableMoment); before != nullptr) {
    // The flag stays false here, so the destructor leaves this earlier clock in place.
    SetLocalTimeSource(before);
  } else {
    installed_local_ = true;
  }
  if (const SystemTimeSource before = SetSystemTimeSource(&RepeatableMoment); before != nullptr) {
    SetSystemTimeSource(before);
  } else {
    installed_system_ = true;
  }
}

RepeatableCalendar::~RepeatableCalendar() {
  // Clearing without the flag would take away a clock that was there before this object.
  if (installed_local_) SetLocalTimeSource(nullptr);
  if (installed_system_) SetSystemTimeSource(nullptr);
}

}  // namespace kwal
