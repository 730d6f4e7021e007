#pragma once
// The in-play displays only the drills use: the end banner (success,
// failure, time over, test over), the "three, two, one, fire" countdown that
// waits for its target, and the one-blow drill's verdict (nice, miss, slow).
// Each holds one game-sheet reference while it lives.

#include <cstdint>

#include "app/sound/sound_effects.h"
#include "stage/mode_display/disp_elements.h"

namespace kwal {

// Drops one reference on the game sheet: what every mode display's
// destructor ends with.
void ModeDropGameSheet();

inline constexpr int kDrillBannerSuccess = 0;
inline constexpr int kDrillBannerFailure = 1;
inline constexpr int kDrillBannerTimeOver = 2;
inline constexpr int kDrillBannerTestOver = 3;

// Runs while item flag 130 (the drill is finished) is 1.
class DrillEnd final : public _Disp {
 public:
  explicit DrillEnd(int banner_kind);
  ~DrillEnd();
  DrillEnd(const DrillEnd&) = delete;
  DrillEnd& operator=(const DrillEnd&) = delete;
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override;
  // The game-sheet row of the kind's picture.
  static int PictureRow(int banner_kind);

  std::int32_t kind = 0;
  std::int32_t frames = 0;
  std::int32_t row = 0;
};

// Runs while item flag 128 (the drill may start) is 1 and a target is alive;
// raises item flag 192 when it says "fire".
class Fire final : public _Disp {
 public:
  Fire();
  ~Fire();
  Fire(const Fire&) = delete;
  Fire& operator=(const Fire&) = delete;
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override;
  void Rewind();

  std::int32_t frames = 0;
  std::int32_t row = 0;
};

inline constexpr int kBlowNone = -1;
inline constexpr int kBlowMiss = 0;
inline constexpr int kBlowSlow = 1;
inline constexpr int kBlowNice = 2;

class BlowResult final : public _Disp {
 public:
  BlowResult();
  ~BlowResult();
  BlowResult(const BlowResult&) = delete;
  BlowResult& operator=(const BlowResult&) = delete;
  // `shown_frames`: the reaction time "nice" shows.
  void Start(int blow_kind, std::int32_t shown_frames);
  void Ctrl() override;
  void Disp() override;
  bool IsEnd() override;

  std::int32_t kind = kBlowNone;
  std::int32_t timer = 0;
  std::int32_t shown = 0;
  SeHandle sound = nullptr;
};

}  // namespace kwal
