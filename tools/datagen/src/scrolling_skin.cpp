/*
 * Draws two 64 by 64 pictures and hangs them on a figure's meshes as extra texture layers. The
 * texture files come out mottle first, ooze second, and the layers refer to them by the two names
 * the caller passes in. The walk goes from node to model to mesh, and a text that cannot be copied
 * stops it with false.
 */
#include "scrolling_skin.h"

#include "app/models/body_table.h"
#include "dds_writer.h"
#include "render3d/model_alloc.h"
#include "render3d/model_records.h"

namespace kwal::datagen {
namespace {

constexpr uint32_t kModulate = 0;    // current x texture
constexpr uint32_t kAdd = 4;         // current + texture
constexpr uint32_t kKeepAlpha = 7;   // the alpha so far
constexpr uint32_t kSize = 64;

// The level must stay within 255, or its bits would spill into the next channel.
uint32_t Grey(uint32_t level) { return 0xFF000000 | level << 16 | level << 8 | level; }

// Soft blotches between full light and two thirds of it, wrapping at the
// picture's edges like the skin texture it darkens.
Picture MottlePicture() {
  Picture picture{kSize, kSize, std::vector<uint32_t>(kSize * kSize)};
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) {
      const uint32_t a = (x * 3 + y * 5) % 32;
      const uint32_t b = (x * 7 + 64 - y * 2) % 24;
      // Both terms are triangle waves: a climbs from 0 to 15 and back, b from 0 to 11 and back.
      // The dip is therefore at most 45 + 33 = 78, which keeps the grey between 177 and 255.
      const uint32_t dip = (a < 16 ? a : 31 - a) * 3 + (b < 12 ? b : 23 - b) * 3;
      picture.texels[y * kSize + x] = Grey(255 - dip);
    }
  }
  return picture;
}

// Dark almost everywhere (adds nothing), with slanted streaks of green
// slime along v, the direction the game slides it.
Picture OozePicture() {
  Picture picture{kSize, kSize, std::vector<uint32_t>(kSize * kSize)};
  for (uint32_t y = 0; y < kSize; ++y) {
    for (uint32_t x = 0; x < kSize; ++x) {
      // The lane shifts one texel every four rows, so 64 rows shift it by 16, a whole period, and
      // a streak meets itself at the wrapped edge. The drop repeats every 32 rows, of which 20 are
      // lit.
      const uint32_t lane = (x + y / 4) % 16;
      const uint32_t drop = (y + x * 5) % 32;
      uint32_t level = 0;
      if (lane < 3 && drop < 20) level = lane == 1 ? 90 : 50;
      picture.texels[y * kSize + x] = 0xFF000000 | (level / 3) << 16 | level << 8 | (level / 2);
    }
  }
  return picture;
}

// A failed copy shows up as a null source, which AddToModel tests after the assignment.
Kz3DMaterialStage Layer(const std::string& texture, uint32_t colour_row) {
  Kz3DMaterialStage layer;
  layer.source = KzModelCopyText(texture.c_str());
  layer.flags = colour_row << kLayerColourModeShift | kKeepAlpha << kLayerAlphaModeShift | kLayerSourceIsEntry;
  return layer;
}

bool AddToModel(Kz3DModel* model, const std::string& mottle, const std::string& ooze) {
  for (int32_t m = 0; m < model->mesh_count; ++m) {
    Kz3DMesh& mesh = model->meshes[m];
    // A mesh without a texture of its own has nothing to darken. One that already has a second
    // layer is left alone, so a repeated call does not layer it twice.
    if (mesh.layers[0].source == nullptr || mesh.layers[1].source != nullptr) continue;
    mesh.layers[1] = Layer(mottle, kModulate);
    mesh.layers[2] = Layer(ooze, kAdd);
    if (mesh.layers[1].source == nullptr || mesh.layers[2].source == nullptr) return false;
  }
  return true;
}

// Siblings are walked by the loop and children by recursion, so the call depth follows the tree's
// depth. A null child counts as success.
bool AddToTree(Kz3DNode* node, const std::string& mottle, const std::string& ooze) {
  for (; node != nullptr; node = node->sibling) {
    for (int32_t i = 0; i < node->model_count; ++i) {
      if (node->models[i] != nullptr && !AddToModel(node->models[i], mottle, ooze)) return false;
    }
    if (!AddToTree(node->child, mottle, ooze)) return false;
  }
  return true;
}

}  // namespace

bool HasScrollingSkin(int32_t body) { return BodyHasScrollingSkin(body); }

std::vector<std::vector<uint8_t>> ScrollingSkinTextureFiles() {
  return WriteDxt1Files({MottlePicture(), OozePicture()});
}

// A missing figure is a failure here, unlike a null child further down.
bool AddScrollingSkinLayers(Kz3DNode* figure, const std::string& mottle, const std::string& ooze) {
  return figure != nullptr && AddToTree(figure, mottle, ooze);
}

}  // namespace kwal::datagen
