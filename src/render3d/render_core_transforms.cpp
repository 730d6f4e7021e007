/*
 * Converts engine matrices to the device's form, hands them over and remembers what deferred
 * drawing and texture stages need later. World, view and projection go to the device at once, and
 * the last two also take a slot in the matrix list. Texture matrices are merely stored by their
 * setters; KzApplyTextureMatrix sends one when a stage needs it. Both stores are single static
 * objects shared by all callers. The matrix list must be reset only after the queued draws that
 * refer to its slots are done.
 */
#include "render3d/render_core_transforms.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/gfx/gfx_device.h"
#include "platform/log.h"
#include "render3d/render_core.h"

namespace kwal {

using platform::D3DMATRIX;
using platform::GfxDevice;

namespace {

// `view` and `projection` are slot numbers, not matrices. Slots at or above `count` may still hold
// an earlier pass's values.
struct MatrixList {
  std::array<D3DMATRIX, kMatrixListSlots> slots;
  int32_t count = 0;
  int32_t view = -1;
  int32_t projection = -1;
  bool full_reported = false;
};

// Being a local static, the list is built on first use, whichever caller comes first.
MatrixList& List() {
  static MatrixList list;
  return list;
}

// The 2D-reflection start matrix: x -> u = 0.5 x + 0.5, y -> v = -0.5 y + 0.5.
constexpr D3DMATRIX kReflection2DStart = {
    {{0.5f, 0, 0, 0}, {0, -0.5f, 0, 0}, {0, 0, 1, 0}, {0.5f, 0.5f, 0, 1}}};
constexpr uint32_t kSetCount = 3;
constexpr uint32_t kStages = platform::kTextureStageCount;

// `given` compares addresses, not contents. That works because `sets` never moves, but every
// change made in place must clear the matching entry.
struct TextureMatrices {
  std::array<std::array<D3DMATRIX, kStages>, kSetCount> sets;
  // Per stage the matrix last given to the device; null for none.
  std::array<const D3DMATRIX*, kStages> given{};

  TextureMatrices() { Reset(); }
  void Reset() {
    for (uint32_t stage = 0; stage < kStages; ++stage) {
      sets[static_cast<uint32_t>(TextureMatrixSet::kCoordTransform)][stage] = platform::kIdentityMatrix;
      sets[static_cast<uint32_t>(TextureMatrixSet::kCubeReflection)][stage] = platform::kIdentityMatrix;
      sets[static_cast<uint32_t>(TextureMatrixSet::kReflection2D)][stage] = kReflection2DStart;
    }
    // The matrices above were overwritten at unchanged addresses, so the next apply has to send
    // them again.
    given.fill(nullptr);
  }
  D3DMATRIX& At(TextureMatrixSet set, uint32_t stage) { return sets[static_cast<uint32_t>(set)][stage]; }
};

TextureMatrices& Textures() {
  static TextureMatrices matrices;
  return matrices;
}

// A plain byte copy: both matrix types must keep the same size and element order.
D3DMATRIX ToDevice(const Matrix4& matrix) {
  D3DMATRIX out;
  std::memcpy(&out, &matrix, sizeof out);
  return out;
}

Matrix4 ToEngine(const D3DMATRIX& matrix) {
  Matrix4 out;
  std::memcpy(&out, &matrix, sizeof out);
  return out;
}

// Stores the converted matrix in the next slot; -1 when the list is full.
int32_t Record(const D3DMATRIX& matrix) {
  MatrixList& list = List();
  if (list.count >= kMatrixListSlots) {
    if (!list.full_reported) {
      platform::LogWarning(
          "render core: the matrix list holds %d matrices; no more are recorded in this pass",
          kMatrixListSlots);
      list.full_reported = true;
    }
    return -1;
  }
  // With 1999 matrices held, this fills slot 1999 and returns 1999; the next call finds the count
  // at 2000 and returns -1.
  list.slots[list.count] = matrix;
  return list.count++;
}

// A changed matrix no longer is the one the stage was given.
void ForgetIfGiven(uint32_t stage, const D3DMATRIX& changed) {
  // Without this, KzApplyTextureMatrix would see the same address and skip sending the new values.
  TextureMatrices& textures = Textures();
  if (textures.given[stage] == &changed) textures.given[stage] = nullptr;
}

}  // namespace

bool KzSetWorldMatrix(const Matrix4& matrix) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  const D3DMATRIX world = ToDevice(matrix);
  device->SetTransform(platform::D3DTS_WORLD, &world);
  return true;
}

bool KzSetView(const Matrix4& matrix) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  D3DMATRIX view = ToDevice(matrix);
  // With row vectors the third column yields the output z, so a point at z -10 before the camera
  // comes out at +10.
  for (auto& row : view.m) row[2] = -row[2];
  device->SetTransform(platform::D3DTS_VIEW, &view);
  // When the list is full this stores -1 over the earlier index, so a later draw is not paired
  // with an outdated view.
  List().view = Record(view);
  return true;
}

bool KzSetProjection(const Matrix4& matrix) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return false;
  D3DMATRIX projection = ToDevice(matrix);
  // The third row is what view z is multiplied by; negating it cancels the negation made in
  // KzSetView.
  for (float& element : projection.m[2]) element = -element;
  device->SetTransform(platform::D3DTS_PROJECTION, &projection);
  List().projection = Record(projection);
  return true;
}

bool KzGetProjection(Matrix4* out) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr || out == nullptr) return false;
  D3DMATRIX projection;
  if (platform::Failed(device->GetTransform(platform::D3DTS_PROJECTION, &projection))) return false;
  // Negating the same row a second time gives back the engine's matrix.
  for (float& element : projection.m[2]) element = -element;
  *out = ToEngine(projection);
  return true;
}

// Near and far are recovered from the projection itself. With P33 = P43 = -1.25, near is 1 and far
// is 1 x -1.25 / -0.25 = 5; a distance of 2 then gives -0.625 + 1.25 = 0.625. This needs a
// perspective projection, as P33 is a divisor.
float KzDepthForDistance(float distance, float* out_reciprocal) {
  // Written before the projection is read, so the caller gets it even when the function returns 0
  // for want of a device.
  if (out_reciprocal != nullptr) *out_reciprocal = distance > 0.0f ? 1.0f / distance : 0.0f;
  Matrix4 projection = kIdentityMatrix;
  if (!KzGetProjection(&projection)) return 0.0f;
  const float p33 = projection.m[2][2];
  const float p43 = projection.m[3][2];
  const float near_distance = p43 / p33;
  const float far_distance = near_distance * p33 / (p33 + 1.0f);
  if (distance <= near_distance) return 0.0f;
  if (distance >= far_distance) return 1.0f;
  return p43 / distance - p33;
}

int32_t KzMatrixListCount() { return List().count; }
int32_t KzCurrentViewIndex() { return List().view; }
int32_t KzCurrentProjectionIndex() { return List().projection; }

// The pointer leads into the shared list: after a reset, new recordings overwrite what it points
// to.
const D3DMATRIX* KzMatrixListSlot(int32_t index) {
  const MatrixList& list = List();
  if (index < 0 || index >= list.count) return nullptr;
  return &list.slots[index];
}

// Each successful call takes a new slot, even if the world transform has not changed since the
// last one.
int32_t KzCaptureWorldMatrix() {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr) return -1;
  D3DMATRIX world = platform::kIdentityMatrix;
  device->GetTransform(platform::D3DTS_WORLD, &world);
  return Record(world);
}

// Indexes handed out before this call must no longer be used; they would soon name other matrices.
void KzResetMatrixList() {
  MatrixList& list = List();
  list.count = 0;
  list.view = -1;
  list.projection = -1;
  list.full_reported = false;
}

void KzSetReflectionMatrix2D(uint32_t stage, const Matrix4& matrix) {
  if (stage >= kStages) return;
  D3DMATRIX& target = Textures().At(TextureMatrixSet::kReflection2D, stage);
  target = ToDevice(matrix);
  ForgetIfGiven(stage, target);
}

void KzSetReflectionMatrices2D(const Matrix4& matrix) {
  for (uint32_t stage = 0; stage < kStages; ++stage) KzSetReflectionMatrix2D(stage, matrix);
}

void KzSetUVMatrix(uint32_t stage, const Matrix4& matrix) {
  if (stage >= kStages) return;
  D3DMATRIX& target = Textures().At(TextureMatrixSet::kCoordTransform, stage);
  target = ToDevice(matrix);
  // The device extends a two-component coordinate to (u, v, 1, 0), so row 2 is added and row 3 is
  // lost. A shift of 0.25 in m[3][0] moves to m[2][0] and gives u + 0.25. The identity has zeros
  // in all four places and stays as it is.
  std::swap(target.m[2][0], target.m[3][0]);
  std::swap(target.m[2][1], target.m[3][1]);
  ForgetIfGiven(stage, target);
}

void KzSetUVMatrixStage2(const Matrix4& matrix) { KzSetUVMatrix(2, matrix); }

const D3DMATRIX& KzGetTextureMatrix(TextureMatrixSet set, uint32_t stage) {
  // A stage out of range gets stage 0's matrix, so the reference is valid for any stage number.
  return Textures().At(set, stage < kStages ? stage : 0);
}

void KzApplyTextureMatrix(uint32_t stage, TextureMatrixSet set) {
  GfxDevice* device = KzGetDevice();
  if (device == nullptr || stage >= kStages) return;
  TextureMatrices& textures = Textures();
  const D3DMATRIX& matrix = textures.At(set, stage);
  // Every set and stage has its own address, so switching a stage to another set is noticed as
  // well.
  if (textures.given[stage] == &matrix) return;
  textures.given[stage] = &matrix;
  device->SetTransform(platform::D3DTS_TEXTURE0 + stage, &matrix);
}

// Afterwards the next apply on each stage reaches the device, whatever was given before; the
// stored matrices keep their values.
void KzForgetTextureMatrices() { Textures().given.fill(nullptr); }

void KzResetTextureMatrices() { Textures().Reset(); }

}  // namespace kwal
