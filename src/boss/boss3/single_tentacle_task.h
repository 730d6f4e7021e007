#pragma once
// `SingleTentacleTask`: a tentacle of the stage scenery (spawn kind 13) that
// grows along a path from where its placement record puts it, until the
// camera passes a point of its ride.
//
// Parameter block: path (i16), camera path (i16), camera time (i16).

#include <cstdint>
#include <span>

#include "app/objects/mot_obj_task.h"
#include "app/objects/system_task_level_check.h"
#include "app/objects/tbl_obj_task.h"
#include "boss/boss3/tentacle_path.h"

namespace kwal {

inline constexpr std::size_t kSingleTentacleParameterBytes = 6;

class SingleTentacleTask : public MotObjTask,
                           public TentaclePathClass,
                           public TblObjTask,
                           public virtual SystemTaskLevelCheck {
 public:
  explicit SingleTentacleTask(std::span<const std::uint8_t> record);
  ~SingleTentacleTask() override;

  void Ctrl();
  void Disp();

  std::int32_t counter = 0;
  std::int32_t camera_path = -1;
  float camera_time = 0.0f;
};

// `CreateSingleTentacleTask`: spawn kind 13.
void CreateSingleTentacleTask(std::span<const std::uint8_t> record);

}  // namespace kwal
