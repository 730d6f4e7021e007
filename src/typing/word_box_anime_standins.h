#pragma once
// STAND-IN for the animation kinds of the word boxes (the key and miss
// flashes, the large miss mark, the lock-on brackets, the finishing effects),
// which do not exist yet: each makes an animation of the right kind and side
// that lasts as long as the real one and draws nothing.

#include <memory>

#include "typing/word_box_anime.h"

namespace kwal {

struct KzTexture;

std::unique_ptr<WordBoxAnimeClass> MakeKeyFlashAnime(SingleWordBoxClass* box, int side);
std::unique_ptr<WordBoxAnimeClass> MakeMissFlashAnime(SingleWordBoxClass* box, int side);
std::unique_ptr<WordBoxAnimeClass> MakeMissMarkAnime(const WordBoxRect& rect);
std::unique_ptr<WordBoxAnimeClass> MakeTargetAnime(SingleWordBoxClass* box, int side);
// The finishing effects take the box's image.
std::unique_ptr<WordBoxAnimeClass> MakeBrokenAnime(KzTexture* texture, const WordBoxRect& rect);
std::unique_ptr<WordBoxAnimeClass> MakeBlinkAnime(KzTexture* texture, const WordBoxRect& rect, float scale);
std::unique_ptr<WordBoxAnimeClass> MakeFadeOutAnime(KzTexture* texture, const WordBoxRect& rect, float scale);

}  // namespace kwal
