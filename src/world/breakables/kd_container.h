#pragma once
// Put kind 28: a container of simulated boxes in the component tree. The
// one `CKDRoot` (made on demand under the component root) holds the
// containers; a container steps its boxes until its end point or until
// its last box is broken, then removes itself. A box (`CKDObj`) is a rigid
// box with a collision object: shot, it bursts into eight fragments and
// drops its item.
//
// Body: +0 box count N, +4 end point, then N records of 40 bytes from +12:
// +0 box kind 0 to 2, +4 position, +16 scale, +28 u16 rotations about X,
// Y, Z, +36 u16 item type (0: none and no word box), +38 u16 item type in
// the second kind of play.

#include <cstdint>

#include "typing/colli_obj_task.h"
#include "world/components/component_tree.h"
#include "world/components/komono_cube.h"
#include "world/put_record.h"

namespace kwal {

inline constexpr std::size_t kKDHeadSize = 12;
inline constexpr std::size_t kKDObjRecordSize = 40;

class CKDRoot : public CComponentAdapter {
 public:
  explicit CKDRoot(IComponent* parent);
  ~CKDRoot() override;

  void Disp() override { containers_.Disp(); }
  void Ctrl() override { containers_.Ctrl(); }
  std::int32_t AddChild(INode* node) override { return containers_.Add(node); }
  std::int32_t RemoveChild(INode* node) override { return containers_.Remove(node); }
  CList& containers() { return containers_.list(); }

 private:
  ComponentChildren containers_;
};

class CKDContainer : public CComponentContainer {
 public:
  CKDContainer(IComponent* parent, const CameraPoint& end);
  void Ctrl() override;

  CameraPoint end;
};

struct KDObjRecord {
  std::int32_t kind = 0;
  Vec3 position{};
  Vec3 scale{};
  std::int32_t angle_x = 0, angle_y = 0, angle_z = 0;
  std::int32_t item = 0;
  std::int32_t second_item = 0;
};

class CKDObj : public CKomonoCube {
 public:
  // `record.kind` must be 0 to 2.
  CKDObj(IComponent* parent, const KDObjRecord& record);
  void Disp() override;
  void Ctrl() override;
  int HitTest(float x, float y, float z, float r) override;

  ColliObjTask colli;
  KDObjRecord record;
  std::int32_t model;
  std::uint8_t box_placed = 0;
};

// `GetKDRoot`: the root, made under the component root when there is none;
// null without a component root.
CKDRoot* GetKDRoot();
// `PutKDContainer` (put kind 28). A box count that does not fit the body
// creates nothing; a box of an unknown kind is left out; both are reported.
void PutKDContainer(const PutBody& body);

}  // namespace kwal
