// The glyph side of text on a busy screen: 200 distinct Japanese strings
// (names, words, messages) on font 0, each cached, drawn and released. Shown
// apart: drawing strings already cached (every frame), caching and releasing
// with the glyphs shared between strings (no rendering), and caching new
// strings whose glyphs must all be rasterised and uploaded.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx/recording_device.h"
#include "render2d/font_mgr_class.h"
#include "render2d/font_recording_backend.h"

namespace kwal {
namespace {

constexpr int kStrings = 200;

// CP932 characters: hiragana, katakana and the first two kanji rows.
std::vector<std::string> CharacterPool() {
  std::vector<std::string> pool;
  auto add_row = [&pool](int lead, int first, int last) {
    for (int trail = first; trail <= last; ++trail) {
      if (trail != 0x7F) pool.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  };
  add_row(0x82, 0x9F, 0xF1);
  add_row(0x83, 0x40, 0x96);
  add_row(0x88, 0x9F, 0xFC);
  add_row(0x89, 0x40, 0x9E);
  return pool;
}

// 200 distinct strings of 4 to 9 full-width characters and a half-width number.
std::vector<std::string> DistinctStrings(uint32_t seed) {
  const std::vector<std::string> pool = CharacterPool();
  std::vector<std::string> strings;
  for (int i = 0; i < kStrings; ++i) {
    std::string text;
    const int length = 4 + i % 6;
    for (int c = 0; c < length; ++c) {
      seed = seed * 1103515245u + 12345u;
      text += pool[(seed >> 16) % pool.size()];
    }
    // A half-width tail keeps every string distinct.
    text += '#';
    text += std::to_string(i);
    strings.push_back(text);
  }
  return strings;
}

struct Screen {
  Screen() {
    platform::D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 640;
    parameters.BackBufferHeight = 480;
    parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
    device = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
    backend = std::make_unique<RecordingFontBackend>(device);
    font = std::make_unique<FontMgrClass>(backend.get());
    (void)font->Create(device, 32, 32, "IPAGothic", 0);
  }
  ~Screen() {
    font.reset();
    backend.reset();
    device->Release();
  }

  void DrawAll(const std::vector<std::string>& strings) {
    int y = 0;
    for (const std::string& text : strings) {
      font->DrawStringSized(8, y, 0.0001f, 16, 16, text.c_str(), 0xFFFFFFFF);
      y = (y + 2) % 480;
    }
  }

  platform::RecordingDevice* device;
  std::unique_ptr<RecordingFontBackend> backend;
  std::unique_ptr<FontMgrClass> font;
};

void BM_DrawCachedStrings(benchmark::State& state) {
  Screen screen;
  const std::vector<std::string> strings = DistinctStrings(1);
  for (const std::string& text : strings) screen.font->CacheString(text.c_str(), false);
  (void)screen.font->UpdateTexture();
  for (auto _ : state) {
    screen.backend->ClearSprites();
    screen.DrawAll(strings);
    benchmark::DoNotOptimize(screen.backend->sprites().data());
  }
  state.counters["glyphs"] = static_cast<double>(screen.font->glyphs().size());
}
BENCHMARK(BM_DrawCachedStrings)->Unit(benchmark::kMicrosecond);

void BM_CacheDrawReleaseSharedGlyphs(benchmark::State& state) {
  Screen screen;
  const std::vector<std::string> strings = DistinctStrings(2);
  // Another screen keeps the glyphs alive, so only the cache's bookkeeping runs.
  for (const std::string& text : strings) screen.font->CacheString(text.c_str(), false);
  for (auto _ : state) {
    screen.backend->ClearSprites();
    for (const std::string& text : strings) screen.font->CacheString(text.c_str(), false);
    screen.DrawAll(strings);
    for (const std::string& text : strings) screen.font->ReleaseString(text.c_str());
  }
}
BENCHMARK(BM_CacheDrawReleaseSharedGlyphs)->Unit(benchmark::kMicrosecond);

void BM_CacheRenderDrawRelease(benchmark::State& state) {
  Screen screen;
  const std::vector<std::string> strings = DistinctStrings(3);
  const bool render_now = state.range(0) != 0;
  for (const std::string& text : strings) screen.font->CacheString(text.c_str(), false);
  state.counters["glyphs"] = static_cast<double>(screen.font->glyphs().size());
  for (const std::string& text : strings) screen.font->ReleaseString(text.c_str());
  for (auto _ : state) {
    screen.backend->ClearSprites();
    screen.device->ClearCalls();
    for (const std::string& text : strings) screen.font->CacheString(text.c_str(), render_now);
    if (!render_now) (void)screen.font->UpdateTexture();
    screen.DrawAll(strings);
    for (const std::string& text : strings) screen.font->ReleaseString(text.c_str());
  }
}
BENCHMARK(BM_CacheRenderDrawRelease)->Arg(0)->Arg(1)->ArgName("render_now")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kwal
