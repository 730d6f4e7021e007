#pragma once
// `IPut`: an object of a stage-effect group, placed from a 44-byte entry
// (+0 kind, +4 resource id, +8 position, +20 rotation X, Y, Z, then the
// cancel mode and the appear and remove frames, which the group reads). The
// group creates it at its appear frame, steps and draws it every frame, and
// deletes it (after `Stop`) at its remove frame, at the group's end or on a
// mode-0 cancel.
//
//   CModelPut        a static model; ended from its first frame
//   CDynamicPut      an animated model played once; the last pose stays
//   CDynamicFadePut  an animated model played once, then faded out over 40 steps
//   CFCVPut          an FCV effect played once
//   CFCVLoopPut      an FCV effect played in a loop

#include <cstdint>

#include "engine/math_types.h"
#include "world/dynamic/dynamic_class.h"
#include "world/effects/fcv_eff_class.h"
#include "world/put_record.h"

namespace kwal {

inline constexpr std::size_t kPutEntryBytes = 44;
inline constexpr std::int32_t kFadePutSteps = 40;

class IPut {
 public:
  virtual void Ctrl() = 0;
  virtual void Disp() = 0;
  virtual void Finish() = 0;
  virtual int IsEnd() = 0;
  virtual void Stop() = 0;
  virtual ~IPut() = default;
};

// The placement of an entry: its position, then its rotation about Z, Y, X.
Matrix4 PutEntryMatrix(const PutBody& entry);

class CModelPut : public IPut {
 public:
  explicit CModelPut(const PutBody& entry);
  void Ctrl() override {}
  void Disp() override;
  void Finish() override {}
  int IsEnd() override { return 1; }
  void Stop() override {}

  PutBody entry;
  Matrix4 world;
};

class CDynamicPut : public IPut, public DynamicClass {
 public:
  explicit CDynamicPut(const PutBody& entry);
  void Ctrl() override;
  void Disp() override;
  void Finish() override { time = end_time; }
  int IsEnd() override { return finished ? 1 : 0; }
  void Stop() override {}

  PutBody entry;
  Matrix4 world;
  bool finished = false;
};

class CDynamicFadePut : public IPut, public DynamicClass {
 public:
  explicit CDynamicFadePut(const PutBody& entry);
  void Ctrl() override;
  void Disp() override;
  void Finish() override { time = end_time; }
  int IsEnd() override { return finished ? 1 : 0; }
  void Stop() override {}
  // The alpha the next draw uses.
  float Alpha() const { return static_cast<float>(kFadePutSteps - fade_counter) / kFadePutSteps; }

  PutBody entry;
  Matrix4 world;
  std::int32_t fade_counter = 0;
  bool finished = false;
};

class CFCVPut : public IPut {
 public:
  explicit CFCVPut(const PutBody& entry);
  void Ctrl() override;
  void Disp() override;
  void Finish() override { effect.time = effect.end_time; }
  int IsEnd() override { return finished ? 1 : 0; }
  void Stop() override { effect.ReleaseInstances(); }

  PutBody entry;
  Matrix4 world;
  fcvEffClass effect;
  bool finished = false;
};

class CFCVLoopPut : public IPut {
 public:
  explicit CFCVLoopPut(const PutBody& entry);
  void Ctrl() override;
  void Disp() override;
  void Finish() override { effect.time = effect.end_time; }
  int IsEnd() override { return 1; }
  void Stop() override { effect.ReleaseInstances(); }

  PutBody entry;
  Matrix4 world;
  fcvEffClass effect;
};

}  // namespace kwal
