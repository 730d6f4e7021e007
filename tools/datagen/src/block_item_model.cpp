/*
 * Turns a list of coloured boxes into one model, in list order, with the same faint highlight on
 * every mesh.
 */
#include "block_item_model.h"

#include "demo_models.h"

namespace kwal::datagen {

ModelSource BlockItemModel(const std::string& name, std::initializer_list<Block> blocks) {
  ModelSource model;
  model.name = name;
  int part = 0;
  for (const Block& block : blocks) {
    MeshSource mesh;
    // Numbering starts at 0, so two blocks under the name pot become pot_0 and pot_1.
    mesh.name = model.name + "_" + std::to_string(part++);
    mesh.material.Diffuse = {block.colour.red, block.colour.green, block.colour.blue, 1.0f};
    mesh.material.Ambient = mesh.material.Diffuse;
    mesh.material.Specular = {0.3f, 0.3f, 0.3f, 1.0f};
    mesh.material.Power = 12;
    mesh.groups.push_back(BoxGroup(block.low, block.high));
    model.meshes.push_back(mesh);
  }
  return model;
}

}  // namespace kwal::datagen
