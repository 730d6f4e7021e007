#pragma once
// The sound effects of the fifth boss's fight, played by name: the fight
// names each effect by its file, and the table gives the key the sound
// tables play it by.

#include <cstdint>
#include <string_view>

namespace kwal {

// The key of a named effect; -1 for a name the fight does not use.
std::int32_t Boss5SoundKey(std::string_view name);

// `PlayBoss5Se`: the effect started with a handle; the handle of the charge
// loop ("engy_chrg_02") is kept in the fight record so the defeat can stop
// it, every other handle is dropped.
void PlayBoss5Se(std::string_view name);

// Where the fight's effects go (the game plays them; tests note them).
using Boss5SoundSink = void (*)(std::string_view name);
void SetBoss5SoundSink(Boss5SoundSink sink);

}  // namespace kwal
