// The build's identity: the installation's network key, which the game
// copies into the game record's network identity block at start.
#include <cstdlib>
#include <ctime>

#include "net/network_services.h"
#include "net/network_settings.h"

namespace kwal {

const char* GetBuildIdentity() {
  // Game code draws from the C library's generator; it is seeded here, once
  // at start.
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  static_cast<void>(std::rand());
  return GetEventServerSettings().network_key.c_str();
}

}  // namespace kwal
