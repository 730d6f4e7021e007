#pragma once
// Whether the game record's changes are lost: the last save that had
// something to write could not write it (a full disk, a file-size limit),
// and no save has written since. The game runs on; only the log tells of it
// then, so the shell tells the player again as the game ends.

#include <string>

namespace kwal {

bool HasLostSave();
// Why the write failed, in the system's words ("File too large").
const std::string& LostSaveReason();

}  // namespace kwal
