#pragma once
// Which display setting of the application comes from which settings byte of
// the game record.

#include "app/display/display_settings.h"
#include "gamestate/user_data.h"

namespace kwal {

// The options screen's graphics page gives four of the bytes their meaning:
//   2302  resolution index (0 = 640 x 480 ... 4 = 1280 x 1024)
//   2303  screen mode: 1 windowed, 0 full screen
//   2305  texture quality (0 low, 1 middle, 2 high)
//   2307  antialiasing (0, 1, 2 = 2, 3, 4 samples; 3 none)
// The two bytes no option writes carry the rest of the settings copy:
//   2304  frame-rate setting
//   2306  colour depth: non-zero 32-bit, 0 16-bit ("/ig" sets it to 1, so
//         the switch also returns to the safe 32-bit default)
// The language setting matters only to European builds and stays 0.
DisplaySettings DisplaySettingsFromRecord(const UserData& record);

}  // namespace kwal
