#pragma once
// The result data block of the drill and word-quiz results: beside its
// heading, the items' names (the result sheet's sub-caption) and five rows
// of numbers, each followed by its unit in the first font: words asked,
// words answered, accuracy, reflex and speed.

#include <array>
#include <cstdint>

namespace kwal {

inline constexpr int kResultDataRowCount = 5;

class ResultDataRows {
 public:
  // Caches the units' glyphs for the life of the result.
  ResultDataRows();
  ~ResultDataRows();
  ResultDataRows(const ResultDataRows&) = delete;
  ResultDataRows& operator=(const ResultDataRows&) = delete;

  // The first `shown` rows. A play that did not count the words it asked
  // shows a dash in the first row, not a count of none.
  void Draw(const std::array<std::int32_t, kResultDataRowCount>& values, int shown, bool asked_counted,
            float z) const;
};

}  // namespace kwal
