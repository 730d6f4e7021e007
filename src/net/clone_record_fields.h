#pragma once
// The fields of a clone record (8,152 bytes, little-endian, a wire format
// shared with the event server) that the requests and replies read.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamestate/player_data.h"

namespace kwal {

inline constexpr std::uint32_t kCloneRecordVersion = 0x20071130;
inline constexpr std::size_t kCloneInUseOffset = 0;
inline constexpr std::size_t kCloneVersionOffset = 4;
inline constexpr std::size_t kCloneCodeOffset = 8;
inline constexpr std::size_t kCloneCodeFieldSize = 32;
inline constexpr std::size_t kCloneCodeMaxLength = 20;
inline constexpr std::size_t kCloneTypingStatsOffset = 6824;
inline constexpr std::size_t kCloneScoreOffset = 7064;
inline constexpr std::size_t kCloneAbilitiesOffset = 7068;  // 9 floats, the first six sent
inline constexpr std::size_t kCloneGenresOffset = 7104;     // 6 floats

float ReadCloneFloat(const CloneRecord& clone, std::size_t offset);
std::uint32_t ReadCloneU32(const CloneRecord& clone, std::size_t offset);
TypingTotals ReadCloneTypingStats(const CloneRecord& clone);
// The code text: up to its first zero byte, at most 20 characters.
std::string CloneCodeText(const CloneRecord& clone);

// A clone code as the event server gives them: 1 to 20 letters and digits.
// Codes typed or pasted by the player are taken only in this form.
bool IsValidCloneCode(std::string_view code);

}  // namespace kwal
