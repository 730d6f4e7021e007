#pragma once
// The calendar of runs that must repeat exactly (headless unpaced runs and
// replays): the local and the system clock read one fixed moment, so the
// navigator's greeting by the hour, the genre of the day and the dates kept
// in the records are the same on any day and in any time zone. A clock a
// test installed before is kept. In force while the object lives.

#include "gamestate/local_time_record.h"

namespace kwal {

// Wednesday 16 December 2026, 23:40:00.000.
LocalTimeRecord RepeatableMoment();

class RepeatableCalendar {
 public:
  explicit RepeatableCalendar(bool fixed);
  ~RepeatableCalendar();
  RepeatableCalendar(const RepeatableCalendar&) = delete;
  RepeatableCalendar& operator=(const RepeatableCalendar&) = delete;

 private:
  bool installed_local_ = false;
  bool installed_system_ = false;
};

}  // namespace kwal
