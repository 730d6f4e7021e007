#pragma once
// What the word modes tell the word-box manager: which box kind new boxes
// take, and the word entries of the next multi-word group. The manager of the
// running stage installs itself; with none installed (between stages) the
// word modes change only their own state.

#include <cstdint>
#include <span>
#include <string>

namespace kwal {

// A word handed to the manager by value, so it outlives a reload of its list.
struct WordEntry {
  std::string text;
  std::string reading;
  std::int32_t genre = 0;
  std::int32_t category = 0;
  std::uint32_t attributes = 0;
  std::uint32_t value = 0;
  std::uint32_t flags = 0;
};

class WordBoxModeHooks {
 public:
  // `ResetWordBoxKinds`: all box kinds off, word entries cleared.
  virtual void ResetWordBoxKinds() = 0;
  // `ClearWordEntryLists`: word entries and pending owners emptied.
  virtual void ClearWordEntryLists() = 0;
  // `SetZoomBoxKind`, `SetStaffRollBoxKind`: that kind on, the others off.
  virtual void SetZoomBoxKind() = 0;
  virtual void SetStaffRollBoxKind() = 0;
  // `SetManagerWordEntries`: `count` targets make the next multi-word box
  // from `entries` (count + 1 words) within `time_limit` frames.
  virtual void SetManagerWordEntries(std::span<const WordEntry> entries, int count, int time_limit) = 0;

 protected:
  ~WordBoxModeHooks() = default;
};

}  // namespace kwal
