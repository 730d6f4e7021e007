#pragma once
// The text-texture pool: word boxes draw themselves into render textures of
// their own (for scaling, fading and breaking effects). Creating textures
// during play would stall, so the pool creates them when the word-box
// manager is spawned, hands them out, and takes them back with one frame's
// delay. The same set-up caches the glyphs of the printable ASCII
// characters in the key-string font and loads the banks the box effects use.

#include <cstddef>

namespace kwal {

struct KzTexture;

inline constexpr int kTextTextureWidth = 1024;
inline constexpr int kTextTextureHeight = 128;
inline constexpr int kInitialTextTextures = 30;
// Render-target creation flags of the pool's textures.
inline constexpr unsigned kTextTextureFlags = 0x100;
// The bank of the box effects' models and of their motions.
inline constexpr int kWordBoxEffectModelBank = 118;
inline constexpr int kWordBoxEffectMotionBank = 177;

// `SetUpTextTextures`: glyphs cached, banks loaded, the pool emptied and
// filled with 30 fresh textures (a texture that cannot be created is left
// out).
void SetUpTextTextures();
// `TakeTextTexture`: the first free texture, marked in use; when none is
// free a new one joins the pool in use; null when it cannot be created.
KzTexture* TakeTextTexture();
// `GiveBackTextTexture`: queued to be free from the next step on; null does
// nothing.
void GiveBackTextTexture(KzTexture* texture);
// `StepTextPool`: the textures given back become free.
void StepTextPool();
// `FreeTextTextures`: every texture released, the pool and queue empty.
void FreeTextTextures();
// `ResetTextTextures`: FreeTextTextures, the glyphs given back to the font
// and the motion bank released.
void ResetTextTextures();
// `DestroyTextPool`: at program exit.
void DestroyTextPool();
// `GetTextReleaseCount`: textures given back this frame.
std::size_t GetTextReleaseCount();
// Textures in the pool, free or in use.
std::size_t GetTextPoolSize();

// The sheet holder: the word-box and game sheets held for the manager's
// lifetime (`InitSheetHolder`, `FreeSheetHolder`, which also resets the
// pool), and the value the box drawing reads (`GetWordBoxSheetValue`).
void InitSheetHolder();
void FreeSheetHolder();
int GetWordBoxSheetValue();

}  // namespace kwal
