/*
 * Keeps render textures for reuse, each marked free or in use. Taking one marks it; giving it back
 * only queues it, and StepTextPool frees the queued ones, so a texture isn't handed out again
 * while this frame may still draw from it. The sheet holder brackets the pool's life: its release
 * also empties the pool.
 */
#include "typing/text_texture_pool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/load_queue.h"
#include "engine/load_requests.h"
#include "render2d/font_module.h"
#include "render2d/game_sheet.h"
#include "render2d/wordbox_sheet.h"
#include "render3d/texture.h"
#include "render3d/texture_device.h"

namespace kwal {
namespace {

constexpr int kKeyFont = 1;

struct PooledTexture {
  KzTexture* texture = nullptr;
  bool in_use = false;
};

// In creation order, which is the order free textures are handed out in.
std::vector<PooledTexture>& Pool() {
  static std::vector<PooledTexture> pool;
  return pool;
}

std::vector<KzTexture*>& ReleaseQueue() {
  static std::vector<KzTexture*> queue;
  return queue;
}

// The 94 printable ASCII characters, ! to ~: every key string is made of them.
const std::string& GlyphString() {
  static const std::string glyphs = [] {
    std::string text;
    for (char c = '!'; c <= '~'; ++c) text += c;
    return text;
  }();
  return glyphs;
}

KzTexture* CreateTextTexture() {
  return KzCreateTexture(kTextTextureWidth, kTextTextureHeight, kTextTextureFlags);
}

int g_sheet_value = 0;

}  // namespace

void SetUpTextTextures() {
  FontCacheString(kKeyFont, GlyphString().c_str(), true);
  RequestMdlBankLoad(kWordBoxEffectModelBank);
  RequestMotBankLoad(kWordBoxEffectMotionBank);
  DrainLoadQueue();
  // Emptying first means a repeated set-up starts again from the initial count instead of adding
  // to it.
  FreeTextTextures();
  for (int i = 0; i < kInitialTextTextures; ++i) {
    if (KzTexture* texture = CreateTextTexture()) Pool().push_back({texture, false});
  }
}

KzTexture* TakeTextTexture() {
  for (PooledTexture& entry : Pool()) {
    if (!entry.in_use) {
      entry.in_use = true;
      return entry.texture;
    }
  }
  // The pool grows when all are taken, and the extra texture stays in it until FreeTextTextures.
  KzTexture* texture = CreateTextTexture();
  if (texture != nullptr) Pool().push_back({texture, true});
  return texture;
}

void GiveBackTextTexture(KzTexture* texture) {
  if (texture != nullptr) ReleaseQueue().push_back(texture);
}

// A texture queued twice is merely marked free twice, and one the pool doesn't know is ignored.
void StepTextPool() {
  for (KzTexture* texture : ReleaseQueue()) {
    const auto it = std::find_if(Pool().begin(), Pool().end(),
                                 [texture](const PooledTexture& entry) { return entry.texture == texture; });
    if (it != Pool().end()) it->in_use = false;
  }
  ReleaseQueue().clear();
}

// Releases textures in use as well, so nobody may go on using a pointer taken earlier.
void FreeTextTextures() {
  ReleaseQueue().clear();
  for (const PooledTexture& entry : Pool()) KzTextureRelease(entry.texture);
  Pool().clear();
}

void ResetTextTextures() {
  FreeTextTextures();
  FontReleaseString(kKeyFont, GlyphString().c_str());
  RequestMotBankRelease(kWordBoxEffectMotionBank);
  DrainLoadQueue();
}

void DestroyTextPool() {
  // Clearing a vector keeps its storage, hence the shrink requests that follow.
  FreeTextTextures();
  Pool().shrink_to_fit();
  ReleaseQueue().shrink_to_fit();
}

std::size_t GetTextReleaseCount() { return ReleaseQueue().size(); }

std::size_t GetTextPoolSize() { return Pool().size(); }

void InitSheetHolder() {
  AcquireWordboxSheet();
  AcquireGameSheet();
  g_sheet_value = 0;
}

void FreeSheetHolder() {
  // The textures go before the sheets, the reverse of setting up.
  ResetTextTextures();
  DropGameSheet();
  ReleaseWordboxSheet();
}

int GetWordBoxSheetValue() { return g_sheet_value; }

}  // namespace kwal
