#pragma once
// Doors of put kinds 30 (`CDoor`, timed by camera points) and 31
// (`CDoorFlg`, timed by item flags): a container under the component root
// whose parts live in a part list of its own. At the opening point the
// parts start (state 1); at the second point they are told to stop (state
// 3, from which the opening point starts them again); at the end point the
// door removes itself with its parts, before anything else on that frame.
//
// Body: a 28-byte head of three points (opening, second, end; kind 30 a
// path id and time each, kind 31 a flag index and value), +24 part count N,
// then N part records of 40 bytes (world/doors/door_parts.h).

#include <cstdint>

#include "world/components/component_tree.h"
#include "world/put_record.h"

namespace kwal {

inline constexpr std::size_t kDoorHeadSize = 28;

enum DoorState : std::int32_t { kDoorClosed = 0, kDoorOpened = 1, kDoorSecondPassed = 3 };

// Two words of the head: a camera point (path id, time bits) or a flag
// (index, value).
struct DoorPoint {
  std::int32_t first = 0;
  std::int32_t second = 0;
};

class CDoor : public CComponentContainer {
 public:
  CDoor(IComponent* parent, const PutBody& body);
  ~CDoor() override;

  void Disp() override { parts_.Disp(); }
  void Ctrl() override;
  std::int32_t AddChild(INode* node) override { return parts_.Add(node); }
  std::int32_t RemoveChild(INode* node) override { return parts_.Remove(node); }
  IIterator* CreateIterator() override { return parts_.CreateIterator(); }
  void ReleaseIterator(IIterator* iterator) override { parts_.ReleaseIterator(iterator); }
  int HitTest(float, float, float, float) override { return 0; }

  CList& parts() { return parts_.list(); }

  DoorPoint opening;
  DoorPoint second;
  DoorPoint end;
  std::int32_t state = kDoorClosed;

 protected:
  // Kind 30: the camera runs on the point's path within one path step of
  // its time (both sides, no margin).
  virtual bool Reached(const DoorPoint& point) const;

 private:
  template <class F>
  void EachPart(F&& f);

  ComponentChildren parts_;
};

class CDoorFlg : public CDoor {
 public:
  using CDoor::CDoor;

 protected:
  // Item flag [index] equals the value.
  bool Reached(const DoorPoint& point) const override;
};

// `PutDoor` (kind 30) and `PutDoorFlg` (kind 31): nothing without a
// component root; a part count that does not fit the body creates nothing
// and is reported.
void PutDoor(const PutBody& body);
void PutDoorFlg(const PutBody& body);

}  // namespace kwal
