// The draw list with a full pass of 10,000 entries: queued, radix-sorted and
// flushed.
//  - BM_DrawListSprites: sprite blocks over a recording device with a drawer
//    that does nothing, so the figure is the list's own cost (queue copies,
//    three relinking passes, the walk).
//  - BM_DrawListTranslucentMeshes: translucent meshes of 100 models queued by
//    KzDrawObject and drawn at the flush on the headless OpenGL device (one
//    triangle each, from memory); each iteration is one frame finished on the
//    GPU, so it includes the device's draw submission.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "platform/gfx/gl_system.h"
#include "platform/gfx/recording_device.h"
#include "render3d/draw_list.h"
#include "render3d/draw_list_model.h"
#include "render3d/render_core.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"

namespace {

using namespace kwal;
using namespace kwal::platform;

constexpr int kEntries = kDrawListEntries;

// Pseudo-random depths spread over the view, some behind the camera.
float DepthOf(int i) { return static_cast<float>((i * 7919) % 4001) * 0.05f - 10.0f; }

int IgnoreSprite(const SpriteBlock*) { return 0; }

void BM_DrawListSprites(benchmark::State& state) {
  D3DPRESENT_PARAMETERS parameters = MakeWindowedPresentParameters(640, 480, D3DFMT_X8R8G8B8, D3DFMT_D24S8);
  RecordingDevice* device = RecordingDevice::Create(parameters, D3DCAPS8{});
  KzGraphicsInit(RenderApplication{});
  KzSetDevice(device);
  SetQueuedBlockDrawers(IgnoreSprite, nullptr);
  SpriteBlock block;
  for (auto _ : state) {
    for (int i = 0; i < kEntries; ++i) {
      block.depth = DepthOf(i);
      QueueSpriteBlock(block);
    }
    KzFlushDrawListAll();
    device->ClearCalls();
  }
  SetQueuedBlockDrawers(nullptr, nullptr);
  KzSetDevice(nullptr);
  device->Release();
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kEntries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DrawListSprites)->Unit(benchmark::kMicrosecond);

struct Vertex {  // 0x112
  float x, y, z, nx, ny, nz, u, v;
};

void BM_DrawListTranslucentMeshes(benchmark::State& state) {
  constexpr int kModels = 100;
  constexpr int kMeshesPerModel = kEntries / kModels;
  HeadlessDevice headless;
  std::string error;
  if (Failed(CreateHeadlessDevice(640, 480, &headless, &error))) {
    state.SkipWithError("no headless OpenGL device");
    return;
  }
  RenderApplication application;
  application.back_buffer_size = [](uint32_t* width, uint32_t* height) {
    *width = 640;
    *height = 480;
  };
  KzGraphicsInit(application);
  KzSetDevice(headless.device);
  KzSetMaxSimultaneousTextures(4);

  const Vertex vertices[3] = {
      {0, 0, 0, 0, 0, 1, 0, 0}, {0.2f, 0, 0, 0, 0, 1, 1, 0}, {0, 0.2f, 0, 0, 0, 1, 0, 1}};
  uint16_t indices[3] = {0, 1, 2};
  Kz3DGroup group;
  group.flags = 2;  // triangle list, vertex code 0, no culling
  group.vertex_count = 3;
  group.vertex_class = 0;
  group.class_vertices = reinterpret_cast<uint8_t*>(const_cast<Vertex*>(vertices));
  group.indices = indices;
  group.stride = sizeof(Vertex);
  group.triangle_count = 1;
  group.class_vertex_count = 3;
  std::vector<Kz3DMesh> meshes(static_cast<size_t>(kEntries));
  for (int i = 0; i < kEntries; ++i) {
    Kz3DMesh& mesh = meshes[static_cast<size_t>(i)];
    mesh.flags = kMeshTranslucent | (2u << kMeshSourceBlendShift) | (3u << kMeshDestBlendShift);
    mesh.centre = {static_cast<float>(i % 40) * 0.3f - 6.0f, static_cast<float>(i % 23) * 0.2f - 2.0f,
                   -DepthOf(i) * 0.5f};
    mesh.radius = 0.2f;
    mesh.material.Diffuse = {1, 0.5f, 0.25f, 0.5f};
    mesh.material_keys[0] = static_cast<uint32_t>(i % 3);  // a new material now and then
    mesh.group_count = 1;
    mesh.groups = &group;
  }
  std::vector<Kz3DModel> models(kModels);
  for (int m = 0; m < kModels; ++m) {
    models[static_cast<size_t>(m)].mesh_count = kMeshesPerModel;
    models[static_cast<size_t>(m)].meshes = &meshes[static_cast<size_t>(m * kMeshesPerModel)];
  }
  const Matrix4 projection = {{{1.3f, 0, 0, 0}, {0, 1.7f, 0, 0}, {0, 0, -1.01f, -1}, {0, 0, -1.01f, 0}}};
  const Matrix4 view = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -12, 1}}};

  auto frame = [&] {
    KzBeginScene();
    KzSetViewportRel(0, 0, 1, 1);
    KzClear(0xFF000000);
    KzSetProjection(projection);
    KzSetView(view);
    for (Kz3DModel& model : models) {
      KzSetWorldMatrix(kwal::kIdentityMatrix);
      KzDrawObject(&model);
    }
    KzEndScene();
    glFinish();
  };
  frame();  // compiles the shader variants
  for (auto _ : state) frame();
  KzSetDevice(nullptr);
  state.counters["entries/s"] =
      benchmark::Counter(static_cast<double>(kEntries), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DrawListTranslucentMeshes)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
