#pragma once
// Every AFS archive that the boot registers as a partition, as a valid archive
// with one small placeholder file, until the archive's own contents are
// generated.
// Music ("BGM.AFS") is written by the sound step instead.

#include "data_folder.h"

namespace kwal::datagen {

// The archives of partitions 8, 11, 12 and 16 (the sprite archives of
// partitions 9 and 10 are written by sprite_archives.h, the model and motion
// archives of partitions 0-3 by model_archives.h and motion_archives.h, the
// pack archives of partitions 4, 6 and 7 by stage_packs.h, the camera paths
// of partition 5 by demo_camera_paths.h and the subtitles of partition 17 by
// subtitle_archive.h).
inline constexpr const char* kPlaceholderArchives[] = {
    "FS\\SHA.AFS", "FS\\SHPDBK.AFS", "FS\\SHPFBK.AFS", "FS\\DEMOKEY.AFS",
};

[[nodiscard]] bool WriteArchivePlaceholders(const DataFolder& data);

}  // namespace kwal::datagen
