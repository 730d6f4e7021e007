#pragma once
// What the stage world hands the stage play below it at game start: the
// kill of its component tree.

namespace kwal {

void InstallWorldServices();

}  // namespace kwal
