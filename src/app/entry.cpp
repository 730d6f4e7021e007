#include "app/entry.h"

#include <cstdlib>
#include <cstring>

namespace kwal {

int KwalMain(int argc, char** argv) {
  // Start-up of the application shell comes here; until then the program
  // accepts its options and ends at once.
  (void)argc;
  (void)argv;
  return EXIT_SUCCESS;
}

}  // namespace kwal
