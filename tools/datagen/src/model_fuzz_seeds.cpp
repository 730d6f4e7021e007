#include "model_fuzz_seeds.h"

#include <string>
#include <vector>

#include "data_folder.h"
#include "demo_models.h"
#include "render3d/node_tree.h"
#include "render3d/object_image_writer.h"

namespace kwal::datagen {

bool WriteModelFuzzSeeds(const std::filesystem::path& folder) {
  const DataFolder models(folder / "model_image_fuzz");
  ModelSource small_indices = BoxModel("box8", {-1, -1, -1}, {1, 1, 1}, "t.dds");
  small_indices.meshes[0].groups[0].eight_bit_indices = true;
  const ModelSource sources[] = {
      BoxModel("box", {-1, -1, -1}, {1, 1, 1}, ".\\fs2\\tex.zip/:4,80.dds"),
      FloorModel("floor", 4, 2, "floor.dds"),
      WallModel("wall", 2, 1, 0.2f, "wall.dds"),
      small_indices,
  };
  int index = 0;
  for (const ModelSource& source : sources) {
    const std::vector<uint8_t> image = WriteModelSourceImage(source);
    if (image.empty() || !models.Write("model_" + std::to_string(index++) + ".ldmk", image)) return false;
  }
  const DataFolder objects(folder / "object_image_fuzz");
  Kz3DNode* figure = BuildBoxFigure({"cloth.dds", "face.dds", "skin.dds"});
  const std::vector<uint8_t> image = WriteObjectImage(figure);
  Kz3DNodeRelease(figure);
  return !image.empty() && objects.Write("box_figure.od3k", image);
}

}  // namespace kwal::datagen
