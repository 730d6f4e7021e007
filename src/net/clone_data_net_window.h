#pragma once
// `CloneDataNetWindowTask`: the window under which an event-server request
// runs. It fades in as it opens and says that the game talks to the server
// until the request is no longer pending; a success answers 0 at once, a
// failure shows the server's
// reply text (a refusal), the transport's status text, or that the request
// could not be built (a negative id), until the player confirms it (decide
// 0, cancel 1). The owner reads the request's outcome itself once the
// window has answered, then closes the window, which erases the result.

#include <cstdint>
#include <string>

#include "app/menu/menu_cursor.h"
#include "profile/personal_clone_mode_task.h"

namespace kwal {

enum NetWindowStep : std::int32_t {
  kNetWindowPending = 0,
  kNetWindowSucceeded = 1,
  kNetWindowFailed = 2,
  kNetWindowDone = 3,
};

// The longest text the window shows: its box (8 pixels a byte and 32 more)
// stays inside the 640-pixel screen.
inline constexpr std::size_t kNetWindowTextMax = (640 - 32) / 8;

// Text from outside (the server's reply) made safe to show: it ends at the
// first zero byte, control bytes and bytes that are not CP932 characters
// are dropped, and it is cut to `limit` bytes without splitting a
// two-byte character.
std::string NetWindowSafeText(const std::uint8_t* text, std::size_t size,
                              std::size_t limit = kNetWindowTextMax);

class CloneDataNetWindowTask : public PersonalCloneModeTask {
 public:
  explicit CloneDataNetWindowTask(std::int32_t requestId);
  ~CloneDataNetWindowTask() override;

  void Exec() override;

  bool OnDecide();
  bool OnCancel();

  std::int32_t requestId = -1;
  MenuCursor cursor{};
  std::string shownMessage;

 private:
  void ShowMessage(std::string text);
  std::string FailureText() const;
  void DrawBox(float y, float height, float text_y, const char* text) const;
};

}  // namespace kwal
