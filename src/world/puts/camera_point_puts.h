#pragma once
// The camera-point puts: one stage object per put record, timed by the
// camera's progress along its paths. Three families draw three things:
// `TMDL_` a static model, `TDYN_` an animated model (`DynamicClass`),
// `TFCVE_` an FCV effect. The suffix tells the timing:
//
//   kind class          body  shown              animation            ends
//   4    TMDL_CP        P     start point        -                    end point
//   8    TMDL_S_CP      S     start point        -                    end point
//   6    TMDL_RCP       R     creation           -                    its point
//   10   TDYN_CP        P     start point        advance, clamp       end point
//   13   TDYN_S_CP      P     creation (time 0)  advance, clamp       end point
//   14   TDYN_S_CP_FLG  G     creation           after the start flag  the end flag
//   15   TDYN_F_CP      F     start point        from its start time  end point
//   16   TDYN_SC_CP     S     creation           advance, clamp       end point
//   17   TDYN_L_CP      R     creation           loop from creation   its point
//   11   TDYN_RCP       R     creation           from creation        its point
//   18   TDYN_EC        E     start point        after the enemy count end point
//   20   TFCVE_CP       P     start point        once; ends with it   end point
//   21   TFCVE_S_CP     S     start point        once, holds the end  end point
//   23   TFCVE_L_CP     P     start point        loop (unseen before) end point
//   24   TFCVE_F_CP     T     start point        frozen at its time   end point
//   25   TFCVE_FP_CP    T     start point        from its time, once  end point
//
// A step inside one `ctrl` comes before the start, end and cancel tests and
// is judged by the state at the start of the call, so an animation begins to
// advance on the frame after its start point. A started put never waits
// again. Dying is immediate: nothing runs or draws after it.

#include <cstdint>

#include "world/dynamic/dynamic_class.h"
#include "world/effects/fcv_eff_class.h"
#include "world/put_dispatch.h"
#include "world/put_task.h"

namespace kwal {

// What the camera-point puts share: the body, its timing, the started flag.
class TCameraPointPut : public TPutTask {
 public:
  TCameraPointPut(const PutBody& body, PutFamily family);

  bool IsStarted() const { return timing_state.started; }

  PutBody body;
  PutTiming timing;
  PutTimingState timing_state;
};

// ---- Static models ----

class TMDL_CP : public TCameraPointPut {
 public:
  explicit TMDL_CP(const PutBody& body) : TMDL_CP(body, PutFamily::kP) {}
  void ctrl() override;
  void disp() override;

 protected:
  TMDL_CP(const PutBody& body, PutFamily family) : TCameraPointPut(body, family) {}
};

class TMDL_S_CP : public TMDL_CP {
 public:
  explicit TMDL_S_CP(const PutBody& body) : TMDL_CP(body, PutFamily::kS) {}
};

class TMDL_RCP : public TCameraPointPut {
 public:
  explicit TMDL_RCP(const PutBody& body) : TCameraPointPut(body, PutFamily::kR) {}
  void ctrl() override;
  void disp() override;
};

// ---- Animated models ----

class TDynPut : public TCameraPointPut, public DynamicClass {
 public:
  void disp() override;
  // Whether the model is drawn now.
  virtual bool IsShown() const { return IsStarted(); }

 protected:
  TDynPut(const PutBody& body, PutFamily family);
  // The advance with the clamp.
  void Advance() { AdvanceTime(1.0f); }
  // The usual order: a step while started, then the start, end and cancel
  // tests; mode 2 of the cancel puts the time at the end.
  void StepThenTest();
};

class TDYN_CP : public TDynPut {
 public:
  explicit TDYN_CP(const PutBody& body) : TDynPut(body, PutFamily::kP) {}
  void ctrl() override { StepThenTest(); }
};

class TDYN_S_CP : public TDynPut {
 public:
  explicit TDYN_S_CP(const PutBody& body) : TDynPut(body, PutFamily::kP) {}
  void ctrl() override { StepThenTest(); }
  bool IsShown() const override { return true; }
};

class TDYN_S_CP_FLG : public TDynPut {
 public:
  explicit TDYN_S_CP_FLG(const PutBody& body) : TDynPut(body, PutFamily::kG) {}
  void ctrl() override;
  bool IsShown() const override { return true; }
};

class TDYN_F_CP : public TDynPut {
 public:
  explicit TDYN_F_CP(const PutBody& body);
  void ctrl() override { StepThenTest(); }
};

class TDYN_SC_CP : public TDynPut {
 public:
  explicit TDYN_SC_CP(const PutBody& body);
  void ctrl() override { StepThenTest(); }
  bool IsShown() const override { return true; }
};

class TDYN_L_CP : public TDynPut {
 public:
  explicit TDYN_L_CP(const PutBody& body) : TDynPut(body, PutFamily::kR) {}
  void ctrl() override;
  bool IsShown() const override { return true; }
};

class TDYN_RCP : public TDynPut {
 public:
  explicit TDYN_RCP(const PutBody& body) : TDynPut(body, PutFamily::kR) {}
  void ctrl() override { StepThenTest(); }
  bool IsShown() const override { return true; }
};

class TDYN_EC : public TDynPut {
 public:
  explicit TDYN_EC(const PutBody& body) : TDynPut(body, PutFamily::kE) {}
  void ctrl() override;
  bool IsShown() const override { return ec_state != 0; }

  // 0 waiting for the start point, 1 waiting for the enemy count, 2 playing.
  std::int32_t ec_state = 0;
};

// ---- FCV effects ----

class TFcvPut : public TCameraPointPut {
 public:
  void disp() override;

  fcvEffClass effect;

 protected:
  TFcvPut(const PutBody& body, PutFamily family);
  // The effect stopped and the task gone.
  void StopAndDie();
  // The end point and the cancel rule (mode 0 goes, mode 2 puts the effect
  // at its end and counts as started); true when the put went.
  bool TestEndAndCancel();
  // The start time of the T family, evaluated once.
  void FreezeAtStartTime();
};

class TFCVE_CP : public TFcvPut {
 public:
  explicit TFCVE_CP(const PutBody& body) : TFcvPut(body, PutFamily::kP) {}
  void ctrl() override;
};

class TFCVE_S_CP : public TFcvPut {
 public:
  explicit TFCVE_S_CP(const PutBody& body) : TFcvPut(body, PutFamily::kS) {}
  void ctrl() override;
};

class TFCVE_L_CP : public TFcvPut {
 public:
  explicit TFCVE_L_CP(const PutBody& body) : TFcvPut(body, PutFamily::kP) {}
  void ctrl() override;
};

class TFCVE_F_CP : public TFcvPut {
 public:
  explicit TFCVE_F_CP(const PutBody& body) : TFcvPut(body, PutFamily::kT) { FreezeAtStartTime(); }
  void ctrl() override;
};

class TFCVE_FP_CP : public TFcvPut {
 public:
  explicit TFCVE_FP_CP(const PutBody& body) : TFcvPut(body, PutFamily::kT) { FreezeAtStartTime(); }
  void ctrl() override;
};

// The factory of a camera-point put kind (4 to 25); null for other kinds.
PutFactory CameraPointPutFactory(std::int32_t kind);

}  // namespace kwal
