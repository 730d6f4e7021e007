// STAND-IN for the clone opponent of the network services, which does not
// exist yet: a clone that never plays (mode 0, no target, no commands).
#include "engine/standin_trace.h"
#include "typing/clone_opponent.h"

namespace kwal {
namespace {

class AbsentClone final : public CloneOpponent {
 public:
  int GetChar() override { return 0; }
  int GetMode() override { return kCloneModeNone; }
  int GetRawMode() override { return kCloneModeNone; }
  void SetMode(int) override { NoteStandInCall("CloneSetMode"); }
  SingleWordBoxClass* GetTarget() override { return nullptr; }
  void SetTarget(SingleWordBoxClass*) override { NoteStandInCall("CloneSetTarget"); }
  bool NextKeyIsMiss() override { return false; }
  bool IsHolding() override { return false; }
  void SetDoneFlag() override { NoteStandInCall("CloneSetDoneFlag"); }
};

AbsentClone g_absent_clone;
CloneOpponent* g_clone = &g_absent_clone;

}  // namespace

void SetCloneOpponent(CloneOpponent* clone) { g_clone = clone != nullptr ? clone : &g_absent_clone; }

CloneOpponent& GetCloneOpponent() { return *g_clone; }

}  // namespace kwal
