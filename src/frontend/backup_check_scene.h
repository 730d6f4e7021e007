#pragma once
// The backup check (scene 1), the save and load menu (scene 16) and the
// game-save step of stage play. They share one base and each owns a storage
// device. The save file itself is written by the scene machine at scene
// changes; none of these screens writes it. The backup check passes once per
// program run, between the title's first start press and the main menu.

#include <cstdint>
#include <memory>

#include "app/shell/storage_device.h"
#include "engine/task_system.h"

namespace kwal {

inline constexpr std::uint64_t kStorageBlockBytes = 16384;

// Save-done states.
inline constexpr std::int32_t kSaveIdle = 0;
inline constexpr std::int32_t kSaveRequested = 1;
inline constexpr std::int32_t kSaveFinished = 2;
extern std::int32_t SaveDoneState;
// Set when the save and load menu is left.
extern std::uint8_t SaveLoadDoneFlag;

class SaveLoadMesClass : public virtual SystemTask2 {
 public:
  SaveLoadMesClass();
  ~SaveLoadMesClass() override;

  std::int32_t busy = 0;
  std::int32_t reserved[2] = {0, 0};
  float fade_level = 1.0f;
  std::int32_t fade_flag = 0;
  std::unique_ptr<CXBStorageDevice> storage;
  bool unpaused = true;
  bool unpaused_before = true;
};

class BackupChkTask : public SaveLoadMesClass {
 public:
  BackupChkTask();
  ~BackupChkTask() override;

  void preLoop();
  void PassStep();
  void FinishStep();
};

class SaveLoadMenuTask : public SaveLoadMesClass {
 public:
  SaveLoadMenuTask();
  ~SaveLoadMenuTask() override;

  void preLoop();

  std::int32_t menu_state = 2;
  std::uint32_t free_blocks = 0;
  std::int32_t mode = 0;  // 4 once the free space is measured
};

class SaveLoadModeTask : public virtual SystemTask2 {
 public:
  SaveLoadModeTask();
  ~SaveLoadModeTask() override;

  void loop();
  void LeaveStep();

  SYSTEM_TASK* children = nullptr;
};

class GameSaveTask : public SaveLoadMesClass {
 public:
  GameSaveTask();
  ~GameSaveTask() override;

  void preLoop();
  void SaveStep();
};

// The free blocks of `free_bytes`: whole 16,384-byte blocks.
std::uint32_t FreeStorageBlocks(std::uint64_t free_bytes);

// The two stage-play phases of the game-save step: play states 17 and 18.
void StartGameSavePhase();
void RunGameSavePhase();

}  // namespace kwal
