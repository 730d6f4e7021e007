#pragma once
// The rank display's five display programs: lists of drawing entries, each
// drawn from its start frame on with its motion, ended by kind -1.

#include <cstdint>
#include <span>

namespace kwal {

struct PrankEntry {
  std::int16_t kind;      // what is drawn; -1 ends the program
  std::int16_t argument;  // a sprite (kind 0) or a grade row (kind 11)
  float x;
  float y;
  float parameter;  // the shared column's slide offset, a start or target scale
  std::int16_t end_frame;
  std::int16_t start_frame;
  std::int16_t motion;  // 0 to 8; another value draws as it stands
};

std::span<const PrankEntry> PrankHeaderProgram();
std::span<const PrankEntry> PrankColumnCaptionProgram();
std::span<const PrankEntry> PrankGradeBlockProgram();
std::span<const PrankEntry> PrankRankPageProgram();
std::span<const PrankEntry> PrankFinalPageProgram();

}  // namespace kwal
