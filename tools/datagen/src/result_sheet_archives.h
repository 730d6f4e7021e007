#pragma once
// The demo data's archives of the result and graph sheets: panels, labels,
// films, grade letters and the glyphs of the result screens' numbers, times
// and dates, and the chart pieces of the graphs, at the sizes their
// elements draw them.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteResultSheetArchives(const DataFolder& data);

}  // namespace kwal::datagen
