#pragma once
// The edition mark the screen layer shows over its fade while a presentation
// raises it. Its picture belongs to the front end above the stage play, which
// installs the drawer at start-up; until then nothing is drawn.

namespace kwal {

using EditionMarkDrawer = void (*)();

// Null draws nothing again.
void SetEditionMarkDrawer(EditionMarkDrawer drawer);
// `DrawEditionMark`.
void DrawEditionMark();

}  // namespace kwal
