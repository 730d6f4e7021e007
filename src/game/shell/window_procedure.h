#pragma once
// The game window's message procedure: closing opens the game's quit dialog,
// Alt+F2 and Alt+F4 become requests for the game frame, the window keeps its
// size, and losing activation stops the frames (after one more, so a pause
// can take effect).

#include <cstdint>

#include "app/shell/xb_application.h"
#include "platform/window.h"

namespace kwal {

inline constexpr std::int64_t kMessageHandled = 0;
inline constexpr std::int64_t kMessageRefused = 1;
// The answer that denies a suspend request.
inline constexpr std::int64_t kPowerBroadcastDeny = 0x424D5144;
inline constexpr std::int32_t kPowerQuerySuspend = 0;
inline constexpr std::int32_t kPowerResumeSuspend = 7;

std::int64_t WindowProcedure(CXBApplication& app, const platform::WindowMessage& message);

}  // namespace kwal
