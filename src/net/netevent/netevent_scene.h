#pragma once
// Scene 32, the network event entrance. It checks that the event server can
// be reached, fetches the current event's code and the player's status for
// it and whether the player has won the event's prize, each under the
// network window; then it shows the event's page on the page panel above a
// menu of one button (start the event, or back) or two for a prize winner
// (start, and the prize page). Starting plays stage 78 with 5 lives; the
// stage's end comes back here and the checks run again. Every refusal and
// failure ends in the profile mode select (scene 26), after its message.

#include <cstdint>

#include "app/menu/menu_cursor.h"
#include "engine/task_system.h"

namespace kwal {

class CloneDataNetWindowTask;
class inputOkTask;

inline constexpr int kNeteventScene = 32;
inline constexpr std::int16_t kNeteventStage = 78;
inline constexpr int kNeteventLives = 5;

// The controller's states.
inline constexpr std::int32_t kNeteventCheckServer = 0;
inline constexpr std::int32_t kNeteventServerAnswer = 1;
inline constexpr std::int32_t kNeteventAskEvent = 2;
inline constexpr std::int32_t kNeteventEventAnswer = 3;
inline constexpr std::int32_t kNeteventAskPrize = 4;
inline constexpr std::int32_t kNeteventPrizeAnswer = 5;
inline constexpr std::int32_t kNeteventOpenPage = 6;
inline constexpr std::int32_t kNeteventMenu = 7;
inline constexpr std::int32_t kNeteventRefused = 9;
inline constexpr std::int32_t kNeteventMessage = 10;
inline constexpr std::int32_t kNeteventLeft = 11;  // a scene is requested; nothing more to do
inline constexpr std::int32_t kNeteventCannotPlay = 12;
inline constexpr std::int32_t kNeteventPrizePage = 13;
inline constexpr std::int32_t kNeteventPrizeMenu = 14;

inline constexpr std::uint8_t kPrizeUnknown = 255;

// The scene's root: runs its child list (the controller) once a frame.
class neteventTask : public virtual SystemTask2 {
 public:
  neteventTask();
  ~neteventTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

// The living entrance's root, or null.
neteventTask* LivingNeteventScene();

class neteventCtrlTask : public virtual SystemTask2 {
 public:
  neteventCtrlTask();
  ~neteventCtrlTask() override;

  // The screen's per-frame step.
  virtual void Step() {}
  void Ctrl();
  void GoTo(std::int32_t next);

  MenuCursor cursor{};
  std::int32_t state = 0;
  std::int32_t stateFrames = 0;
  std::int32_t frames = 0;
};

class neteventMainCtrlTask : public neteventCtrlTask {
 public:
  neteventMainCtrlTask();
  ~neteventMainCtrlTask() override;

  void Step() override;
  void Put();

  bool OnEventStart(std::int32_t row);
  bool OnPrizeDone();
  bool BackToModeSelect();

  std::int32_t requestId = -1;
  std::int32_t eventStatus = -1;
  char eventCode[8] = {};
  char prizeCode[8] = {};
  std::uint8_t prizeWinner = kPrizeUnknown;
  CloneDataNetWindowTask* netWindow = nullptr;
  inputOkTask* messageWindow = nullptr;
  std::uint8_t online = 0;

 private:
  void Ask(std::int32_t id, std::int32_t next);
  // True once the window has answered; `ok` when the request finished with
  // result code 0.
  bool Answered(bool& ok);
  void CloseNetWindow();
  void OpenPage();
  void Refuse();
  const char* RefusalMessage() const;
  void DrawButton(float centre_x, const char* text, bool highlighted) const;
};

}  // namespace kwal
