#pragma once
// The doors moved by their put record (family P): `TDoorSlide` (kind 43)
// slides open along its z axis, speeding up, to -12.5; `TDoorUp` (kind 44)
// rises, speeding up, to 20 in stage 3 and 25 elsewhere. Each starts at its
// start point and goes at its end point unless the start is crossed on the
// same frame; a cancel removes it (mode 0) or opens it fully (mode 2).

#include <cstdint>

#include "world/put_task.h"

namespace kwal {

inline constexpr float kSlideDoorOpen = -12.5f;
inline constexpr std::int32_t kSlideDoorModel = 2495;

class TMovingDoor : public TPutTask {
 public:
  explicit TMovingDoor(const PutBody& body) : body(body) {}
  void ctrl() override;

  PutBody body;
  bool started = false;
  float offset = 0.0f;
  float speed = 0.0f;

 protected:
  // The fully open offset, and one frame of the opening.
  virtual float OpenOffset() const = 0;
  virtual void Move() = 0;
  // The door's placement: position and turn about Y.
  Matrix4 Placement() const;
};

class TDoorSlide : public TMovingDoor {
 public:
  using TMovingDoor::TMovingDoor;
  void disp() override;

 protected:
  float OpenOffset() const override { return kSlideDoorOpen; }
  void Move() override;
};

class TDoorUp : public TMovingDoor {
 public:
  using TMovingDoor::TMovingDoor;
  void disp() override;

 protected:
  float OpenOffset() const override;
  void Move() override;
};

}  // namespace kwal
