#pragma once
// The shadow registry: 11 shadow groups, each loaded whole from the shadow
// archive through the load-request queue ("JOB_CATEGORY_SHABANK", id = the
// group), and the shadow objects that casters make per shadow shape. An
// object made while its group's blocks are ready gets its shape and volume
// records; one made earlier stays detached (draws nothing) for its life.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/objects/c_object.h"
#include "app/shadows/shadow_tables.h"
#include "app/shadows/svi_shape.h"
#include "engine/load_queue.h"
#include "platform/adx_kit_calls.h"

namespace kwal {

struct ShadowGroup;

// `CShadowObject`.
class CShadowObject : public CObject {
 public:
  CShadowObject(ShadowGroup* group, int member, void* caster_data);
  ~CShadowObject() override;

  // Draws the object's volumes under the device's current world matrix;
  // false when detached or a build failed.
  bool Draw();
  bool IsDetached() const { return detached_ != 0; }
  ShadowShape* shape() const { return shape_; }
  void* caster_data() const { return caster_data_; }

  // Called by the registry.
  void Attach(ShadowShape* shape);
  void Detach();

  ShadowGroup* group;
  int member;
  CShadowObject* next = nullptr;
  CShadowObject* prev = nullptr;

 private:
  ShadowShape* shape_ = nullptr;
  void* caster_data_;
  std::uint8_t detached_ = 1;
};

// Group flags.
inline constexpr std::uint8_t kShadowGroupLoading = 1;
inline constexpr std::uint8_t kShadowGroupLoaded = 2;
inline constexpr std::uint8_t kShadowGroupReady = 4;

struct ShadowGroup {
  platform::ADXF handle = nullptr;
  void* raw = nullptr;            // the file's raw block
  std::uint8_t* image = nullptr;  // its 32-byte aligned start
  std::int32_t sectors = 0;
  std::vector<std::vector<std::uint8_t>> blocks;  // one per member
  // Each block's shape, made at its first attach (null: not yet, or refused).
  std::vector<std::unique_ptr<ShadowShape>> shapes;
  std::vector<std::uint8_t> shape_checked;
  CShadowObject* head = nullptr;
  CShadowObject* tail = nullptr;
  int index = 0;
  std::uint8_t flags = 0;
};

struct ShadowRegistry {
  ShadowRegistry();
  ShadowGroup groups[kShadowGroupCount];
};

// `AddShadowObject`: null for a kind outside 0 to 166.
CShadowObject* AddShadowObject(int kind, void* caster_data);
// `RemoveShadowObject`: unlinked from its group and freed at once, whatever
// state the group is in.
void RemoveShadowObject(CShadowObject* object);
// `ResetShadowRegistry`: every object of every group detached.
void ResetShadowRegistry();
// Every group released and every object freed (program exit, tests).
void ClearShadowRegistry();

// The queue's handlers: 1 when finished (or ready), 2 while loading.
std::int32_t LoadShadowGroupStep(const LoadJob& job);
std::int32_t ReleaseShadowGroup(const LoadJob& job);
void RegisterShadowGroupHandlers();

bool IsShadowGroupReady(int group);
int CountShadowObjects(int group);

}  // namespace kwal
