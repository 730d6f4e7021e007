// Draw submission cost of the OpenGL device: 10,000 textured pre-transformed
// quads (the 2D path's vertex format) in one frame, drawn one by one with
// state changes between them, or batched through the shared quad index
// pattern. Headless (EGL); each iteration is one frame finished on the GPU.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/gl_system.h"

namespace {

using namespace kwal::platform;

constexpr int kQuads = 10000;
constexpr uint32_t kWidth = 640;
constexpr uint32_t kHeight = 480;

struct SpriteVertex {  // FVF 0x1C4
  float x, y, z, rhw;
  D3DCOLOR diffuse;
  D3DCOLOR specular;
  float u, v;
};
constexpr uint32_t kSpriteFvf = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX1;

struct Scene {
  HeadlessDevice headless;
  std::vector<GfxTexture*> textures;
  std::vector<SpriteVertex> vertices;  // four per quad, in strip order
  std::vector<uint16_t> quad_indices;  // 4i, 4i+1, 4i+3, 4i+3, 4i+1, 4i+2 for 4096 quads

  bool Create() {
    std::string error;
    if (Failed(CreateHeadlessDevice(kWidth, kHeight, &headless, &error))) return false;
    for (int t = 0; t < 4; ++t) {
      GfxTexture* texture = nullptr;
      if (Failed(headless.device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture))) {
        return false;
      }
      D3DLOCKED_RECT locked{};
      texture->LockRect(0, &locked, nullptr, 0);
      for (int i = 0; i < 32 * 32; ++i) static_cast<uint32_t*>(locked.pBits)[i] = 0xFF203040u * (t + 1) + i;
      texture->UnlockRect(0);
      textures.push_back(texture);
    }
    for (int q = 0; q < kQuads; ++q) {
      const float x = static_cast<float>((q * 13) % (kWidth - 8));
      const float y = static_cast<float>((q * 7) % (kHeight - 8));
      const D3DCOLOR color = 0xC0FFFFFF;
      const float s = getenv("QS") ? atof(getenv("QS")) : 8;
      vertices.push_back({x, y, 0.5f, 1, color, 0xFF000000, 0, 0});
      vertices.push_back({x, y + s, 0.5f, 1, color, 0xFF000000, 0, 1});
      vertices.push_back({x + s, y, 0.5f, 1, color, 0xFF000000, 1, 0});
      vertices.push_back({x + s, y + s, 0.5f, 1, color, 0xFF000000, 1, 1});
    }
    for (uint16_t i = 0; i < 4096; ++i) {
      for (uint16_t offset : {0, 1, 3, 3, 1, 2})
        quad_indices.push_back(static_cast<uint16_t>(4 * i + offset));
    }
    return true;
  }
  ~Scene() {
    for (GfxTexture* texture : textures) texture->Release();
  }

  void BeginFrame() {
    GfxDevice* d = headless.device;
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    d->BeginScene();
    d->SetRenderState(D3DRS_LIGHTING, 0);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    d->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetVertexShader(kSpriteFvf);
  }
  void EndFrame() {
    headless.device->EndScene();
    glFinish();
  }
};

// Each quad as the 2D code draws a sprite: its texture, its blend mode (the
// additive flag alternates) and its alpha test, then one strip from memory.
void DrawStateChangeHeavy(Scene& scene) {
  GfxDevice* d = scene.headless.device;
  scene.BeginFrame();
  for (int q = 0; q < kQuads; ++q) {
    d->SetTexture(0, scene.textures[q % 4]);
    d->SetRenderState(D3DRS_DESTBLEND, (q & 1) != 0 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, (q & 2) != 0 ? 1 : 0);
    d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, &scene.vertices[4 * static_cast<size_t>(q)],
                       sizeof(SpriteVertex));
  }
  scene.EndFrame();
}

void BM_StateChangeHeavy(benchmark::State& state) {
  Scene scene;
  if (!scene.Create()) {
    state.SkipWithError("no headless OpenGL device");
    return;
  }
  GfxDevice* d = scene.headless.device;
  // The first frame compiles the shader variants; the figure is the frames after.
  DrawStateChangeHeavy(scene);
  for (auto _ : state) DrawStateChangeHeavy(scene);
  if (false) {
    scene.BeginFrame();
    for (int q = 0; q < kQuads; ++q) {
      d->SetTexture(0, scene.textures[q % 4]);
      d->SetRenderState(D3DRS_DESTBLEND, (q & 1) != 0 ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
      d->SetRenderState(D3DRS_ALPHATESTENABLE, (q & 2) != 0 ? 1 : 0);
      d->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, &scene.vertices[4 * static_cast<size_t>(q)],
                         sizeof(SpriteVertex));
    }
    scene.EndFrame();
  }
  d->SetTexture(0, nullptr);
  state.counters["quads/s"] =
      benchmark::Counter(static_cast<double>(kQuads), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_StateChangeHeavy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same quads with one texture and one state, in runs of 4096 through the
// shared quad index pattern.
void DrawBatched(Scene& scene) {
  GfxDevice* d = scene.headless.device;
  scene.BeginFrame();
  d->SetTexture(0, scene.textures[0]);
  d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  for (int first = 0; first < kQuads; first += 4096) {
    const int count = std::min(4096, kQuads - first);
    d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(count) * 4,
                              static_cast<uint32_t>(count) * 2, scene.quad_indices.data(), D3DFMT_INDEX16,
                              &scene.vertices[4 * static_cast<size_t>(first)], sizeof(SpriteVertex));
  }
  scene.EndFrame();
}

void BM_Batched(benchmark::State& state) {
  Scene scene;
  if (!scene.Create()) {
    state.SkipWithError("no headless OpenGL device");
    return;
  }
  GfxDevice* d = scene.headless.device;
  DrawBatched(scene);
  for (auto _ : state) DrawBatched(scene);
  if (false) {
    scene.BeginFrame();
    d->SetTexture(0, scene.textures[0]);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (int first = 0; first < kQuads; first += 4096) {
      const int count = std::min(4096, kQuads - first);
      d->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<uint32_t>(count) * 4,
                                static_cast<uint32_t>(count) * 2, scene.quad_indices.data(), D3DFMT_INDEX16,
                                &scene.vertices[4 * static_cast<size_t>(first)], sizeof(SpriteVertex));
    }
    scene.EndFrame();
  }
  d->SetTexture(0, nullptr);
  state.counters["quads/s"] =
      benchmark::Counter(static_cast<double>(kQuads), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Batched)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
