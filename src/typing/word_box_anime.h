#pragma once
// Word-box animations: everything a box shows for a moment (the character
// just typed, a miss flash, the lock-on brackets, the finishing effect) is a
// small animation object kept in a `WordBoxAnimeMgrClass` list. Every box
// embeds one list; the word-box manager keeps one more for the finishing
// effects, which outlive their box, and for the large miss mark. The list
// owns its animations and steps them once a frame.

#include <cstdint>
#include <list>
#include <memory>

#include "typing/word_box_rect.h"

namespace kwal {

class SingleWordBoxClass;

// Animation kinds.
inline constexpr int kAnimeKeyFlash = 1;
inline constexpr int kAnimeMissFlash = 2;
inline constexpr int kAnimeMissMark = 3;
inline constexpr int kAnimeTarget = 4;
inline constexpr int kAnimeBroken = 5;
inline constexpr int kAnimeBlinkOrFade = 6;
inline constexpr int kAnimeMultiTimer = 7;
inline constexpr int kAnimeMultiBlur = 8;

// Animation states: new, running, finished (deleted on the next update);
// kinds may run in states 3 and above.
inline constexpr int kAnimeNew = 0;
inline constexpr int kAnimeRunning = 1;
inline constexpr int kAnimeFinished = 2;

// Sides: 0 and 1 a player's reaction, 2 the box as a whole, -1 no side.
inline constexpr int kAnimeWholeBox = 2;
inline constexpr int kAnimeNoSide = -1;

class WordBoxAnimeClass {
 public:
  WordBoxAnimeClass(int kind, int side, SingleWordBoxClass* owner);
  WordBoxAnimeClass(const WordBoxAnimeClass&) = delete;
  WordBoxAnimeClass& operator=(const WordBoxAnimeClass&) = delete;
  virtual ~WordBoxAnimeClass() = default;

  // True when the animation may run.
  virtual bool Start() { return false; }
  // False when the animation has ended.
  virtual bool Step();
  virtual void End() {}
  virtual void Draw() {}
  virtual void SetState(int new_state);
  virtual void SetPhase(int new_phase);
  // Device lost and restored: kinds holding a texture give it back and take
  // a fresh one.
  virtual void Invalidate() {}
  virtual void Restore() {}

  int kind;
  int side;
  int state = kAnimeNew;
  int phase = 0;
  int frames = 0;
  WordBoxRect rect;
  SingleWordBoxClass* owner;
};

class WordBoxAnimeMgrClass {
 public:
  WordBoxAnimeMgrClass() = default;
  WordBoxAnimeMgrClass(const WordBoxAnimeMgrClass&) = delete;
  WordBoxAnimeMgrClass& operator=(const WordBoxAnimeMgrClass&) = delete;
  ~WordBoxAnimeMgrClass() = default;

  bool Init() { return true; }
  // Starts new animations, steps running ones and deletes those that ended.
  void Update();
  void Release() { Clear(); }
  // Draws the animations in states 1 and 3 to 7, in list order; nothing
  // while no word-box manager exists.
  void Draw();
  // Null adds nothing.
  bool Add(std::unique_ptr<WordBoxAnimeClass> animation);
  void RemoveBySideKind(int side, int kind);
  void RemoveBySide(int side);
  void Clear() { list_.clear(); }
  int CountKind(int kind) const;
  int Count() const { return static_cast<int>(list_.size()); }
  // Null when i is out of range.
  WordBoxAnimeClass* GetAt(int i) const;
  void Invalidate();
  void Restore();

 private:
  std::list<std::unique_ptr<WordBoxAnimeClass>> list_;
};

// Whether an animation in this state is drawn.
bool IsAnimeDrawnInState(int state);

}  // namespace kwal
