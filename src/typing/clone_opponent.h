#pragma once
// What the word-box manager asks of the clone opponent, the recorded player
// who types as side 1: its mode, its current command, the box it types at
// and whether its next key is a miss. The clone task installs itself while
// it lives; without one the answers are those of no clone (mode 0, no
// target), which leaves side 1 to its keyboard.

namespace kwal {

class SingleWordBoxClass;

// The clone's modes that the manager tests and sets.
inline constexpr int kCloneModeNone = 0;
inline constexpr int kCloneModeIdle = 3;
inline constexpr int kCloneModeTyping = 4;
inline constexpr int kCloneModeJudged = 5;
inline constexpr int kCloneModeLocking = 6;
inline constexpr int kCloneModeTargetGiven = 7;

class CloneOpponent {
 public:
  virtual ~CloneOpponent() = default;

  // `CloneGetChar`: the current command: '1' take player 0's target while
  // player 0 is under half way, '*' drop without release, '+' drop with
  // release, '0' give up at the last unit, '-' switch to player 0's target.
  // These are the clone's DNA types 49, 42, 43, 48 and 45 read as characters.
  virtual int GetChar() = 0;
  // `CloneGetMode` (0 when there is no clone) and `CloneGetRawMode`.
  virtual int GetMode() = 0;
  virtual int GetRawMode() = 0;
  virtual void SetMode(int mode) = 0;
  // `CloneGetTarget` / `CloneSetTarget`: the box the clone types at; setting
  // none puts the clone back to mode 3.
  virtual SingleWordBoxClass* GetTarget() = 0;
  virtual void SetTarget(SingleWordBoxClass* box) = 0;
  virtual bool NextKeyIsMiss() = 0;
  // The done flag: a rule that restarts or drops the clone's word has fired
  // for its current box.
  virtual bool IsHolding() = 0;
  virtual void SetDoneFlag() = 0;
};

// Null puts back the answers of no clone.
void SetCloneOpponent(CloneOpponent* clone);
CloneOpponent& GetCloneOpponent();

}  // namespace kwal
