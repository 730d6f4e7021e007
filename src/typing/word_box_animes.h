#pragma once
// The animation kinds of the word boxes: the character just typed (1), the
// miss flash over a spelling line (2), the large miss mark (3), the lock-on
// brackets (4), and the finishing effects of a typed-down box, which work on
// the box's image in a text texture: shattering (5), blinking or fading out
// (6). The multi-word box's timer and trail (7, 8) belong to that box.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "typing/word_box_anime.h"

namespace kwal {

struct KzTexture;

class FontAnimeClass : public WordBoxAnimeClass {
 public:
  // `character`: one or two bytes; (x, y) from the box's top-left corner.
  FontAnimeClass(SingleWordBoxClass* box, int side, const char* character, int x, int y, std::uint32_t rgb);
  bool Start() override { return true; }
  bool Step() override;
  void Draw() override;

  int x_offset = 0;
  std::array<char, 3> character{};
  std::uint32_t colour = 0xffffff;
  std::uint32_t alpha = 0;
};

class MissAnimeClass : public WordBoxAnimeClass {
 public:
  MissAnimeClass(SingleWordBoxClass* box, int side);
  bool Start() override { return true; }
  bool Step() override;
  void Draw() override;

  std::uint8_t alpha = 0;
  std::uint32_t colour = 0;
};

class MissAnime2Class : public WordBoxAnimeClass {
 public:
  explicit MissAnime2Class(const WordBoxRect& area);
  bool Start() override { return true; }
  bool Step() override;
  void Draw() override;
};

class TargetAnimeClass : public WordBoxAnimeClass {
 public:
  TargetAnimeClass(SingleWordBoxClass* box, int side);
  bool Start() override { return true; }
  bool Step() override;
  void Draw() override;

  std::uint32_t colour = 0xffffffff;
  WordBoxRect box_rect;
  float scale = 1.0f;
};

// The finishing effects own their texture and give it back to the pool.
class TextureAnime : public WordBoxAnimeClass {
 public:
  TextureAnime(int kind, KzTexture* image, const WordBoxRect& area, float scale);
  ~TextureAnime() override;
  bool Start() override { return true; }
  void Invalidate() override;
  void Restore() override;

  KzTexture* texture;
  std::int32_t spare = -1;
  float scale;
};

class BrokenAnimeClass : public TextureAnime {
 public:
  struct Fragment {
    int column = 0;
    int row = 0;
    float alpha = 255.0f;
    float alpha_speed = -5.1f;
    float alpha_acceleration = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float x_speed = 0.0f;
    float y_speed = 0.0f;
    float x_acceleration = 0.0f;
    float y_acceleration = 0.0f;
  };

  BrokenAnimeClass(KzTexture* image, const WordBoxRect& area);
  bool Step() override;
  void Draw() override;

  std::vector<Fragment> fragments;
};

class BlinkAnimeClass : public TextureAnime {
 public:
  BlinkAnimeClass(KzTexture* image, const WordBoxRect& area, float scale);
  bool Step() override;
  void Draw() override;
};

class FadeOutAnimeClass : public TextureAnime {
 public:
  FadeOutAnimeClass(KzTexture* image, const WordBoxRect& area, float scale);
  bool Step() override;
  void Draw() override;
};

}  // namespace kwal
