/*
 * Finds the tagged materials in the body's models and swaps their textures as a phase advances.
 * Setup records each match with its own texture and the place to reach it again, and loads the
 * shared light textures; the step function then picks a texture per strip from the phase and the
 * tag. Restore puts the saved textures back and frees the iterators, so it has to run while the
 * body's models still exist.
 */
#include "boss/boss5/boss5_light_strips.h"

#include <array>
#include <cmath>

#include "app/models/model_banks.h"
#include "app/objects/mot_obj_task.h"
#include "render3d/mesh_iterators.h"
#include "render3d/node_tree.h"

namespace kwal {
namespace {

// The frames whose meshes carry the strips.
constexpr const char* kStripFrames[] = {"j_mune_b", "j_kao"};

// One set of light textures serves every strip set; Boss5SetupLightStrips fills it again on each
// call.
std::array<LayerTexture*, kLightStripTagCount> g_light_textures{};

// The texture of the last material of a model.
LayerTexture* LastMaterialTexture(std::int32_t model_id) {
  ModelSlot* slot = GetModelSlot(model_id);
  if (slot == nullptr || slot->model == nullptr) return nullptr;
  LayerTexture* texture = nullptr;
  Kz3DMeshIter* iter = Kz3DMeshIterCreate(slot->model);
  if (iter == nullptr) return nullptr;
  // The walk goes through all meshes and materials, and each texture replaces the one before, so
  // the last remains. A missing model or one without textures gives null.
  while (Kz3DMeshIterNext(iter) != nullptr) {
    while (LayerTexture* stage = Kz3DMaterialIterNext(iter)) texture = stage;
  }
  Kz3DMeshIterFree(iter);
  return texture;
}

void RecordStrips(Boss5LightStrips& strips, Kz3DModel* model) {
  // Models beyond the iterator limit get no strips and keep their textures.
  if (static_cast<int>(strips.iterators.size()) >= kLightStripIteratorMax) return;
  Kz3DMeshIter* iter = Kz3DMeshIterCreate(model);
  if (iter == nullptr) return;
  const auto iterator_index = static_cast<std::int16_t>(strips.iterators.size());
  // The iterator is stored before the walk, so the early return at the strip limit still leaves it
  // for Boss5RestoreLightStrips to free.
  strips.iterators.push_back(iter);
  while (Kz3DMeshIterNext(iter) != nullptr) {
    while (LayerTexture* texture = Kz3DMaterialIterNext(iter)) {
      const char* name = Kz3DMaterialGetName(iter);
      if (name == nullptr) continue;
      // A name with several tags gives one strip per tag, all with the same saved texture.
      for (const int tag : FindLightStripTags(name)) {
        if (static_cast<int>(strips.strips.size()) >= kLightStripMax) return;
        strips.strips.push_back({texture, static_cast<std::int16_t>(Kz3DMeshIterIndex(iter)),
                                 static_cast<std::int16_t>(Kz3DMaterialIterIndex(iter)), iterator_index,
                                 static_cast<std::int16_t>(tag)});
      }
    }
  }
}

}  // namespace

std::vector<int> FindLightStripTags(std::string_view material_name) {
  std::vector<int> tags;
  for (int i = 0; i < kLightStripTagCount; ++i) {
    if (material_name.find(kLightStripTags[static_cast<std::size_t>(i)]) != std::string_view::npos)
      tags.push_back(i);
  }
  return tags;
}

int LightStripTexture(float phase, int tag) {
  // A strip is lit for 21 of the 81 steps. At phase 70, tag 15 gives 85 % 81 = 4 and shows texture
  // 4; at phase 20, tag 3 gives 23 and shows none.
  const int step = (static_cast<int>(phase) + tag) % kLightStripCycle;
  return step < kLightStripTagCount ? step : -1;
}

float StepLightStripPhase(float phase, float frame_rate_factor) {
  phase += 1.0f / (frame_rate_factor > 0.0f ? frame_rate_factor : 1.0f);
  // Reaching the end of the cycle returns to exactly 0 and drops any fraction, so the phase stays
  // below 81.
  return phase >= static_cast<float>(kLightStripCycle) ? 0.0f : phase;
}

void Boss5SetupLightStrips(Boss5LightStrips& strips, MotObjTask& body) {
  // Restoring first frees the old iterators and puts the original textures back. Without it a
  // second setup could save a light texture as the material's own.
  Boss5RestoreLightStrips(strips);
  strips.phase = 0.0f;
  for (Kz3DNode* tree : body.model_trees) {
    if (tree == nullptr) continue;
    for (const char* frame : kStripFrames) {
      Kz3DNode* node = Kz3DNodeFind(tree, frame);
      if (node == nullptr) continue;
      for (int i = 0; i < node->model_count && i < kNodeModelSlots; ++i) {
        if (node->models[i] != nullptr) RecordStrips(strips, node->models[i]);
      }
    }
  }
  for (int i = 0; i < kLightStripTagCount; ++i)
    g_light_textures[static_cast<std::size_t>(i)] = LastMaterialTexture(kFirstLightTextureModel + i);
}

void Boss5StepLightStrips(Boss5LightStrips& strips, bool paused, float frame_rate_factor) {
  for (const LightStrip& strip : strips.strips) {
    Kz3DMeshIter* iter = strips.iterators[static_cast<std::size_t>(strip.iterator_index)];
    // Strips of one model share an iterator, so it must be moved to the strip's mesh and then its
    // material before each change.
    Kz3DMeshIterSeek(strip.mesh_index, iter);
    Kz3DMaterialIterSeek(strip.material_index, iter);
    const int light = LightStripTexture(strips.phase, strip.tag_index);
    LayerTexture* texture = light >= 0 ? g_light_textures[static_cast<std::size_t>(light)] : nullptr;
    // The material keeps its own texture while the light is elsewhere: the
    // materials cannot be left without one.
    Kz3DMaterialSetTexture(iter, texture != nullptr ? texture : strip.saved_texture);
  }
  // During a pause the textures are still set, but the light stands still.
  if (!paused) strips.phase = StepLightStripPhase(strips.phase, frame_rate_factor);
}

void Boss5RestoreLightStrips(Boss5LightStrips& strips) {
  for (const LightStrip& strip : strips.strips) {
    Kz3DMeshIter* iter = strips.iterators[static_cast<std::size_t>(strip.iterator_index)];
    Kz3DMeshIterSeek(strip.mesh_index, iter);
    Kz3DMaterialIterSeek(strip.material_index, iter);
    Kz3DMaterialSetTexture(iter, strip.saved_texture);
  }
  // The iterators are freed only after the loop above has used them. Clearing both lists makes a
  // repeated call do nothing.
  for (Kz3DMeshIter* iter : strips.iterators) Kz3DMeshIterFree(iter);
  strips.iterators.clear();
  strips.strips.clear();
}

}  // namespace kwal
