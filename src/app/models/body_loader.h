#pragma once
// The model-set loader: a K3D body's textures, object image and actor file
// read from "K3D.AFS" through the load-request queue, and a pool of ready
// instances built from them over several steps: per entry two node-tree
// copies (drawn on alternate frames), one actor and two bound instances. A
// motion object takes a free entry while it lives and hands it back when it
// dies.

#include <cstdint>
#include <vector>

#include "engine/load_queue.h"
#include "engine/math_types.h"
#include "render3d/actor_records.h"
#include "render3d/node_tree.h"
#include "render3d/texture.h"

namespace kwal {

struct BodyEntry {
  const void* owner = nullptr;  // null while free
  Kz3DNode* trees[2] = {};
  Kz3DActor* actor = nullptr;
  Kz3DInstance* instances[2] = {};
};

// One bone's values as the actor file gives them.
struct ActorBonePose {
  bool present = false;  // the skeleton has a node at this bone index
  Vec3 translation{};
  Vec3 rotation{};
  Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct BodyRecord {
  uint32_t state = 0;
  std::vector<uint8_t> object_image;  // kept for growing the pool
  std::vector<uint8_t> actor_image;
  uint32_t object_size = 0;
  uint32_t actor_size = 0;
  int32_t wanted = 1;
  int32_t count = 0;
  std::vector<BodyEntry> entries;
  std::vector<KzTexture*> textures;  // the body's texture set
  // The default pose, by bone index, taken from the first actor built before
  // any motion moved it.
  std::vector<ActorBonePose> rest_pose;
};

// The record of body 0 .. 83; null outside.
BodyRecord* GetBodyRecord(int32_t body);
bool IsBodyLoaded(int32_t body);

// `SetBodyWantedInstances`.
void SetBodyWantedInstances(int32_t body, int32_t count);
// `HideBodyEnvelopes`.
void HideBodyEnvelopes(int32_t body, Kz3DActor* actor);

// The first free entry of a loaded body, now owned by `owner`; null when
// none is free.
BodyEntry* TakeBodyEntry(int32_t body, const void* owner);
// `ReleaseModelSetUser`: the first entry of the body owned by `user` is free
// again. A negative body does nothing.
void ReleaseBodyUser(int32_t body, const void* user);

// Load-queue handlers of "JOB_CATEGORY_K3DOBODY".
int32_t K3DBodyLoadStep(const LoadJob& job);
int32_t K3DBodyRelease(const LoadJob& job);
int32_t K3DBodyGrowStep(const LoadJob& job);
void RegisterBodyHandlers();

// `ResetBodies`: every loaded body released, wanted counts 1, loader idle.
void ResetBodies();
// `ResetBodyLoader` (boot): no common set, then ResetBodies.
void ResetBodyLoader();
// `ReloadCommonBodyTextures` (every stage-resource reset): the common set
// released and loaded again in the variant the game record chooses, then
// ResetBodies.
void ReloadCommonBodyTextures();
void ReleaseCommonBodyTextures();
// The loaded common set (-1: none) and its textures.
int32_t GetLoadedCommonTextureSet();
KzTexture* GetCommonBodyTexture(int32_t entry);

}  // namespace kwal
