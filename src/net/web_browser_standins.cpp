// STAND-IN web browser windows until they are built: there is no browser
// window. Replace this file, not the callers.
#include "net/network_services.h"

namespace kwal {

void LayoutWebBrowsers() {}

void RepaintWebBrowsers() {}

}  // namespace kwal
