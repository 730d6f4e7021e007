#include "typing/unit_split.h"

#include <cstring>

namespace kwal {

int FindFirstUnit(KanaUnitTable table, const char* text) {
  for (std::size_t index = 1; index < table.size(); ++index) {
    const char* kana = table[index].kana;
    std::size_t i = 0;
    while (kana[i] != '\0' && kana[i] == text[i]) ++i;
    // A NUL in the text stops the comparison too, so nothing past it is read.
    if (kana[i] == '\0') return static_cast<int>(index);
  }
  return 0;
}

bool SplitReading(KanaUnitTable table, const char* reading, std::span<std::int32_t> units) {
  for (std::int32_t& unit : units) unit = 0;
  std::size_t count = 0;
  const char* rest = reading;
  while (*rest != '\0' && *rest != '\n') {
    // One slot stays free for the terminating 0.
    if (count + 1 >= units.size()) return false;
    const int unit = FindFirstUnit(table, rest);
    if (unit == 0) return false;
    units[count++] = unit;
    rest += std::strlen(table[unit].kana);
  }
  return true;
}

}  // namespace kwal
