// STAND-IN for the network services until they are built: the settings
// file keeps whatever it holds (a missing one is not written), there is no
// event server, no clone opponent and no web browser. Replace this file, not
// the callers.
#include <cstdlib>
#include <ctime>

#include "engine/standin_trace.h"
#include "net/network_services.h"
#include "net/network_settings.h"
#include "platform/log.h"

namespace kwal {
namespace {

// Stand-in value; the real identity is a build setting.
constexpr char kStandInBuildIdentity[16] = {'0', '0', '0', '0', '0', '0', '0', '0',
                                            '0', '0', '0', '0', '0', '0', '0', '0'};

}  // namespace

void WriteDefaultSettings() {
  NoteStandInCall("WriteDefaultSettings");
  platform::LogInfo("STAND-IN: the settings file is not written until the network services are built");
}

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
