// Stand-ins for the network services until they are built: the settings
// file keeps whatever it holds, there is no event server, no clone opponent
// and no web browser. Replace this file, not the callers.
#include <cstdlib>
#include <ctime>

#include "net/network_services.h"
#include "net/network_settings.h"

namespace kwal {
namespace {

// Stand-in value; the real identity is a build setting.
constexpr char kStandInBuildIdentity[16] = {'0', '0', '0', '0', '0', '0', '0', '0',
                                            '0', '0', '0', '0', '0', '0', '0', '0'};

}  // namespace

void WriteDefaultSettings() {}

void ReadNetworkSettings() {}

int StartEventServerClient() { return 1; }

void StopEventServerClient() {}

int CloneGetMode() { return 0; }

int CloneGetChar() { return 0; }

void CloneSetChar(int code) {}

void LayoutWebBrowsers() {}

void RepaintWebBrowsers() {}

const char* GetBuildIdentity() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  static_cast<void>(std::rand());
  return kStandInBuildIdentity;
}

}  // namespace kwal
