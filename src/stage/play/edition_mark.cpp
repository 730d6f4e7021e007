/*
 * Keeps one replaceable callback and runs it on each draw request unless null.
 */
#include "stage/play/edition_mark.h"

namespace kwal {
namespace {

EditionMarkDrawer g_drawer = nullptr;

}  // namespace

void SetEditionMarkDrawer(EditionMarkDrawer drawer) { g_drawer = drawer; }

void DrawEditionMark() {
  if (g_drawer != nullptr) g_drawer();
}

}  // namespace kwal
