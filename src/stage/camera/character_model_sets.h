#pragma once
// The character model sets: scenes in front of a camera path (the profile
// and menu screens' characters, sets 0 to 7; the touch-typing tutorial's
// backdrops, sets 8 to 14), each with the model banks it draws, the
// camera-path bank it moves the camera along, a background area, the stage
// number it is drawn as and the far clip.

#include <cstdint>

namespace kwal {

inline constexpr int32_t kCharacterModelSetCount = 15;

struct CharacterModelSet {
  int32_t path_bank;
  int32_t path_track;
  int32_t model_banks[6];   // ended by -1
  int32_t background_area;  // -1: none
  int16_t stage;
  int16_t stage_value;
  int16_t camera_values[2];
  float far_clip;
};

const CharacterModelSet* GetCharacterModelSet(int32_t n);

// `LoadCharacterModelSet`: the camera-path bank and every model bank of set n
// queued, the camera far clip set.
void LoadCharacterModelSet(int32_t n);
// `ReleaseCharacterModelSet`: the camera-path bank's release queued (the
// model banks stay).
void ReleaseCharacterModelSet(int32_t n);
// `PutCharacterModelSet`: with the stage number set to the set's while it
// runs, the camera values set and, once the path bank is loaded, the camera
// aimed along the set's track at `time`, the far clip and the background area.
void PutCharacterModelSet(int32_t n, float time);

}  // namespace kwal
