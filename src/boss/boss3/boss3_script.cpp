/*
 * Holds the phase scripts and the machine that steps through them one frame at a time. Enter loads
 * a phase's script and resets the pointer, and Run then executes instructions against the host
 * until one waits, changes phase or ends the frame. Control passes from script to script through
 * ops 7 and 9, which tell the host first and then load the new script, so its first instruction
 * runs on the next call of Run.
 */
#include "boss/boss3/boss3_script.h"

#include <algorithm>

#include "engine/frame_scale.h"
#include "platform/log.h"

namespace kwal {
namespace {

using I = Boss3Instruction;

constexpr std::array<I, 6> kEntrance = {{{2, 78, 210}, {21}, {12}, {13, 1}, {14, 1}, {7, 1}}};
// Op 1 after the attack's start (op 4) gives it a frame: Boss3Task::StartAttack zeroes the values
// that op 5 asks about, so without the break ops 5 and 6 would end the attack at once.
constexpr std::array<I, 9> kFight = {{{8, 2}, {3, 180}, {10}, {3, 30}, {4}, {1}, {5}, {6}, {11}}};
constexpr std::array<I, 5> kDefeat = {{{19, 1}, {3, 60}, {14, 0}, {19, 0}, {9}}};
constexpr std::array<I, 5> kLeaving = {{{13, 0}, {15, 0}, {16}, {2, 64, 200}, {7, 4}}};
constexpr std::array<I, 1> kStopped = {{{20, -1}}};

// Instructions run in one frame before the machine gives up: a script whose
// loop never waits would otherwise hold the frame for good.
constexpr int kMaxStepsPerFrame = 256;

}  // namespace

std::span<const Boss3Instruction> Boss3Script::ForPhase(int phase) {
  switch (phase) {
    case kBoss3Entrance:
      return kEntrance;
    case kBoss3Fight:
      return kFight;
    case kBoss3Leaving:
      return kLeaving;
    case kBoss3Defeat:
      return kDefeat;
    default:
      return kStopped;
  }
}

void Boss3Script::Enter(int phase) {
  phase_ = phase;
  EnterScript(ForPhase(phase));
}

// next_phase_ and pick_ are left alone: the {8, 2} of the fight script has to survive into the
// defeat script, whose {9} then goes to phase 2.
void Boss3Script::EnterScript(std::span<const Boss3Instruction> script) {
  script_ = script;
  pointer_ = 0;
  loop_mark_ = -1;
  wait_instruction_ = -1;
  wait_counter_ = 0;
  stopped_ = false;
}

void Boss3Script::Stop(const char* why) {
  if (!stopped_)
    platform::LogError("boss 3: the phase %d script stops at instruction %d: %s", phase_, pointer_, why);
  stopped_ = true;
}

void Boss3Script::GoToPhase(Boss3ScriptHost& host, int phase) {
  host.SetPhase(phase);
  Enter(phase);
}

void Boss3Script::Run(Boss3ScriptHost& host) {
  for (int steps = 0; steps < kMaxStepsPerFrame; ++steps) {
    if (stopped_) return;
    if (pointer_ < 0 || pointer_ >= static_cast<int>(script_.size())) {
      Stop("the pointer left the script");
      return;
    }
    const Boss3Instruction& in = script_[static_cast<std::size_t>(pointer_)];
    switch (in.op) {
      case 1:
        ++pointer_;
        return;
      case 2:
        if (!host.CameraReached(in.a, in.b)) return;
        ++pointer_;
        break;
      case 3:
        // The count is loaded on the first arrival only, so a scaled count of 30 returns 30 times
        // and lets the 31st visit through.
        if (wait_instruction_ != pointer_) {
          wait_instruction_ = pointer_;
          wait_counter_ = ScaleFrames50Hz(in.a);
        }
        if (wait_counter_ > 0) {
          --wait_counter_;
          return;
        }
        // Forgetting the wait makes the next arrival load the counter again; otherwise the loop's
        // {3, 30} would find it at 0 and pass without waiting from the second round on.
        wait_instruction_ = -1;
        ++pointer_;
        break;
      case 4:
        host.StartAttack();
        ++pointer_;
        break;
      case 5:
        if (host.IsAttackBusy()) return;
        ++pointer_;
        break;
      case 6:
        host.EndAttack();
        ++pointer_;
        break;
      case 7:
        GoToPhase(host, in.a);
        return;
      case 8:
        next_phase_ = in.a;
        ++pointer_;
        break;
      case 9:
        GoToPhase(host, next_phase_);
        return;
      case 10:
        loop_mark_ = pointer_;
        ++pointer_;
        break;
      case 11:
        if (loop_mark_ < 0) {
          Stop("no loop mark to go back to");
          return;
        }
        // Op 10 at index 2 leaves a mark of 2, so the fight resumes at index 3, its short wait.
        pointer_ = loop_mark_ + 1;
        return;
      case 12:
        if (!host.IsStageModePlay()) return;
        ++pointer_;
        break;
      case 13:
        host.AddEnemiesPresent(in.a > 0 ? 1 : -1);
        ++pointer_;
        break;
      case 14:
        host.AddEnemiesAlive(in.a > 0 ? 1 : -1);
        ++pointer_;
        break;
      case 15:
        host.SetLookPointOff(in.a == 0);
        ++pointer_;
        break;
      case 16:
        host.ResetCameraSlots();
        ++pointer_;
        break;
      case 17:
        pick_ = in.a > 0 ? host.Random() % in.a : 0;
        ++pointer_;
        break;
      case 18: {
        if (in.a < 0 || in.a >= static_cast<int>(pick_tables_.size())) {
          Stop("no such pick table");
          return;
        }
        const std::span<const int> table = pick_tables_[static_cast<std::size_t>(in.a)];
        if (pick_ < 0 || pick_ >= static_cast<int>(table.size())) {
          Stop("the pick lies past its table");
          return;
        }
        // The jump goes on in the same frame, and its target is checked at the top of the loop.
        pointer_ = table[static_cast<std::size_t>(pick_)];
        break;
      }
      case 19:
        host.SuspendDamage(in.a > 0);
        ++pointer_;
        break;
      case 20:
        return;
      case 21:
        host.SpawnStandingParts();
        ++pointer_;
        break;
      default:
        Stop("unknown instruction");
        return;
    }
  }
  platform::LogError("boss 3: the phase %d script ran %d instructions without waiting", phase_,
                     kMaxStepsPerFrame);
}

}  // namespace kwal
