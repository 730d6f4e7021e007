#pragma once
// The third boss's phase scripts: short programs of {op, a, b} instructions
// that walk the boss through its entrance, the loop of attacks, its defeat
// and its leaving. Each frame the machine runs instructions until one waits
// (the pointer stays) or ends the frame.

#include <array>
#include <cstdint>
#include <span>

namespace kwal {

struct Boss3Instruction {
  std::int32_t op = 0;
  std::int32_t a = 0;
  std::int32_t b = 0;
};

inline constexpr int kBoss3PhaseCount = 6;

// The phases.
inline constexpr int kBoss3Entrance = 0;
inline constexpr int kBoss3Fight = 1;
inline constexpr int kBoss3Leaving = 2;
inline constexpr int kBoss3Defeat = 3;
inline constexpr int kBoss3Stopped = 4;

// What the instructions act on.
class Boss3ScriptHost {
 public:
  virtual ~Boss3ScriptHost() = default;
  // The camera is on the path at the time or later, or the stage skips.
  virtual bool CameraReached(int path, int time) = 0;
  virtual bool IsStageModePlay() = 0;
  virtual void StartAttack() = 0;
  virtual void EndAttack() = 0;
  // Attacking parts are still busy or the camera still moves.
  virtual bool IsAttackBusy() = 0;
  // Stores the phase and its hooks.
  virtual void SetPhase(int phase) = 0;
  virtual void AddEnemiesPresent(int delta) = 0;
  virtual void AddEnemiesAlive(int delta) = 0;
  virtual void SetLookPointOff(bool off) = 0;
  virtual void ResetCameraSlots() = 0;
  virtual std::int32_t Random() = 0;
  virtual void SuspendDamage(bool on) = 0;
  virtual void SpawnStandingParts() = 0;
};

class Boss3Script {
 public:
  // The script of a phase (phases 4 and 5 share one).
  static std::span<const Boss3Instruction> ForPhase(int phase);

  // Starts `phase`'s script from its first instruction.
  void Enter(int phase);
  // Runs until an instruction waits or ends the frame.
  void Run(Boss3ScriptHost& host);
  // The tables of instruction indices that op 18 jumps through; the phase
  // scripts use none.
  void SetPickTables(std::span<const std::span<const int>> tables) { pick_tables_ = tables; }

  int phase() const { return phase_; }
  int pointer() const { return pointer_; }
  int next_phase() const { return next_phase_; }
  int pick() const { return pick_; }
  int loop_mark() const { return loop_mark_; }
  bool stopped() const { return stopped_; }

  void set_next_phase(int phase) { next_phase_ = phase; }

 private:
  // Leaves the pointer where it is for good, with a diagnostic: a damaged
  // instruction must not send the boss anywhere.
  void Stop(const char* why);
  void GoToPhase(Boss3ScriptHost& host, int phase);

  std::span<const Boss3Instruction> script_;
  std::span<const std::span<const int>> pick_tables_;
  int phase_ = 0;
  int pointer_ = 0;
  int loop_mark_ = -1;
  int wait_instruction_ = -1;
  int wait_counter_ = 0;
  int next_phase_ = kBoss3Fight;
  int pick_ = 0;
  bool stopped_ = false;

 public:
  // For tests: a script of their own.
  void EnterScript(std::span<const Boss3Instruction> script);
};

}  // namespace kwal
