#pragma once
// What stage play and the result screens tell each other: the in-play
// display mode (2 in play, 9 while a result is shown, 3 after a story
// result), the result-active flag and the leave notice a result raises when
// it ends. While a result is shown the play flags (GameFlags) hold 0x8: the
// in-game display and the play state's screen frame stay off under it.

#include <cstdint>

namespace kwal {

inline constexpr std::uint8_t kDisplayModePlay = 2;
inline constexpr std::uint8_t kDisplayModeAfterStory = 3;
inline constexpr std::uint8_t kDisplayModeResult = 9;
inline constexpr std::uint32_t kStageFlowResultShown = 0x8;

struct ResultFlags {
  std::uint8_t display_mode = kDisplayModePlay;
  std::uint8_t result_active = 0;
  std::uint8_t leave_notice = 0;
};

ResultFlags& GetResultFlags();

}  // namespace kwal
