/*
 * Turns a 44-byte entry into something drawable: the constructors compute the world matrix once,
 * and each later draw reuses it. A Ctrl call moves the animation or effect on by 1.0, and for the
 * puts that play once it sets `finished`, which IsEnd reports. What `finished` does to drawing
 * differs: the plain animation keeps drawing, while the fading one and the single-play effect draw
 * nothing more.
 */
#include "world/puts/iput.h"

#include "app/models/model_banks.h"
#include "engine/matrix_stack.h"
#include "world/put_matrix.h"

namespace kwal {
namespace {

constexpr std::size_t kEntryId = 4;
constexpr std::size_t kEntryPosition = 8;
constexpr std::size_t kEntryRotation = 20;

std::int32_t EntryId(const PutBody& entry) { return entry.Int(kEntryId); }

}  // namespace

Matrix4 PutEntryMatrix(const PutBody& entry) {
  Matrix4 m = kIdentityMatrix;
  MatrixTranslateVec(entry.Position(kEntryPosition), &m);
  const auto angle = [&](std::size_t axis) {
    return static_cast<Angle16>(entry.Int(kEntryRotation + 4 * axis));
  };
  // Axis 2 reads offset 28, axis 1 offset 24 and axis 0 offset 20, so Z, Y and X are passed in
  // that order.
  MatrixRotateZYX(angle(2), angle(1), &m, angle(0));
  return m;
}

CModelPut::CModelPut(const PutBody& body) : entry(body), world(PutEntryMatrix(body)) {}

void CModelPut::Disp() { DrawModelAt(EntryId(entry), world); }

CDynamicPut::CDynamicPut(const PutBody& body)
    : DynamicClass(EntryId(body)), entry(body), world(PutEntryMatrix(body)) {}

void CDynamicPut::Ctrl() {
  if (finished) return;
  if (AdvanceTime(1.0f) != 0) finished = true;
}

void CDynamicPut::Disp() { Draw(world); }

CDynamicFadePut::CDynamicFadePut(const PutBody& body)
    : DynamicClass(EntryId(body)), entry(body), world(PutEntryMatrix(body)) {}

void CDynamicFadePut::Ctrl() {
  if (finished) return;
  AdvanceTime(1.0f);
  // Whole parts are compared, so an end time of 59.5 counts as reached at 59.0. After 10 counted
  // calls Alpha gives 30 / 40 = 0.75.
  if (static_cast<std::int32_t>(time) == static_cast<std::int32_t>(end_time)) ++fade_counter;
  if (fade_counter >= kFadePutSteps) finished = true;
}

void CDynamicFadePut::Disp() {
  if (!finished) DrawAlpha(world, Alpha());
}

CFCVPut::CFCVPut(const PutBody& body) : entry(body), world(PutEntryMatrix(body)) {
  effect.Setup(EntryId(body));
}

void CFCVPut::Ctrl() {
  if (effect.AdvanceOnce(1.0f)) {
    finished = true;
  } else {
    effect.Step();
  }
}

void CFCVPut::Disp() {
  if (finished) return;
  KzLoadMatrix(&world);
  effect.Draw();
}

CFCVLoopPut::CFCVLoopPut(const PutBody& body) : entry(body), world(PutEntryMatrix(body)) {
  effect.Setup(EntryId(body));
}

void CFCVLoopPut::Ctrl() {
  effect.AdvanceLoop(1.0f);
  effect.Step();
}

void CFCVLoopPut::Disp() {
  KzLoadMatrix(&world);
  effect.Draw();
}

}  // namespace kwal
