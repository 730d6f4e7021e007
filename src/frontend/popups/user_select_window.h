#pragma once
// `YnUserSelectWindowClass`: "このデータでゲームを開始します。" / "よろしいですか？",
// asked by the profile selection for the chosen slot. Yes makes the slot
// current and, while the server answered the screen's start-up check, first
// registers the player with the event server through the network job
// manager (the update form, then the new-registration form) before it
// answers. The window never waits on the network within a frame: it starts
// a job and looks at its state once a frame; the job manager's own time-outs
// end every job. A refusal shows the server's message and lets the player
// decide again; code 10 on the second attempt takes the run offline.

#include <cstdint>

#include "frontend/popups/yes_no_windows.h"

namespace kwal {

// Sub-states.
inline constexpr std::int16_t kUserSelectAsking = 0;
inline constexpr std::int16_t kUserSelectUpdating = 1;
inline constexpr std::int16_t kUserSelectRegistering = 2;
inline constexpr std::int16_t kUserSelectMessage = 3;

class YnUserSelectWindowClass : public YesNoWindowBase {
 public:
  explicit YnUserSelectWindowClass(std::uint8_t slot);
  ~YnUserSelectWindowClass() override;
  void Ctrl();

  std::uint8_t slot;
  std::int16_t sub_state = kUserSelectAsking;
  inline static std::int32_t blink_counter = 0;

 private:
  void WatchRegistration();
  void Draw();
};

}  // namespace kwal
