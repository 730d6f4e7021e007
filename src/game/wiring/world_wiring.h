#pragma once
// What the stage world hands the stage play below it at game start: the
// component tree: its root made with every stage and killed at its end;
// the chains the NPCs hang on themselves; the cloths the NPCs and the
// enemies wear.

namespace kwal {

void InstallWorldServices();

}  // namespace kwal
