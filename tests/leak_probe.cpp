// Loses a block on purpose: under LeakSanitizer this program must end with a
// leak report and a failure status, which shows that the test runs check the
// project's own code for leaks.
#include <cstdio>
#include <cstdlib>

namespace {

void* volatile g_lost = nullptr;

}  // namespace

int main() {
  g_lost = std::malloc(64);
  std::printf("lost a block at %p\n", g_lost);
  g_lost = nullptr;
  return 0;
}
