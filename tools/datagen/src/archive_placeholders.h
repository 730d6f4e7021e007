#pragma once
// Every AFS archive that the boot registers as a partition, as a valid archive
// with one small placeholder file, until the archive's own contents are
// generated.
// Music ("BGM.AFS") is written by the sound step instead.

#include "data_folder.h"

namespace kwal::datagen {

// The archives of partition 16 (the shadow archive of partition 8 is
// written by shadow_archive.h, the shape archives of partitions 11 and 12 by
// shape_archives.h, the sprite archives of
// partitions 9 and 10 by sprite_archives.h, the model and motion
// archives of partitions 0-3 by model_archives.h and motion_archives.h, the
// pack archives of partitions 4, 6 and 7 by stage_packs.h, the camera paths
// of partition 5 by demo_camera_paths.h and the subtitles of partition 17 by
// subtitle_archive.h).
inline constexpr const char* kPlaceholderArchives[] = {
    "FS\\DEMOKEY.AFS",
};

[[nodiscard]] bool WriteArchivePlaceholders(const DataFolder& data);

}  // namespace kwal::datagen
