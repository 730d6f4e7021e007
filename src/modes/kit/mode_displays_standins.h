#pragma once
// STAND-IN for the in-play display elements of the modes (`Ready`, `Go`,
// `GameMessage`, `GameEffect`, `GameDispNormalTexture`, `GameDispMiss`)
// until the in-game displays land: each keeps its interface (step, draw,
// is-finished and its setter), shows nothing and reports its draws. The
// display code replaces this file; the mode kit keeps its members.

#include <cstdint>

namespace kwal {

class _Disp {
 public:
  virtual ~_Disp() = default;
  virtual void Step() {}
  virtual void Draw();
  virtual bool IsFinished() { return false; }
};

class Ready : public _Disp {};
class Go : public _Disp {};
class GameMessage : public _Disp {
 public:
  void Set(std::int32_t message, float x, float y, float scale);
};
class GameEffect : public _Disp {
 public:
  void Set(float x, float y, float scale);
};
class GameDispMiss : public _Disp {};
class GameDispNormalTexture : public _Disp {
 public:
  void Show(std::int32_t id, float x, float y, float z, std::int32_t frames, float scale);
};

}  // namespace kwal
