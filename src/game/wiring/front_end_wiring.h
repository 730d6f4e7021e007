#pragma once
// What the front end hands the stage play below it at game start (the
// title's quotation-mark glyphs, which the subtitles draw) and what the shell
// hands the front end's boot (the stage of "--stage N"), and the ranking
// name entry that the stage play runs as its play states 13 and 14.

namespace kwal {

void InstallFrontEndServices();

}  // namespace kwal
