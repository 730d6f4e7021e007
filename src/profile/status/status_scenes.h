#pragma once
// Scenes 25 (the profile's status) and 33 (the navigator's advice): each
// shows one status page full screen between the profile selection and the
// profile mode select. The black cover fades away, the page fades in and
// runs; when it ends (scene 25: only on decide; scene 33: on any answer) the
// page fades out, the cover darkens and the next scene (33, then 26)
// follows.

#include <cstdint>

#include "engine/task_system.h"

namespace kwal {

class PersonalStatusModeTask;

inline constexpr int kPlayerStatusScene = 25;
inline constexpr int kPlayerAdviceScene = 33;
inline constexpr int kPlayerModeSelectSceneAfterAdvice = 26;
// The advice page's play-now choice; the advice scene clears it on entry.
inline constexpr std::int32_t kAdviceEntryVar = 20;

class PlayerStatusTask : public virtual SystemTask2 {
 public:
  PlayerStatusTask();
  ~PlayerStatusTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

class PlayerAdviceTask : public virtual SystemTask2 {
 public:
  PlayerAdviceTask();
  ~PlayerAdviceTask() override;
  void loop();

  SYSTEM_TASK* children = nullptr;
};

// What the two control tasks share: the cover, the page and the way on.
class StatusSceneCtrlBase : public virtual SystemTask2 {
 public:
  StatusSceneCtrlBase();
  ~StatusSceneCtrlBase() override;

  void Put();

  std::int32_t nextScene = 0;
  float fadeLevel = 1.0f;
  std::int32_t brightening = 1;
  std::int32_t leaving = 0;
  std::int32_t pageWanted = 1;
  PersonalStatusModeTask* page = nullptr;

 protected:
  // One frame of the scene's control; `advice` picks the page and its end.
  void Step(bool advice);
};

class PlayerStatusCtrlTask : public StatusSceneCtrlBase {
 public:
  PlayerStatusCtrlTask();
  void Ctrl() { Step(false); }
};

class PlayerAdviceCtrlTask : public StatusSceneCtrlBase {
 public:
  PlayerAdviceCtrlTask();
  void Ctrl() { Step(true); }
};

}  // namespace kwal
