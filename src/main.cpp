// Entry point: everything happens in the application shell.
#include "game/shell/entry.h"

int main(int argc, char** argv) { return kwal::KwalMain(argc, argv); }
