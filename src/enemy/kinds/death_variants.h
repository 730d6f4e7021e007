#pragma once
// The ways a human-type enemy's corpse goes, as the intermediate classes the
// enemy kinds derive from:
//  - `Enemy_DeadSplash`: the corpse fades out over its last frames and leaves
//    a splash;
//  - `Enemy_DeadTexChg`: the corpse's textures run through sixteen decay
//    frames while it fades (through `DeadTexChg`);
//  - `Enemy_DeadEbitan`: the splash with its own effect and sound;
//  - `Enemy_zs_DeadCtrl`: killed high above the ground it falls first, then
//    decays as `Enemy_DeadTexChg`;
//  - `StartLyingDeath`: the two lying death motions of an enemy killed while
//    lying on the ground.
// Each ends, as every human-type enemy does, in the dead delay.

#include <cstdint>
#include <span>
#include <vector>

#include "enemy/ene_human.h"
#include "render3d/mesh_iterators.h"
#include "render3d/node_tree.h"

namespace kwal {

inline constexpr std::uint32_t kEnemyLyingDeath = 0x10000000;
inline constexpr std::uint32_t kEnemyDeathEffect = 0x20000000;
inline constexpr int kDecayFrameCount = 16;

// The decay textures (frames 0 to 15) the stage's effect models provide;
// null where none is loaded (the materials then keep their own texture).
LayerTexture* GetDecayTexture(int frame);
void SetDecayTexture(int frame, LayerTexture* texture);

// `DeadTexChg`: the materials of a body whose textures are exchanged for the
// decay frames, and what they were, so that the shared models are put back
// as they were when the record goes.
class DeadTexChg {
 public:
  explicit DeadTexChg(int skeleton_type);
  DeadTexChg(const DeadTexChg&) = delete;
  DeadTexChg& operator=(const DeadTexChg&) = delete;
  virtual ~DeadTexChg();

  // The last material of every mesh of the models at the skeleton's joints.
  void CollectMaterials(Kz3DNode* tree);
  void BeginDecay();
  void SetDecayFrame(int frame);

  int skeleton_type;
  int state_flags = 0;  // 1: switched to the decay mode
  int material_count() const { return static_cast<int>(materials_.size()); }

 private:
  struct Material {
    int mesh;
    int stage;
    std::int32_t flags;
    int iterator;
    LayerTexture* texture;
  };
  Kz3DMeshIter* Seek(const Material& material);

  std::vector<Kz3DMeshIter*> iterators_;
  std::vector<Material> materials_;
};

// The joint names of a skeleton type.
std::span<const char* const> SkeletonJointNames(int skeleton_type);

class Enemy_DeadSplash : public EneHuman {
 public:
  explicit Enemy_DeadSplash(std::span<const std::uint8_t> record);
  void DeadCtrl() override;

 protected:
  // The splash (and its second effect, 0 for none) at the dead delay's
  // fifth frame and the fade of the last four.
  void SplashAndFade(std::int32_t effect, std::int32_t second_effect, bool sound_in_view_only, std::int32_t sound);
};

class Enemy_DeadEbitan : public Enemy_DeadSplash {
 public:
  explicit Enemy_DeadEbitan(std::span<const std::uint8_t> record);
  void DeadCtrl() override;
};

class Enemy_DeadTexChg : public EneHuman {
 public:
  explicit Enemy_DeadTexChg(std::span<const std::uint8_t> record);
  ~Enemy_DeadTexChg() override;
  void DeadCtrl() override;

  DeadTexChg decay;

 protected:
  void DeadTexCtrl();
};

class Enemy_zs_DeadCtrl : public Enemy_DeadTexChg {
 public:
  explicit Enemy_zs_DeadCtrl(std::span<const std::uint8_t> record);
  void StartDead() override;

  Vec3 fall_velocity{};

 protected:
  void FallCtrl();
};

// The fall of a corpse killed high up: it starts at its hips' height, thrown
// back along its facing; each step answers whether it has landed (it then
// plays its landing and the death motion is watched as the base does).
void StartCorpseFall(EneHuman& enemy, Vec3* velocity);
bool StepCorpseFall(EneHuman& enemy, Vec3* velocity);

// `StartLyingDeath` (the lying death of two kinds): the death motion by how
// the body lies; the caller then watches it as the base does.
void StartLyingDeath(EneHuman& enemy);

// Whether a view-space point lies in the camera's forward cone.
bool InForwardViewCone(const Vec3& view);

}  // namespace kwal
