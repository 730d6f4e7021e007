/*
 * Writes small generated stage data files, in one subfolder per fuzz target, using the same
 * builders as the demo data and stopping at the first failed write.
 */
#include "stage_data_fuzz_seeds.h"

#include <string>
#include <vector>

#include "app/loading/pack_tables.h"
#include "data_folder.h"
#include "demo_camera_paths.h"
#include "pack_writer.h"
#include "stage_packs.h"

namespace kwal::datagen {

bool WriteStageDataFuzzSeeds(const std::filesystem::path& folder) {
  const DataFolder paths(folder / "camera_path_bank_fuzz");
  // File names count from 1 and the vector from 0, so bank27.bin is banks[26].
  const std::vector<std::vector<std::uint8_t>> banks = BuildCameraPathFiles();
  // The demo bank with its curves, and a bank of still paths.
  if (!paths.Write("bank1.bin", banks[0]) || !paths.Write("bank27.bin", banks[26])) return false;

  const DataFolder meshes(folder / "collision_mesh_fuzz");
  if (!meshes.Write("corridor.bin", DemoStageMesh()) || !meshes.Write("empty.bin", EmptyCollisionMesh())) {
    return false;
  }

  const DataFolder packs(folder / "pack_bank_fuzz");
  // Only the demo stage's item gets a real mesh; pack names use the vector index unshifted.
  const std::vector<std::vector<std::uint8_t>> colli = WritePackFiles(
      ColliPackTables(),
      [](std::int16_t item) { return item == kDemoStageMeshId ? DemoStageMesh() : EmptyCollisionMesh(); });
  return packs.Write("colli0.bin", colli[0]) && packs.Write("colli2.bin", colli[2]);
}

}  // namespace kwal::datagen
