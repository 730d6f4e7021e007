#pragma once
// The animation kinds of the word boxes: the character just typed (1), the
// miss flash over a spelling line (2), the large miss mark (3), the lock-on
// brackets (4), the finishing effects of a typed-down box, which work on the
// box's image in a text texture: shattering (5), blinking or fading out (6),
// and the multi-word box's time bar (7) and pulsing trail of frames (8).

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

// The multi-word box's time bar: it shrinks from the box's right end over
// the time limit, from yellow-green to red, ticking every ten frames.
class MWTimerAnimeClass : public WordBoxAnimeClass {
 public:
  MWTimerAnimeClass(SingleWordBoxClass* box, int side, int limit_frames);
  bool Start() override { return true; }
  bool Step() override;
  void Draw() override;

  std::int32_t limit;
};

// The multi-word box's trail: a ring of the last ten frames of the box,
// each swelling with a pulse and coloured from the box's colour history.
class MWBlurAnimeClass : public WordBoxAnimeClass {
 public:
  struct Trace {
    std::uint8_t index = 0;  // into the box's colour history, oldest first
    WordBoxRect rect;
    std::uint32_t colour = 0;
  };
  static constexpr int kTraces = 10;

  MWBlurAnimeClass(SingleWordBoxClass* box, int side);
  ~MWBlurAnimeClass() override;
  MWBlurAnimeClass(const MWBlurAnimeClass&) = delete;
  MWBlurAnimeClass& operator=(const MWBlurAnimeClass&) = delete;
  bool Start() override { return true; }
  bool Step() override;
  void Draw() override;

  std::int32_t ring_index = -1;
  std::array<Trace, kTraces> ring{};
};

// The sound keys of the time bar: its tick and its end (keys of their own:
// 0x0D0EA9 is an enemy's death).
inline constexpr std::int32_t kTimeBarTickSound = 0x00470EA9;
inline constexpr std::int32_t kTimeBarEndSound = 0x00480EA9;

}  // namespace kwal
