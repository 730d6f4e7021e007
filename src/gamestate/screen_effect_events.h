#pragma once
// Event-script opcodes 30 to 34: the depth-of-field and grey-scale settings.
// The interpreter passes the record at its cursor (from the opcode word on)
// and the script's data area, where the operands lie at the offset the
// record gives. Each handler answers the number of bytes the cursor advances,
// or 0 when the record or its operands lie outside the script (then nothing
// is changed).

#include <cstddef>
#include <cstdint>
#include <span>

namespace kwal {

inline constexpr std::uint32_t EVENT_SETDOF = 30;
inline constexpr std::uint32_t EVENT_SETDOF2 = 31;
inline constexpr std::uint32_t EVENT_CHGDOF = 32;
inline constexpr std::uint32_t EVENT_SETGSCALECOLOR = 33;
inline constexpr std::uint32_t EVENT_CHGGSCALECOLOR = 34;

// The depth in camera space of a world point, from the current camera.
using CameraSpaceDepth = float (*)(float x, float y, float z);

// {opcode, data offset}; data: near, far.
std::size_t RunEventSetDof(std::span<const std::uint8_t> record, std::span<const std::uint8_t> data);
// {opcode, data offset}; data: x, z, range. The depth c of the point (x, 0, z)
// gives the depth of field (c - range, c + range).
std::size_t RunEventSetDof2(std::span<const std::uint8_t> record, std::span<const std::uint8_t> data,
                            CameraSpaceDepth camera_depth);
// {opcode, data offset}; data: near from, near to, far from, far to, frames
// (32-bit integer).
std::size_t RunEventChangeDof(std::span<const std::uint8_t> record, std::span<const std::uint8_t> data);
// {opcode, data offset}; data: red, green, blue, weight.
std::size_t RunEventSetGreyScaleColour(std::span<const std::uint8_t> record,
                                       std::span<const std::uint8_t> data);
// {opcode, frames, data offset}; data: start red, green, blue, weight, then
// the end values.
std::size_t RunEventChangeGreyScaleColour(std::span<const std::uint8_t> record,
                                          std::span<const std::uint8_t> data);

}  // namespace kwal
