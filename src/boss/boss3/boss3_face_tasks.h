#pragma once
// The third boss's body around its striking chains: the three upper faces
// (flower heads that open their petals and throw a volley of pollen or shoot
// out a tongue), the twenty-four under-face parts that flinch when shot and
// the sixteen decorations that only move with the fight.

#include <array>
#include <cstdint>

#include "app/objects/mot_obj_task.h"
#include "app/objects/shape_model_ref.h"
#include "app/objects/system_task_level_check.h"
#include "boss/boss3/boss3_task.h"
#include "boss/boss3/tentacle_path.h"

namespace kwal {

// Upper-face states.
inline constexpr int kFaceIdle = 0;
inline constexpr int kFaceVolleyOpening = 1;
inline constexpr int kFaceVolleyStrike = 3;
inline constexpr int kFaceVolleyFollowThrough = 4;
inline constexpr int kFaceClosing = 6;
inline constexpr int kFaceLashOpening = 8;
inline constexpr int kFaceTongueOut = 9;
inline constexpr int kFaceTongueStrike = 10;
inline constexpr int kFaceTongueRecoil = 11;
inline constexpr int kFaceTongueIn = 12;
inline constexpr int kFaceLashClosing = 13;
inline constexpr int kFaceStateCount = 14;

inline constexpr std::int32_t kUnderFaceModel = 3890;
inline constexpr std::int16_t kUnderFaceShape = 10;
inline constexpr std::int16_t kUnderFaceShapeFrame = 106;
inline constexpr float kTongueFixedFrom = 58.0f;
// The bodies and first motions of the faces and the decorations.
inline constexpr std::int16_t kBoss3FaceModelSet = 35;
inline constexpr std::int32_t kBoss3FaceMotion = 772;
inline constexpr std::int16_t kBoss3DecorationModelSet = 36;
// The petals' shapes are 12 to 17: a petal opens through the shape's one
// morph target as its time runs from 0 to 1.
inline constexpr std::int16_t kBoss3FirstPetalShape = 12;

class Boss3UpperFaceTask : public DmgPartsClass,
                           public MotObjTask,
                           public TentaclePathClass,
                           public virtual SystemTaskLevelCheck {
 public:
  using StateFunction = void (Boss3UpperFaceTask::*)();

  Boss3UpperFaceTask(const Boss3PartRecord& record, Boss3Task& owner, int index);
  ~Boss3UpperFaceTask() override;

  void ctrl();
  void disp();
  void postctrl();

  int index = 0;
  Boss3PartRecord record{};
  Vec3 home{};
  std::int32_t home_angles[3] = {};
  std::int32_t frame_counter = 0;
  int state = kFaceIdle;
  // The petals' shape models: each one's time runs from 0 (closed) to 1
  // (open); its end bit is set by its draw.
  std::array<ShapeModelRef, 6> petals{};
  std::int32_t hit_points = 0;
  std::int32_t hit_points_max = 0;
  std::int32_t tongue_path = -1;

  // The state table.
  void Idle();
  void VolleyOpening();
  void VolleyStrike();
  void VolleyFollowThrough();
  void Closing();
  void LashOpening();
  void TongueOut();
  void TongueStrike();
  void TongueRecoil();
  void TongueIn();

 private:
  void Open(float k);
  void StepPetals();
  void AdvanceMotion();
  // The face's motion passed its end in its last draw (judged from its
  // length when the body could not be loaded).
  bool MotionEnded() const;
  void DrawPetal(std::size_t i);
  bool Broken() const { return boss->attack_broken != 0 || hit_points <= 0; }
  void LetGo();
  void TongueBroken();
  bool Registered() const;
};

class Boss3UnderFaceTask : public DmgPartsClass, public virtual SystemTaskLevelCheck {
 public:
  Boss3UnderFaceTask(const Boss3PartRecord& record, Boss3Task& owner, int index);
  ~Boss3UnderFaceTask() override;

  void ctrl();
  void disp();
  void postctrl();

  int index = 0;
  int shape_state = 0;  // 7 while flinching
  // The flinch: shape 10 played by its shape frame; its end bit is set by
  // its draw.
  ShapeModelRef shape{};
};

class Boss3DecorateTask : public MotObjTask, public virtual SystemTaskLevelCheck {
 public:
  Boss3DecorateTask(const Boss3PartRecord& record, Boss3Task& owner, int index);

  void ctrl();
  void disp();

  int index = 0;
  Boss3PartRecord record{};
  Boss3Task* boss = nullptr;
  int kind = 0;
  int mode = 0;

 private:
  void StartMode(int next);
};

// Motion ids of a decoration kind: {model and idle, high-look idle, recoil,
// attack, death}.
const std::array<std::int32_t, 5>& Boss3DecorationMotions(int kind);
// The decoration kind of a record kind 5..8.
int Boss3DecorationKind(int record_kind);

void CreateBoss3UpperFace(const Boss3PartRecord& record, Boss3Task& boss, int index);
void CreateBoss3UnderFace(const Boss3PartRecord& record, Boss3Task& boss, int index);
void CreateBoss3Decoration(const Boss3PartRecord& record, Boss3Task& boss, int index);

}  // namespace kwal
