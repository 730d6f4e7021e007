// The model runtime's per-load and per-frame costs.
//  - BM_ReadBoxFigureImage: the demo box-figure's object image (11 nodes, one
//    box model each) read into a node tree and released again, models in
//    memory buffers.
//  - BM_AnimateSkinnedEnvelope: one frame of an animated model: both actor
//    passes, CPU skinning of an envelope of 2,000 vertices weighted over two
//    bones, and the instance copying the skinned vertices into the drawn tree.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "box_figure.h"
#include "model_source.h"
#include "engine/matrix_stack.h"
#include "render3d/actor_build.h"
#include "render3d/actor_instance.h"
#include "render3d/actor_passes.h"
#include "render3d/actor_skin.h"
#include "render3d/model_alloc.h"
#include "render3d/model_lifetime.h"
#include "render3d/object_image_reader.h"
#include "render3d/object_image_writer.h"

namespace {

using namespace kwal;

// Sizes the envelope, the drawn mesh and the item count alike. Mesh indices are cast to uint16_t,
// so it must not exceed 65,536.
constexpr int kSkinVertices = 2000;

// The image is written once, before timing, and the source figure is released since only the bytes
// are needed. Each pass releases the tree it read, so the figure covers reading plus release and
// memory does not pile up.
void BM_ReadBoxFigureImage(benchmark::State& state) {
  Kz3DNode* figure = datagen::BuildBoxFigure({"cloth", "face", "skin"});
  const std::vector<uint8_t> image = WriteObjectImage(figure);
  Kz3DNodeRelease(figure);
  for (auto _ : state) {
    Kz3DNode* tree = LoadObjectImage(image);
    benchmark::DoNotOptimize(tree);
    Kz3DNodeRelease(tree);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(image.size()));
}
BENCHMARK(BM_ReadBoxFigureImage)->Unit(benchmark::kMicrosecond);

void BM_AnimateSkinnedEnvelope(benchmark::State& state) {
  KzInitMatrixStacks();
  Kz3DActor* actor = NewHeapActor(2, 1, 1);
  // bone1 hangs under bone0, while skin is a sibling of bone0 and so does not inherit the bones'
  // movement through the tree.
  Kz3DActorNode* root = AddActorNode(actor, nullptr, "root");
  Kz3DActorNode* bone0 = AddActorNode(actor, root, "bone0");
  Kz3DActorNode* bone1 = AddActorNode(actor, bone0, "bone1");
  Kz3DActorNode* skin = AddActorNode(actor, root, "skin");
  MakeActorBone(actor, bone0, 0);
  MakeActorBone(actor, bone1, 1);
  bone0->flags |= kActorBuildMatrix;
  bone1->flags |= kActorBuildMatrix | kActorTranslated | kActorRotated;
  bone1->translation = {0, 1, 0};
  Kz3DEnvelope* envelope =
      AddActorEnvelope(MakeActorDeformer(actor, skin, 0, {0, 1}), "skin_mesh", kSkinVertices);
  // Half the weight goes to each bone; the two add up to 1.
  SetActorWeightList(actor, 0, {{0, 0.5f}, {1, 0.5f}});

  datagen::GroupSource group;
  // Lays the vertices out as a flat grid of 50 columns and 40 rows. The integer division picks the
  // row: vertex 1999 is column 49, row 39, at (0.98, 1.95, 0).
  for (int i = 0; i < kSkinVertices; ++i) {
    VertexFields vertex;
    vertex.position = {static_cast<float>(i % 50) * 0.02f, static_cast<float>(i / 50) * 0.05f, 0};
    vertex.normal = {0, 0, 1};
    group.vertices.push_back(vertex);
    // Envelope vertex i and mesh vertex i describe the same point, so both must be filled in the
    // same order. Source and current values start equal.
    Kz3DSkinVertex& skin_vertex = envelope->vertices[i];
    skin_vertex.source_position = skin_vertex.position = vertex.position;
    skin_vertex.source_normal = skin_vertex.normal = vertex.normal;
  }
  // Separate triangles without shared vertices. The bound stops at i = 1995, giving 666 triangles;
  // vertices 1998 and 1999 are skinned but belong to no triangle.
  for (int i = 0; i + 2 < kSkinVertices; i += 3) {
    for (int k = 0; k < 3; ++k) group.indices.push_back(static_cast<uint16_t>(i + k));
  }
  datagen::ModelSource source;
  source.name = "skin_mesh";
  datagen::MeshSource mesh;
  mesh.groups.push_back(group);
  source.meshes.push_back(mesh);
  Kz3DNode* tree = Kz3DNodeNew();
  // The node and model names repeat those of the actor node and its envelope; change them
  // together.
  tree->name = KzModelCopyText("skin");
  tree->models[0] = datagen::BuildModel(source);
  tree->model_count = 1;
  Kz3DInstance* instance = BuildInstance(actor, tree);

  float angle = 0;
  for (auto _ : state) {
    // The angle grows each pass and the moved flag is set again, so each frame has a new pose to
    // work out.
    angle += 0.01f;
    bone1->rotation = {0, 0, angle};
    bone1->flags |= kActorMoved;
    Kz3DActorUpdateWorld(actor);
    Kz3DActorUpdateLocal(actor);
    // Skinning follows both passes because it depends on the bones' matrices, and the instance
    // comes last because it copies the skinned vertices.
    Kz3DActorSkin(actor);
    Kz3DInstanceApply(instance);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSkinVertices);
  // The instance was built from the actor and the tree, so it goes before either of them.
  Kz3DInstanceDelete(instance);
  Kz3DNodeRelease(tree);
  Kz3DActorFree(actor);
}
BENCHMARK(BM_AnimateSkinnedEnvelope)->Unit(benchmark::kMicrosecond);

}  // namespace
