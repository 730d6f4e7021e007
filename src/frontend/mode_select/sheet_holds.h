#pragma once
// The screen sheets a selection screen holds for its life: acquired in the
// order listed, released in the reverse order.

#include <span>

namespace kwal {

struct SheetHold {
  void (*acquire)();
  void (*release)();
};

void AcquireSheets(std::span<const SheetHold> sheets);
void ReleaseSheetsInReverse(std::span<const SheetHold> sheets);

}  // namespace kwal
