// Entry point: everything happens in the application shell, or, started as
// the message-box helper, in the helper.
#include "game/shell/entry.h"
#include "platform/message_box_helper.h"

int main(int argc, char** argv) {
  if (kwal::platform::IsMessageBoxHelperCall(argc, argv))
    return kwal::platform::RunMessageBoxHelper(argc, argv);
  // The executable itself, even if its file is replaced while the game runs.
  kwal::SetMessageBoxProgram("/proc/self/exe");
  return kwal::KwalMain(argc, argv);
}
