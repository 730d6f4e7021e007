#pragma once
// The running light on the fifth boss's chest and face: materials whose
// names carry a strip tag swap their texture, frame by frame, through 21
// light textures, so that a light seems to run across them in an 81-step
// cycle.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "render3d/model_records.h"

namespace kwal {

class MotObjTask;
struct Kz3DMeshIter;

inline constexpr int kLightStripTagCount = 21;
inline constexpr int kLightStripCycle = 81;
inline constexpr int kLightStripMax = 300;
inline constexpr int kLightStripIteratorMax = 40;
inline constexpr std::int32_t kFirstLightTextureModel = 4702;

inline constexpr std::array<std::string_view, kLightStripTagCount> kLightStripTags = {
    ":4,2e6",    ":31e,3a0",  ":6f2,42d",  ":b53,48c",  ":1013,42b", ":1472,3d1", ":1877,489",
    ":1d34,36c", ":20d4,465", ":256d,4c4", ":2a65,3bd", ":2e56,39e", ":3228,3dd", ":3639,538",
    ":3ba5,4f3", ":40cc,41c", ":451c,36c", ":48bc,2e1", ":4bd1,2cd", ":4ed2,207", ":510d,3d"};

// The tag indexes a material name carries, in tag order (a name with two
// tags gives two strips).
std::vector<int> FindLightStripTags(std::string_view material_name);
// The light texture (0..20) a strip of tag `tag` shows at `phase`, -1 for
// none.
int LightStripTexture(float phase, int tag);
// The phase one unpaused frame later.
float StepLightStripPhase(float phase, float frame_rate_factor);

struct LightStrip {
  LayerTexture* saved_texture = nullptr;
  std::int16_t mesh_index = 0;
  std::int16_t material_index = 0;
  std::int16_t iterator_index = 0;
  std::int16_t tag_index = 0;
};

struct Boss5LightStrips {
  std::vector<LightStrip> strips;
  std::vector<Kz3DMeshIter*> iterators;
  float phase = 0.0f;
};

// `Boss5SetupLightStrips`, `Boss5StepLightStrips`, `Boss5RestoreLightStrips`.
void Boss5SetupLightStrips(Boss5LightStrips& strips, MotObjTask& body);
void Boss5StepLightStrips(Boss5LightStrips& strips, bool paused, float frame_rate_factor);
void Boss5RestoreLightStrips(Boss5LightStrips& strips);

}  // namespace kwal
