// The demo's fifth-boss stage run as the program runs it: the boss finds
// the light strips of its chest and face in both of its model copies, and
// the running light swaps their textures for the light models' textures:
// over one 81-frame cycle every strip lights, never the same strips from
// frame to frame while some are lit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/models/model_banks.h"
#include "boss/boss5/boss5_task.h"
#include "render3d/mesh_iterators.h"
#include "support/whole_program_run.h"

namespace kwal {
namespace {

constexpr std::uint64_t kFirstLook = 400;
constexpr std::uint64_t kLastLook = kFirstLook + kLightStripCycle;

LayerTexture* LastTextureOfModel(std::int32_t id) {
  ModelSlot* slot = GetModelSlot(id);
  if (slot == nullptr || slot->model == nullptr) return nullptr;
  LayerTexture* last = nullptr;
  Kz3DMeshIter* iter = Kz3DMeshIterCreate(slot->model);
  while (Kz3DMeshIterNext(iter) != nullptr) {
    while (LayerTexture* texture = Kz3DMaterialIterNext(iter)) last = texture;
  }
  Kz3DMeshIterFree(iter);
  return last;
}

struct StripLook {
  std::set<int> lit_tags;
  bool only_light_textures = true;
};

StripLook LookAtStrips(const Boss5LightStrips& strips) {
  std::set<LayerTexture*> lights;
  for (int i = 0; i < kLightStripTagCount; ++i)
    lights.insert(LastTextureOfModel(kFirstLightTextureModel + i));
  StripLook look;
  for (const LightStrip& strip : strips.strips) {
    Kz3DMeshIter* iter = strips.iterators[static_cast<std::size_t>(strip.iterator_index)];
    Kz3DMeshIterSeek(strip.mesh_index, iter);
    LayerTexture* shown = Kz3DMaterialIterSeek(strip.material_index, iter);
    if (shown == strip.saved_texture) continue;
    look.lit_tags.insert(strip.tag_index);
    if (lights.count(shown) == 0) look.only_light_textures = false;
  }
  return look;
}

TEST(Boss5LightStripsTest, TheStage18BossFindsItsStripsAndTheLightRunsAcrossThem) {
  testing::WholeProgramRun program;
  std::size_t strip_count = 0;
  std::set<int> tags_found;
  bool lights_loaded = true;
  std::set<int> ever_lit;
  bool only_light_textures = true;
  int repeated_lit_frames = 0;
  std::set<int> last_lit;
  const FrameStepObserver observer = [&](std::uint64_t step) {
    Boss5Task* boss = GetCurrentBoss5();
    if (boss == nullptr || step < kFirstLook || step >= kLastLook) return;
    strip_count = boss->strips.strips.size();
    for (const LightStrip& strip : boss->strips.strips) tags_found.insert(strip.tag_index);
    for (int i = 0; i < kLightStripTagCount; ++i)
      lights_loaded = lights_loaded && LastTextureOfModel(kFirstLightTextureModel + i) != nullptr;
    const StripLook look = LookAtStrips(boss->strips);
    ever_lit.insert(look.lit_tags.begin(), look.lit_tags.end());
    only_light_textures = only_light_textures && look.only_light_textures;
    if (!look.lit_tags.empty() && look.lit_tags == last_lit) ++repeated_lit_frames;
    last_lit = look.lit_tags;
  };
  ASSERT_EQ(program.Run({"--stage", "18", "--frames", std::to_string(kLastLook)}, observer), 0)
      << program.log();
  EXPECT_EQ(program.log().find("KZ_ERROR"), std::string::npos) << program.log();
  // Each tag once on the chest or the face, in both model copies.
  EXPECT_EQ(strip_count, 2u * kLightStripTagCount);
  EXPECT_EQ(tags_found.size(), static_cast<std::size_t>(kLightStripTagCount));
  EXPECT_TRUE(lights_loaded);
  EXPECT_EQ(ever_lit.size(), static_cast<std::size_t>(kLightStripTagCount));
  EXPECT_TRUE(only_light_textures);
  EXPECT_EQ(repeated_lit_frames, 0) << "the light runs on";
}

}  // namespace
}  // namespace kwal
