#pragma once

namespace kwal {

// The program's entry: parses the command line, builds the application and
// runs it until the window closes. Returns the process exit code.
int KwalMain(int argc, char** argv);

}  // namespace kwal
