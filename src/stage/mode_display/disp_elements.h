#pragma once
// The game modes' short on-screen messages: the ready and go banners at a
// mode's start, timed captions, a white flash, a final message and a red
// "MISS". Each is a `_Disp` element that the mode controller owns as a
// member, steps and draws every frame while it needs it, and asks whether
// it is done. Every element holds a game-sheet reference while it lives.

#include <cstdint>

namespace kwal {

// The mode controllers raise it when play starts; the ready banner runs
// only while it is set.
std::uint8_t& ModeStartedFlag();

class _Disp {
 public:
  virtual void Ctrl() = 0;
  virtual void Disp() = 0;
  virtual bool IsEnd() { return false; }

 protected:
  ~_Disp() = default;
};

// A cue: a start frame for the sound, then rows of text and duration, ended
// by a row without text.
struct DispCueRow {
  const char* text;
  std::int32_t frames;
};

class Ready final : public _Disp {
 public:
  Ready();
  ~Ready();
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override;

  std::int32_t frames = 0;
  std::int32_t cue = 0;
};

class Go final : public _Disp {
 public:
  Go();
  ~Go();
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override;
  // The banner's alpha this frame (0 to 255).
  std::uint32_t Alpha() const;

  std::int32_t frames = 0;
  std::int32_t cue = 0;
};

class GameMessage final : public _Disp {
 public:
  GameMessage();
  ~GameMessage();
  // Caption 0 to 9 of the survival banners; the countdown is not re-armed.
  void Show(std::int32_t caption_number, float at_x, float at_y, float at_scale);
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override { return frames_left == 0; }

  std::int32_t frames_left = 180;
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
  std::uint32_t colour = 0xffffffffu;
  std::int32_t caption = 0;
};

class GameEffect final : public _Disp {
 public:
  GameEffect();
  ~GameEffect();
  // A 15-frame white flash with the flash sprite at (x, y).
  void Start(float at_x, float at_y, float at_scale);
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override { return frames_left == 0; }

  std::int32_t frames_left = 0;
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
  std::uint32_t colour = 0;
  std::int32_t spare = 0;
};

class GameDispNormalTexture final : public _Disp {
 public:
  GameDispNormalTexture();
  ~GameDispNormalTexture();
  // Picture 0 or 1 of the final messages (others draw nothing) for `frames`;
  // picture 0 plays the reload sound.
  void Show(std::int32_t picture_number, float at_x, float at_y, float at_z, std::int32_t frames, float spare_value);
  void Ctrl() override {}
  void Disp() override;
  bool IsEnd() override { return frames_left == 0; }

  std::int32_t frames_left = 0;
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float spare_scale = 1.0f;
  std::int32_t spare = -1;
  std::int32_t picture = 0;
};

// Its owner writes the frames and the position.
class GameDispMiss final : public _Disp {
 public:
  GameDispMiss();
  ~GameDispMiss();
  void Ctrl() override {}
  void Disp() override;
  bool IsEnd() override { return frames_left == 0; }

  std::int32_t frames_left = 0;
  float x = 0.0f;
  float y = 0.0f;
  float scale = 1.0f;
  std::uint32_t colour = 0xffff0000u;
  // Whether the last Disp showed the text (it blinks off on every third frame).
  bool shown = false;
};

// The "MISS" text of `GameDispMiss`, in Shift-JIS.
extern const char kMissText[];

}  // namespace kwal
