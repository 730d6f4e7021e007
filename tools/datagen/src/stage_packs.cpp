/*
 * Makes the demo data's collision meshes out of flat quads and writes three pack archives into a
 * data folder. Each archive goes through WritePack, which pairs a set of pack tables with a
 * function that supplies an item's bytes; for COLLI.AFS that function is DemoCollisionMesh, which
 * picks the mesh by collision id. The meshes depend only on the constants in the header, so
 * nothing is shared between calls.
 */
#include "stage_packs.h"

#include <tuple>

#include "afs_writer.h"
#include "app/loading/pack_tables.h"
#include "collision_mesh_writer.h"
#include "demo_animations.h"
#include "effect_tracks.h"
#include "pack_writer.h"

namespace kwal::datagen {
namespace {

constexpr int kCorridorSections = 4;

bool WritePack(const DataFolder& data, const char* name, const PackTables& tables,
               const PackItemBytes& items) {
  return data.Write(name, WriteAfsArchive(WritePackFiles(tables, items)));
}

}  // namespace

std::vector<std::uint8_t> DemoStageMesh() {
  std::vector<MeshQuad> floor;
  std::vector<MeshQuad> walls;
  const float w = kCorridorHalfWidth;
  const float h = kCorridorWallHeight;
  for (int section = 0; section < kCorridorSections; ++section) {
    // The step is negative because the corridor runs down -z: (-480 - 40) / 4 = -130, so the
    // sections start at z = 40, -90, -220 and -350.
    const float step = (kCorridorEnd - kCorridorStart) / kCorridorSections;
    const float z0 = kCorridorStart + step * static_cast<float>(section);
    const float z1 = z0 + step;
    floor.push_back(
        MeshQuad{{{{-w, 0, z0}, {w, 0, z0}, {w, 0, z1}, {-w, 0, z1}}}, {0, 1, 0}, kFloorAttribute});
    // The wall normals point into the corridor, +x for the left wall and -x for the right one.
    walls.push_back(
        MeshQuad{{{{-w, 0, z0}, {-w, 0, z1}, {-w, h, z1}, {-w, h, z0}}}, {1, 0, 0}, kWallAttribute});
    walls.push_back(MeshQuad{{{{w, 0, z0}, {w, 0, z1}, {w, h, z1}, {w, h, z0}}}, {-1, 0, 0}, kWallAttribute});
  }
  return WriteCollisionMesh({floor, walls});
}

std::vector<std::uint8_t> DemoHallMesh() {
  const float w = kDemoHallHalfWidth;
  const float h = kDemoHallHeight;
  const float n = kDemoHallNear;
  const float f = kDemoHallFar;
  const std::vector<MeshQuad> roof = {
      MeshQuad{{{{-w, h, n}, {-w, h, f}, {w, h, f}, {w, h, n}}}, {0, -1, 0}, kWallAttribute}};
  return WriteCollisionMesh({roof});
}

std::vector<std::uint8_t> DemoPracticeGroundMesh() {
  // 415 - 45 and 415 + 45 put the steps between x = 370 and x = 460, well clear of the corridor's
  // right wall at x = 60.
  const float x0 = kPracticeGroundX - kPracticeStepHalfWidth;
  const float x1 = kPracticeGroundX + kPracticeStepHalfWidth;
  std::vector<MeshQuad> steps;
  for (const auto [height, near, far] :
       {std::tuple{kPracticeFrontHeight, kPracticeFrontNear, kPracticeFrontFar},
        std::tuple{kPracticeBackHeight, kPracticeBackNear, kPracticeBackFar}}) {
    steps.push_back(MeshQuad{
        {{{x0, height, near}, {x1, height, near}, {x1, height, far}, {x0, height, far}}}, {0, 1, 0}, kFloorAttribute});
  }
  return WriteCollisionMesh({steps});
}

std::vector<std::uint8_t> EmptyCollisionMesh() { return WriteCollisionMesh({}); }

std::vector<std::uint8_t> DemoCollisionMesh(std::int16_t item) {
  switch (item) {
    case kDemoStageMeshId:
      return DemoStageMesh();
    case kDemoHallMeshId:
      return DemoHallMesh();
    case kDemoPracticeGroundMeshId:
      return DemoPracticeGroundMesh();
    default:
      // An id without a demo mesh still gets a mesh file, one with no groups.
      return EmptyCollisionMesh();
  }
}

bool WriteStagePacks(const DataFolder& data) {
  // The first write that fails ends the chain, and the packs after it are not written.
  return WritePack(data, "FS\\COLLI.AFS", ColliPackTables(), &DemoCollisionMesh) &&
         WritePack(data, "FS\\DYN.AFS", DynPackTables(), &DemoAnimationItem) &&
         WritePack(data, "FS\\FCV.AFS", FcvPackTables(), &EffectTrackBlock);
}

}  // namespace kwal::datagen
