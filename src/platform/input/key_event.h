#pragma once
// A buffered keyboard event as the game reads it, in DirectInput's
// DIDEVICEOBJECTDATA layout, and the result codes of the keyboard devices.

#include <cstdint>

namespace kwal::platform {

// Bit 7 of `data` set: the key went down; clear: it went up.
inline constexpr uint32_t kKeyDownBit = 0x80;

// Five 32-bit fields, 20 bytes: the record size both keyboard channels
// deliver (the network keyboard's buffered-data call is asked for 20-byte
// records).
struct KeyEventRecord {
  uint32_t key_code = 0;    // DirectInput key code (DIK number)
  uint32_t data = 0;        // kKeyDownBit for a key-down, 0 for a key-up
  uint32_t time_stamp = 0;  // milliseconds of the source's clock
  uint32_t sequence = 0;    // rises by one per event of the source
  uint32_t app_data = 0;    // always 0
};
static_assert(sizeof(KeyEventRecord) == 20);

constexpr bool IsKeyDown(const KeyEventRecord& record) { return (record.data & kKeyDownBit) != 0; }

// DirectInput result codes (HRESULTs) the game tells apart: negative values
// are failures.
using InputResult = int32_t;
inline constexpr InputResult kInputOk = 0;
inline constexpr InputResult kInputBufferOverflow = 1;                               // DI_BUFFEROVERFLOW
inline constexpr InputResult kInputNotAcquired = static_cast<int32_t>(0x8007000CU);  // DIERR_NOTACQUIRED
inline constexpr InputResult kInputOtherAppHasPriority =
    static_cast<int32_t>(0x80070005U);                                                // DIERR_OTHERAPPHASPRIO
inline constexpr InputResult kInputInvalidParam = static_cast<int32_t>(0x80070057U);  // DIERR_INVALIDPARAM
inline constexpr InputResult kInputNotInitialized =
    static_cast<int32_t>(0x80070015U);  // DIERR_NOTINITIALIZED

constexpr bool InputFailed(InputResult result) { return result < 0; }

}  // namespace kwal::platform
