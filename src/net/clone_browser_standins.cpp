// STAND-IN clone opponent and web browser windows until they are built:
// there is no clone opponent and no browser window. Replace this file, not
// the callers.
#include "net/network_services.h"

namespace kwal {

int CloneGetMode() { return 0; }

int CloneGetChar() { return 0; }

void CloneSetChar(int code) {}

void LayoutWebBrowsers() {}

void RepaintWebBrowsers() {}

}  // namespace kwal
