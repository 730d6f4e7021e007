#include "typing/clone_opponent.h"

namespace kwal {
namespace {

// Side 1 without a clone: mode 0, no target, no commands, so the manager
// serves side 1 from its keyboard.
class NoCloneOpponent final : public CloneOpponent {
 public:
  int GetChar() override { return 0; }
  int GetMode() override { return kCloneModeNone; }
  int GetRawMode() override { return kCloneModeNone; }
  void SetMode(int) override {}
  SingleWordBoxClass* GetTarget() override { return nullptr; }
  void SetTarget(SingleWordBoxClass*) override {}
  bool NextKeyIsMiss() override { return false; }
  bool IsHolding() override { return false; }
  void SetDoneFlag() override {}
};

NoCloneOpponent g_no_clone;
CloneOpponent* g_clone = &g_no_clone;

}  // namespace

void SetCloneOpponent(CloneOpponent* clone) { g_clone = clone != nullptr ? clone : &g_no_clone; }

CloneOpponent& GetCloneOpponent() { return *g_clone; }

}  // namespace kwal
