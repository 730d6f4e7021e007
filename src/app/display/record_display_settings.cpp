/*
 * Copies the record's settings one by one without range checks, so an unknown index reaches the
 * caller as it stands; the colour depth becomes a flag.
 */
#include "app/display/record_display_settings.h"

namespace kwal {

DisplaySettings DisplaySettingsFromRecord(const UserData& record) {
  DisplaySettings settings;
  settings.resolution_index = record.display_option_0;
  settings.windowed = record.display_option_1;
  settings.frame_rate = record.display_setting_2304;
  settings.texture_quality = record.display_option_2;
  settings.colour_depth_32 = record.display_setting_2306 != 0;
  settings.antialiasing = record.display_option_3;
  settings.language = 0;
  return settings;
}

}  // namespace kwal
