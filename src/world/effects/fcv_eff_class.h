#pragma once
// `fcvEffClass` plays one FCV effect: its parts are built from the effect's
// table row and its key tracks, evaluated at the effect's time and drawn
// with the current matrix. Its owner (a task or a put) drives the time: one
// shot, loop or frozen. Every part state is allocated at set-up; stepping
// and drawing allocate nothing of their own.

#include <cstdint>
#include <vector>

#include "render3d/mesh_iterators.h"
#include "render3d/model_records.h"
#include "stage/fcv/key_tracks.h"
#include "world/effects/fcv_effect_table.h"

namespace kwal {

// Where a scrolled part's vertex keeps its texture coordinates, and their
// coordinates as built.
struct FcvScrollEntry {
  std::int32_t mesh;
  std::int32_t group;
  std::int32_t vertex;
  std::int32_t uv_offset;  // bytes into the vertex
  float base_u;
  float base_v;
};

struct FcvPartState {
  bool usable = false;  // false: the row was bad, or its data could not be read
  FcvTracks tracks;
  std::int16_t first_time = 0;
  std::int16_t last_time = 0;
  std::int32_t first_model = 0;
  std::int32_t last_model = 0;
  std::int32_t flip_offset = 0;
  std::int32_t model = 0;  // the model drawn now
  std::int32_t run_length = 1;
  std::int32_t visible_count = 0;
  float flip_speed = 0.0f;
  std::int32_t leader = -1;
  std::uint32_t flags = 0;
  FcvVec3 position;
  FcvVec3 rotation;  // degrees
  FcvVec3 scale{1.0f, 1.0f, 1.0f};
  FcvVec3 colour{1.0f, 1.0f, 1.0f};
  float alpha = 1.0f;
  float scroll_u = 0.0f;
  float scroll_v = 0.0f;
  std::uint32_t blend = kFcvBlendAlpha;
  std::vector<FcvScrollEntry> scroll;
  Kz3DMeshIter* iterator = nullptr;
  Kz3DModel* instance = nullptr;
};

class fcvEffClass {
 public:
  fcvEffClass() = default;
  // Sets the effect up at once (Setup).
  explicit fcvEffClass(std::int32_t effect);
  fcvEffClass(const fcvEffClass&) = delete;
  fcvEffClass& operator=(const fcvEffClass&) = delete;
  virtual ~fcvEffClass();

  // `fcvEffClass::Setup`: the bank made ready (loaded when missing), the
  // parts built from the row and evaluated once at the start time. An id
  // the table does not have leaves an effect of no parts, reported.
  void Setup(std::int32_t effect);
  // The same from a given row standing for the effect id (a row is checked
  // part by part against the tables, so a bad one costs only its parts).
  void Setup(std::int32_t effect, const FcvEffectRow& row);
  // `fcvEffClass::Step`: every part evaluated at the current time.
  void Step();
  // `fcvEffClass::Draw`: every part drawn with the current matrix.
  void Draw();
  // Both do nothing while the effect's bank is not ready.

  // Ready: the effect's bank is loaded and every part's key-track block
  // could be loaded when the effect was set up. A block that never loads
  // (a damaged archive) leaves the effect not ready for good, so its task
  // ends instead of playing an effect with parts missing.
  bool IsReady() const;

  // Time steps divided by the frame-rate factor, on frames the time-slow
  // gate lets objects step. One shot: true once the time has reached the
  // end (held there). Loop: true when the time passed the end and went back
  // to 0.
  bool AdvanceOnce(float step);
  bool AdvanceLoop(float step);
  bool IsAtEnd() const { return time >= end_time; }
  // `fcvEffClass::ReleaseInstances`: the model copies of the leading parts
  // go (the followers only share them).
  void ReleaseInstances();

  // The parts' evaluation at a time and their draw, for owners and tests
  // that drive the time themselves.
  void EvaluatePart(FcvPartState& part);
  void DrawPart(const FcvPartState& part) const;

  std::int32_t effect_id = -1;
  std::int32_t part_count = 0;
  std::vector<FcvPartState> parts;
  float time = 0.0f;
  float end_time = 0.0f;
  bool blocks_missing = false;

 private:
  // What went wrong with the part, or null.
  const char* BuildPart(const FcvEffectRow& row, std::int32_t index, FcvPartState& part);
  void Free();
};

// Rows whose first model gets bit 0x100 (with 0x20) or bit 0x200.
bool IsFcvColourEveryMeshModel(std::int32_t model);
bool IsFcvAddBlendModel(std::int32_t model);

// The flip-book model of a part at a time.
std::int32_t FcvFlipBookModel(const FcvPartState& part, float time);

}  // namespace kwal
