// `FadeTask`: the screen fading in from or out to black (or white) over a
// number of frames, drawn over the play; it ends one frame after the fade is
// complete, or at once when the script skips. The model fade tints a plate
// model in front of the camera instead, until the script skips.
#include <array>
#include <cstring>

#include "app/models/model_banks.h"
#include "app/models/model_groups.h"
#include "app/objects/tbl_obj_task.h"
#include "app/pause/game_state_stack.h"
#include "engine/task_state.h"
#include "engine/task_system.h"
#include "platform/log.h"
#include "engine/vector_math.h"
#include "render2d/sprite_put.h"
#include "render3d/mesh_iterators.h"
#include "stage/camera/camera_task.h"
#include "stage/event/event_script_state.h"
#include "stage/stage_play_globals.h"
#include "stage/support/event_support_tasks.h"

namespace kwal {
namespace {

constexpr int kSquareSprite = 62;  // scaled 80 x 60 it covers the screen
constexpr std::uint16_t kAnchorTopLeft = 5;
constexpr float kFadeDepth = 0.15f;
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr int kModelFade = 2;
constexpr std::int32_t kFadeModelBank = 2;  // a common bank of every stage
constexpr float kModelFadeDepth = -1.05f;   // in front of the camera

bool Skipping() {
  const EventSkipState& skip = GetEventSkipState();
  return skip.skipping != 0 || skip.skip_in_progress != 0;
}

class FadeTask : public TblObjTask, public virtual SystemTask2 {
 public:
  explicit FadeTask(std::span<const std::uint8_t> record) {
    static_cast<void>(Init(record));
    fade_ = ReadFadeParameters(parameters);
    frames_left_ = fade_.duration;
    if (fade_.kind == kModelFade) {
      AddState(this, &FadeTask::ctrl2, 0, "&FadeTask::ctrl2", this);
    } else {
      AddState(this, &FadeTask::ctrl, 0, "&FadeTask::ctrl", this);
    }
  }

  void ctrl() {
    if (Skipping()) {
      End();
      return;
    }
    const float alpha = FadeAlpha(fade_.kind, frames_left_, fade_.duration);
    if (layer_) {
      GetStagePlayGlobals().fade_kind = 1;
      GetStagePlayGlobals().fade_alpha = alpha;
    } else {
      PutSpriteEx(fade_.white ? kWhite : kBlack, 0, kSquareSprite, 0.0f, 0.0f, kFadeDepth, 80.0f, 60.0f,
                  kAnchorTopLeft, alpha, 0);
    }
    if (!fade_.counted || IsTopStateBelow(1)) --frames_left_;
    if (frames_left_ < 0) End();
  }

  ~FadeTask() override {
    if (meshes_ != nullptr) Kz3DMeshIterFree(meshes_);
  }

  // The model of the common model bank 2, a plate held just in front of the
  // camera, tinted from white towards the start colour as the frames run
  // out.
  void ctrl2() {
    if (Skipping()) {
      KillSelf();
      return;
    }
    const std::int32_t model_id = FirstModelOfGroup(kFadeModelBank);
    const ModelSlot* slot = GetModelSlot(model_id);
    Kz3DModel* model = slot != nullptr && IsResourceLoaded(slot->state) ? slot->model : nullptr;
    if (meshes_ == nullptr && model != nullptr) meshes_ = Kz3DMeshIterCreate(model);
    if (meshes_ != nullptr) {
      if (frames_left_ > 0) TintMeshes();
      Matrix4 world = GetCameraToWorldMatrix();
      MatrixTranslate(&world, 0.0f, 0.0f, kModelFadeDepth);
      DrawModelAtAlpha(model_id, world, 1.0f);
    }
    if (frames_left_ > 0 && (!fade_.counted || IsTopStateBelow(1))) --frames_left_;
  }

 private:
  void End() {
    if (layer_) {
      GetStagePlayGlobals().fade_kind = 0;
      GetStagePlayGlobals().fade_alpha = 0.0f;
    }
    KillSelf();
  }

  void TintMeshes() {
    std::array<std::int32_t, 3> colour{};
    for (std::size_t i = 0; i < colour.size(); ++i) {
      colour[i] = ModelFadeChannel(fade_.start_colour[i], frames_left_, fade_.duration);
    }
    Kz3DMeshIterInit(meshes_, meshes_->model);
    while (Kz3DMeshIterNext(meshes_) != nullptr) Kz3DMaterialSetDiffuse(meshes_, colour[0], colour[1], colour[2]);
  }

  FadeParameters fade_;
  Kz3DMeshIter* meshes_ = nullptr;
  std::int32_t frames_left_ = 0;
  bool layer_ = false;  // drawn by the task, not handed to the screen layer
};

}  // namespace

FadeParameters ReadFadeParameters(std::span<const std::uint8_t> parameters) {
  FadeParameters fade;
  if (parameters.size() < 7) return fade;
  const int code = parameters[0];
  fade.kind = code % 3;
  fade.counted = code < 3;
  fade.white = parameters[1] != 0;
  std::int16_t duration = 0;
  std::memcpy(&duration, parameters.data() + 2, sizeof duration);
  fade.duration = duration;
  fade.start_colour = {parameters[4], parameters[5], parameters[6]};
  return fade;
}

std::int32_t ModelFadeChannel(std::uint8_t start, std::int32_t frames_left, std::int32_t duration) {
  if (duration <= 0) return start;
  return start + frames_left * (255 - start) / duration;
}

float FadeAlpha(int kind, std::int32_t frames_left, std::int32_t duration) {
  if (duration <= 0) return kind == 0 ? 0.0f : 1.0f;
  const float left = static_cast<float>(frames_left < 0 ? 0 : frames_left);
  const float whole = static_cast<float>(duration);
  return kind == 0 ? left / whole : (whole - left) / whole;
}

void CreateFadeTask(std::span<const std::uint8_t> record) {
  if (CurrentTaskForSpawn() == nullptr) return;
  SpawnTask<FadeTask>(record);
}

}  // namespace kwal
