#include "boss5_models.h"

#include <string>

#include "app/models/model_groups.h"
#include "demo_models.h"

namespace kwal::datagen {
namespace {

struct FrameRun {
  int32_t first;
  int32_t last;
  const char* name;
  float half;   // half the box's width at the first frame
  float grow;   // added to the half width per frame
  float depth;  // half the box's depth
};

// clang-format off
constexpr FrameRun kRuns[] = {
    {4732, 4732, "boss5_body",      6.0f, 0.0f,  6.0f},
    {4733, 4733, "boss5_rotor",     9.0f, 0.0f,  0.4f},
    {4288, 4288, "boss5_afterglow", 6.5f, 0.0f,  6.5f},
    {4661, 4680, "boss5_minion",    0.25f, 0.01f, 0.25f},
    {4195, 4229, "boss5_shot",      0.5f, 0.01f, 0.5f},
    {4605, 4636, "boss5_explosion", 0.5f, 0.12f, 0.5f},
    {4915, 4936, "boss5_streak",    0.1f, 0.0f,  0.5f},
    {4313, 4362, "boss5_blast",     1.0f, 0.16f, 1.0f},
    {4286, 4286, "boss5_beam",      1.5f, 0.0f,  1.5f},
    {4289, 4308, "boss5_burst",     0.3f, 0.05f, 0.3f},
    {4097, 4136, "boss5_lightning", 0.05f, 0.001f, 2.5f},
    {4137, 4152, "boss5_spark",     0.2f, 0.02f, 0.2f},
};
// clang-format on

// The arena's pieces: flat panels, walls, rings and the roulette wheel, each
// a box of its own extents (x, y, z half sizes).
struct ArenaRun {
  int32_t first;
  int32_t last;
  const char* name;
  float x, y, z;
};

// clang-format off
constexpr ArenaRun kArenaRuns[] = {
    {2797, 2797, "boss5_side_wall",   2.0f, 150.0f, 475.0f},
    {2798, 2798, "boss5_ring",       20.0f,   0.3f,  20.0f},
    {2806, 2812, "boss5_panel",      10.5f,  10.0f,   0.5f},
    {2813, 2815, "boss5_panel_broken", 10.5f, 3.0f,   0.5f},
    {2320, 2350, "boss5_sight",       0.25f,  0.25f,  0.01f},
    {2823, 2823, "boss5_wheel",      40.0f,  40.0f,   1.0f},
    {2826, 2826, "boss5_wheel_glow", 44.0f,  44.0f,   0.5f},
    {4154, 4193, "boss5_satellite",   3.0f,   3.0f,   3.0f},
    {4363, 4512, "boss5_flash",       1.0f,   1.0f,   0.05f},
};
// clang-format on

}  // namespace

std::vector<EnemyItemModel> Boss5Models() {
  InitModelGroupTable();
  std::vector<EnemyItemModel> models;
  for (const FrameRun& run : kRuns) {
    for (int32_t id = run.first; id <= run.last; ++id) {
      const int32_t bank = ModelBankOf(id);
      const std::string texture = BankTextureName(bank, FirstTextureOfGroup(bank));
      const float h = run.half + run.grow * static_cast<float>(id - run.first);
      const float d = run.depth + run.grow * static_cast<float>(id - run.first);
      models.push_back({id, BoxModel(std::string(run.name) + "_" + std::to_string(id - run.first),
                                     {-h, -h, -d}, {h, h, d}, texture)});
    }
  }
  for (const ArenaRun& run : kArenaRuns) {
    for (int32_t id = run.first; id <= run.last; ++id) {
      const int32_t bank = ModelBankOf(id);
      const std::string texture = BankTextureName(bank, FirstTextureOfGroup(bank));
      // Successive frames of a run differ a little, so that the loops show.
      const float k = 1.0f + 0.02f * static_cast<float>((id - run.first) % 10);
      models.push_back(
          {id, BoxModel(std::string(run.name) + "_" + std::to_string(id - run.first),
                        {-run.x * k, -run.y * k, -run.z}, {run.x * k, run.y * k, run.z}, texture)});
    }
  }
  return models;
}

}  // namespace kwal::datagen
