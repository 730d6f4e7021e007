#pragma once
// `DashWordBoxClass` (box type 3): the marathon panel, a fixed 280 x 128 box
// with a text window that scrolls the typed part of a long word out to the
// left, a running figure that moves on with the typing speed and the speed
// readout. Once the player has typed at 600 keys a minute or faster, the
// Enter key finishes the run (`IsDone`), which the manager grades as a
// completed word.

#include <cstdint>

#include "typing/single_word_box.h"

namespace kwal {

// The panel's size, the speed (keys a minute) that makes a run fast, the
// distance the runner covers per figure frame and the character that ends a
// fast run.
inline constexpr int kDashBoxWidth = 280;
inline constexpr int kDashBoxHeight = 128;
inline constexpr float kDashFastSpeed = 600.0f;
inline constexpr float kDashStepDistance = 1000.0f;
inline constexpr int kDashDoneChar = 10;

class DashWordBoxClass : public SingleWordBoxClass {
 public:
  DashWordBoxClass();

  void DrawBack(std::uint32_t colour) override;
  void DrawFrame(std::uint32_t new_colour) override;
  void DrawWord() override;
  void DrawSpelling() override;
  void DrawShown() override;
  void Ctrl() override;
  void Put() override;
  // Its own Put draws all it shows; nothing is drawn ahead.
  void PrepareTextTexture(BoxTextureTarget&) override {}

  // `DashWordBoxClass::IsDone`: the run is finished.
  bool IsDone() const { return done != 0; }

  float scroll_x = 0.0f;
  std::int32_t runner_frame = 0;
  float distance = 0.0f;
  float speed = 0.0f;
  std::uint8_t fast = 0;
  std::uint8_t done = 0;
  // The typing side; 2 (none) until the first update.
  std::uint8_t side = 2;
  std::int32_t key_count = 0;
  std::int32_t last_log_count = 0;

 private:
  void CountNewKeys();
};

}  // namespace kwal
