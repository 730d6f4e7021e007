// Entry point: everything happens in the application shell, or, started as
// the message-box helper, in the helper.
#include <csignal>

#include "game/shell/entry.h"
#include "platform/message_box_helper.h"

int main(int argc, char** argv) {
  if (kwal::platform::IsMessageBoxHelperCall(argc, argv))
    return kwal::platform::RunMessageBoxHelper(argc, argv);
  // Past a file-size limit a write fails (and the save says so) instead of
  // the signal ending the game with everything unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  // The executable itself, even if its file is replaced while the game runs.
  kwal::SetMessageBoxProgram("/proc/self/exe");
  return kwal::KwalMain(argc, argv);
}
