/*
 * Takes and gives back a screen's sheets through paired function pointers, which must be set;
 * empty lists do nothing.
 */
#include "frontend/mode_select/sheet_holds.h"

namespace kwal {

void AcquireSheets(std::span<const SheetHold> sheets) {
  for (const SheetHold& sheet : sheets) sheet.acquire();
}

void ReleaseSheetsInReverse(std::span<const SheetHold> sheets) {
  for (auto it = sheets.rbegin(); it != sheets.rend(); ++it) it->release();
}

}  // namespace kwal
