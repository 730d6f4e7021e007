#pragma once
// The demo data's archives of the option, personal and status sheets: the
// options screen's titles, items and volume bar, the player-data screens'
// panels, titles, labels, marks and arrows, and the status pages' chart
// labels, ability and grade pictures, plates, digits and cursors.

#include "data_folder.h"

namespace kwal::datagen {

[[nodiscard]] bool WriteProfileSheetArchives(const DataFolder& data);

}  // namespace kwal::datagen
