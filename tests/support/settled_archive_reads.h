#pragma once
// For the time of a test, archive reads end at the first poll after they
// start, as in the program's runs that must repeat exactly (headless and
// unpaced): a test that waits for a load then needs neither a sleep nor a
// time limit, however busy the machine is.
//
// Header only, over the platform's archive kit.

#include "platform/adx_kit_calls.h"

namespace kwal::testing {

class SettledArchiveReads {
 public:
  SettledArchiveReads() : previous_(platform::ArchiveReadsSettleWhenPolled()) {
    platform::SetArchiveReadsSettleWhenPolled(true);
  }
  ~SettledArchiveReads() { platform::SetArchiveReadsSettleWhenPolled(previous_); }
  SettledArchiveReads(const SettledArchiveReads&) = delete;
  SettledArchiveReads& operator=(const SettledArchiveReads&) = delete;

 private:
  bool previous_;
};

}  // namespace kwal::testing
