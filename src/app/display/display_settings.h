#pragma once
// The display settings the application copies from the game record at
// construction; the device set-up, the desktop-depth adjustment and the frame
// pacer read them.

namespace kwal {

struct DisplaySettings {
  int resolution_index = 0;  // into the resolution table, 0 = 640 x 480
  int frame_rate = 0;        // below 4: the pacer's default timing
  int antialiasing = 3;      // 0, 1, 2 = 2, 3, 4 samples; anything else none
  int texture_quality = 0;
  bool colour_depth_32 = true;  // full-screen format X8R8G8B8, else R5G6B5
  int language = 0;
  int windowed = 1;  // the application runs in a window when this is 1
};

}  // namespace kwal
