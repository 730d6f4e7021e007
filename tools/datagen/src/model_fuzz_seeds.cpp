/*
 * Builds four small models, a box-figure and its actor, turns each into its binary image and
 * stores the images in three folders, one per reader. The first image that comes out empty or
 * cannot be written ends the run, and the files written before it stay.
 */
#include "model_fuzz_seeds.h"

#include <string>
#include <vector>

#include "actor_file_writer.h"
#include "data_folder.h"
#include "box_figure.h"
#include "demo_models.h"
#include "render3d/actor_build.h"
#include "render3d/node_tree.h"
#include "render3d/object_image_writer.h"

namespace kwal::datagen {

bool WriteModelFuzzSeeds(const std::filesystem::path& folder) {
  const DataFolder models(folder / "model_image_fuzz");
  ModelSource small_indices = BoxModel("box8", {-1, -1, -1}, {1, 1, 1}, "t.dds");
  // BuildModel refuses this switch for a group with an index above 255, and the image would then
  // be empty.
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
  // Released before the result is checked, so a failed image does not leak the node tree.
  Kz3DNodeRelease(figure);
  if (image.empty() || !objects.Write("box_figure.od3k", image)) return false;
  const DataFolder actors(folder / "actor_file_fuzz");
  Kz3DActor* actor = BuildBoxFigureActor();
  const std::vector<uint8_t> actor_image = WriteActorImage(actor);
  Kz3DActorFree(actor);
  return !actor_image.empty() && actors.Write("box_figure.kak", actor_image);
}

}  // namespace kwal::datagen
