#pragma once
// The stage flag bytes: 256 bytes by number that the stage code and the game
// modes share beside the script's item flags. Byte 1 holds while the
// demonstration has not shown its first picture, byte 6 is the tutorial's
// hide flag (while set, no word box is drawn on the demonstration's stage)
// and byte 7 the demonstration's pause flag. The demonstration clears bytes 6
// and 7 when it starts and when it ends, so that neither outlives it. It
// also keeps the play-state auxiliary flag here, which its timeline switches.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kStageFlagByteCount = 256;
inline constexpr int kStageFlagBeforeFirstPicture = 1;
inline constexpr int kStageFlagHideWordBoxes = 6;
inline constexpr int kStageFlagDemonstrationPause = 7;

std::array<std::uint8_t, kStageFlagByteCount>& GetStageFlagBytes();
// Every byte 0 and the auxiliary flag 0.
void ClearStageFlagBytes();

std::int32_t& PlayStateAuxFlag();

// The menu marker: -1 while a menu runs, 0 from every stage set-up; the rank
// display runs longer while it is not 0.
std::int32_t& MenuMarker();
// The play type 0 to 2 (1 in the demonstration), which the rank display's
// play caption shows.
std::int32_t& PlayType();
// The play sub-mode word and the side-mode value of the stage play, which
// the staff roll's ending branches on; the demonstration plays sub-mode 1
// on side-mode 0.
std::int32_t& PlaySubMode();
std::int32_t& SideMode();

}  // namespace kwal
