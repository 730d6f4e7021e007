/*
 * Decodes screen-fade event records and passes them to the fade functions. Each handler checks the
 * length before it reads or changes anything, and its return value is the cursor advance: 4 bytes
 * for an opcode alone, 8 with an operand.
 */
#include "stage/screen_fade_events.h"

#include "stage/screen_fade.h"

namespace kwal {
namespace {

constexpr std::size_t kOpcodeOnlySize = 4;
constexpr std::size_t kOneOperandSize = 8;

// The record's 32-bit operand after the opcode word, taken as signed.
std::int32_t Operand(std::span<const std::uint8_t> record) {
  // Built low byte first, so alignment and host byte order do not matter: 3C 00 00 00 gives 60, FF
  // FF FF FF gives -1.
  const std::uint32_t word =
      static_cast<std::uint32_t>(record[4]) | static_cast<std::uint32_t>(record[5]) << 8 |
      static_cast<std::uint32_t>(record[6]) << 16 | static_cast<std::uint32_t>(record[7]) << 24;
  return static_cast<std::int32_t>(word);
}

}  // namespace

std::size_t RunEventSetOverlap(std::span<const std::uint8_t> record) {
  if (record.size() < kOneOperandSize) return 0;
  StartScreenOverlap(Operand(record));
  return kOneOperandSize;
}

std::size_t RunEventOverlapPicPut(std::span<const std::uint8_t> record) {
  if (record.size() < kOpcodeOnlySize) return 0;
  HoldScreenOverlap();
  return kOpcodeOnlySize;
}

std::size_t RunEventOverlapPicPutOff(std::span<const std::uint8_t> record) {
  if (record.size() < kOpcodeOnlySize) return 0;
  ClearScreenOverlap();
  return kOpcodeOnlySize;
}

std::size_t RunEventMotionBlur(std::span<const std::uint8_t> record) {
  if (record.size() < kOneOperandSize) return 0;
  SetFadeLevel(Operand(record));
  return kOneOperandSize;
}

}  // namespace kwal
