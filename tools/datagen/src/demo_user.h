#pragma once
// The demo user folder: "demo_user\\USER.BIN", a save file in the game's own
// sealed format holding one saved profile that has been played: word
// totals, plays in the story history tables with their best records, owned
// items, the previous evaluation of its typing ability, and clones to play
// against. Run the game with --user-dir on a copy of that folder to see the
// profile screens with something to show.

#include "data_folder.h"

namespace kwal::datagen {

inline constexpr const char* kDemoUserFolder = "demo_user";

bool WriteDemoUser(const DataFolder& data);

}  // namespace kwal::datagen
