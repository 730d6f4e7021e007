#pragma once
// Event-script opcodes 35 to 38: the overlap and the motion-blur trail of the
// screen fade. The interpreter passes the record at its cursor (from the
// opcode word on); each handler answers the number of bytes the cursor
// advances, or 0 when the record is cut short (then nothing is changed).

#include <cstddef>
#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::uint32_t EVENT_SETOVERLAP = 35;
inline constexpr std::uint32_t EVENT_OVERLAPPICPUT = 36;
inline constexpr std::uint32_t EVENT_OVERLAPPICPUTOFF = 37;
inline constexpr std::uint32_t EVENT_MOTIONBLUR = 38;

// {opcode, frames}: StartScreenOverlap(frames).
std::size_t RunEventSetOverlap(std::span<const std::uint8_t> record);
// {opcode}: HoldScreenOverlap.
std::size_t RunEventOverlapPicPut(std::span<const std::uint8_t> record);
// {opcode}: ClearScreenOverlap.
std::size_t RunEventOverlapPicPutOff(std::span<const std::uint8_t> record);
// {opcode, level 0 to 255}: SetFadeLevel(level).
std::size_t RunEventMotionBlur(std::span<const std::uint8_t> record);

}  // namespace kwal
