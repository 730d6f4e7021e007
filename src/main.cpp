// Entry point: everything happens in the application shell.
#include "app/shell/entry.h"

int main(int argc, char** argv) { return kwal::KwalMain(argc, argv); }
