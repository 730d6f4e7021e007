// `StaffTask`: the staff roll's data: the staff pictures are loaded from
// their archive into the staff sprite definitions, and the roll's scroll
// position moves up the screen; the staff-roll controller draws them. The
// task ends when the camera reaches the end of the staff-roll path.
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/pause/game_state_stack.h"
#include "app/scenes/game_globals.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/game_path.h"
#include "platform/log.h"
#include "render2d/sprite_put.h"
#include "render3d/texture.h"
#include "render3d/texture_loaders.h"
#include "stage/camera/camera_task.h"
#include "stage/presentation/presentation_tasks.h"

namespace kwal {
namespace {

constexpr float kStartScroll = 640.0f;
constexpr float kScrollStep = 3.8f;
constexpr std::int16_t kStaffRollPath = 188;
constexpr float kStaffRollEndFrame = 3980.0f;

// The picture list: numbered staff pictures, lettered extras, the maker's
// two logos and the rights notice.
constexpr int kNumberedPictures = 60;
constexpr int kExtraPictures = 12;
// 60 + 12 + 2 covers indices 0 to 73, which leaves index 74, the last of the 75, for the rights
// notice.
constexpr int kLogoPictures = 2;

// One index means the same picture in all three arrays. Each filled definition points at its entry
// in g_parts, so that array must not move or go away while a definition is in use.
std::array<KzTexture*, kStaffPictureCount> g_pictures{};
std::array<FreeSpritePart, kStaffPictureCount> g_parts{};
std::array<FreeSpriteDef, kStaffPictureCount> g_definitions{};
float g_scroll = kStartScroll;

// Clears textures, parts and definitions together, so that no definition still leads to a released
// texture. A second run finds only nulls and releases nothing.
void ReleasePictures() {
  for (KzTexture*& texture : g_pictures) {
    if (texture != nullptr) KzTextureRelease(texture);
    texture = nullptr;
  }
  for (int i = 0; i < kStaffPictureCount; ++i) {
    g_parts[static_cast<std::size_t>(i)] = FreeSpritePart{};
    g_definitions[static_cast<std::size_t>(i)] = FreeSpriteDef{};
  }
}

// Releasing first keeps a repeated staff roll from leaking the earlier set. The task's end
// releases nothing, so the pictures stay loaded until the next call.
void LoadPictures() {
  ReleasePictures();
  const std::optional<std::filesystem::path> path = platform::ResolveDataPath(kStaffPictureArchive);
  std::error_code error;
  // With the error_code overload a failed file check gives false instead of throwing; the roll
  // then runs with every definition empty.
  if (!path || !std::filesystem::is_regular_file(*path, error)) {
    platform::LogInfo("staff roll: no picture archive %s", kStaffPictureArchive);
    return;
  }
  for (int i = 0; i < kStaffPictureCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    g_pictures[slot] = LoadTextureFile(kStaffPictureArchive, StaffPictureName(i));
  }
  for (int i = 0; i < kStaffPictureCount; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    KzTexture* texture = g_pictures[slot];
    // This must be a reference into g_parts, since its address is stored in the definition below.
    FreeSpritePart& part = g_parts[slot];
    part.texture_slot = static_cast<std::int16_t>(i);
    part.texture = texture;
    // A picture that failed to load keeps width and height 0, and the loop goes on with the
    // others.
    if (texture != nullptr) {
      part.width = static_cast<std::int16_t>(texture->image.width);
      part.height = static_cast<std::int16_t>(texture->image.height);
    }
    g_definitions[slot] = FreeSpriteDef{part.width, part.height, 1, &part};
  }
}

class StaffTask : public virtual SystemTask2 {
 public:
  StaffTask() {
    g_scroll = kStartScroll;
    LoadPictures();
    AddState(this, &StaffTask::ctrl, 0, "&StaffTask::ctrl", this);
  }

  void ctrl() {
    // A top state of 1 or more freezes the delay and the scroll together.
    if (IsTopStateBelow(1)) {
      // The roll waits half a second before moving. With a FrameRate of 60, counts 0 to 29 hold it
      // at 640 and count 30 brings it to 636.2.
      if (counter_ >= FrameRate / 2) g_scroll -= kScrollStep;
      ++counter_;
    }
    if (const CameraTask* camera = GetCameraTask()) {
      const CameraSlot& slot = camera->slots[static_cast<std::size_t>(camera->current_slot)];
      // The path is tested along with the time because a frame number only marks the end on this
      // path. Without a camera the task goes on.
      if (slot.path_id == kStaffRollPath && slot.path_time >= kStaffRollEndFrame) KillSelf();
    }
  }

 private:
  int counter_ = 0;
};

}  // namespace

float GetStaffScrollPosition() { return g_scroll; }

bool IsStaffPictureLoaded(int index) {
  return index >= 0 && index < kStaffPictureCount && g_pictures[static_cast<std::size_t>(index)] != nullptr;
}

const FreeSpriteDef* GetStaffSpriteDef(int index) {
  if (index < 0 || index >= kStaffPictureCount) return nullptr;
  // The address stays the same across reloads, but what it points to changes with each
  // LoadPictures.
  return &g_definitions[static_cast<std::size_t>(index)];
}

// Index 7 gives staff07.dds, 61 gives extra_b.dds and 73 gives logo1.dds; anything from 74 up
// gives rights.dds.
std::string StaffPictureName(int index) {
  char name[32];
  if (index < kNumberedPictures) {
    std::snprintf(name, sizeof name, "staff%02d.dds", index);
  } else if (index < kNumberedPictures + kExtraPictures) {
    std::snprintf(name, sizeof name, "extra_%c.dds", static_cast<char>('a' + index - kNumberedPictures));
  } else if (index < kNumberedPictures + kExtraPictures + kLogoPictures) {
    std::snprintf(name, sizeof name, "logo%d.dds", index - kNumberedPictures - kExtraPictures);
  } else {
    std::snprintf(name, sizeof name, "rights.dds");
  }
  return name;
}

void CreateStaffTask() { SpawnTask<StaffTask>(); }

}  // namespace kwal
