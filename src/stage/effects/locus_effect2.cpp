/*
 * Bends a private copy of a ribbon model along the recent path of a blade. Init fills the ring
 * with the current pose, makes the copy and lists its vertices; Update then records a pose,
 * refreshes the tangents and rewrites the listed vertices through TrailPoint, and Draw places the
 * result with the blade matrix of the latest update. Samples are kept in world space while
 * vertices are written in the blade's frame, so the matrix, its inverse and the ring have to
 * change together. Init must come first, since it sets the half length and the vertex list.
 */
#include "stage/effects/locus_effect2.h"

#include <cstring>

#include "app/models/model_banks.h"
#include "app/models/model_duplicates.h"
#include "engine/frame_pacer.h"
#include "engine/matrix_inverse.h"
#include "engine/vector_math.h"
#include "platform/log.h"
#include "render3d/draw_list_model.h"
#include "render3d/mesh_iterators.h"
#include "render3d/model_lifetime.h"
#include "render3d/render_core_transforms.h"
#include "stage/time_slow.h"

namespace kwal {
namespace {

Vec3 Add(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 Sub(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 Scale(const Vec3& v, float s) { return {v.x * s, v.y * s, v.z * s}; }

// Row vectors: a point takes the translation row (w 1), a direction not (w 0).
Vec3 Through(const Matrix4& m, const Vec3& v, float w) {
  Vec4 out{};
  Vec4Transform(&out, m, Vec4{v.x, v.y, v.z, w});
  return {out.x, out.y, out.z};
}
Vec3 PointThrough(const Matrix4& m, const Vec3& p) { return Through(m, p, 1.0f); }
Vec3 DirectionThrough(const Matrix4& m, const Vec3& d) { return Through(m, d, 0.0f); }

// `HermiteInterpolate`.
Vec3 Hermite(const Vec3& p0, const Vec3& p1, const Vec3& m0, const Vec3& m1, float t) {
  // At t 0 only p0 counts and at t 1 only p1. At t 0.5 the points weigh 0.5 each and the tangents
  // 0.125 and -0.125.
  const float t2 = t * t;
  const float t3 = t2 * t;
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h01 = 3.0f * t2 - 2.0f * t3;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h11 = t3 - t2;
  return Add(Add(Scale(p0, h00), Scale(p1, h01)), Add(Scale(m0, h10), Scale(m1, h11)));
}

// A C++ remainder keeps the sign of its left side: -1 % 11 is -1, and adding 11 before the second
// remainder gives slot 10.
int Wrapped(int index) { return (index % kBladeTrailSamples + kBladeTrailSamples) % kBladeTrailSamples; }

}  // namespace

locusEffect2::~locusEffect2() {
  if (copy_ != nullptr) Kz3DModelRelease(copy_);
}

void locusEffect2::Init(const Matrix4& blade, float length) {
  half_length_ = length / 2.0f;
  SetBlade(blade);
  const Vec3 bottom = PointThrough(blade, {0.0f, -half_length_, 0.0f});
  const Vec3 top = PointThrough(blade, {0.0f, half_length_, 0.0f});
  // With the same pose in every slot and zero tangents, the trail starts collapsed onto the blade.
  for (Sample& sample : ring_) sample = {bottom, top, {}, {}};
  ring_index_ = 0;
  // A repeated Init keeps the copy and its vertex list; one that follows a failed load tries
  // again.
  if (copy_ == nullptr) {
    LoadModelBankAndWait(kBladeTrailModel);
    copy_ = GetDupliModel(kBladeTrailModel);
    if (copy_ == nullptr) {
      platform::LogWarning("blade trail: model %d is not loaded; the trail is not drawn", kBladeTrailModel);
      return;
    }
    // Has to come before the first write, which overwrites the heights and depths that the listing
    // reads.
    ListTrailVertices();
  }
  WriteTrailVertices();
}

// `ListModelVertices`: every vertex of the copy with its column (from its
// depth) and side (from its height).
void locusEffect2::ListTrailVertices() {
  vertices_.clear();
  Kz3DModelRefreshBuffers(copy_);
  for (std::int32_t mesh = 0; mesh < copy_->mesh_count; ++mesh) {
    const Kz3DMesh& record = copy_->meshes[mesh];
    for (std::int32_t group = 0; group < record.group_count; ++group) {
      for (std::int32_t v = 0; v < record.groups[group].vertex_count; ++v) {
        const std::uint8_t* at = Kz3DMeshGetVertex(copy_, mesh, group, v);
        if (at == nullptr) break;
        float position[3];
        std::memcpy(position, at, sizeof(position));
        // Columns lie one unit apart along negative z. The 0.001 keeps the truncating cast from
        // losing a column to rounding: z -3 and z -2.9995 both give column 3.
        const auto column = static_cast<std::int32_t>(0.001f - position[2]);
        // A vertex beyond the ring's reach would read past it.
        if (column < 0 || column > kBladeTrailColumns) continue;
        vertices_.push_back({mesh, group, v, column, position[1] > 0.0f});
      }
    }
  }
  Kz3DModelCommitBuffers(copy_);
  platform::LogDebug("blade trail: model %d bent through %zu vertices", kBladeTrailModel, vertices_.size());
}

// Keeps the matrix and its inverse as a pair: TrailPoint uses the inverse to enter the blade's
// frame, and Draw uses the matrix to leave it.
void locusEffect2::SetBlade(const Matrix4& blade) {
  blade_ = blade;
  inverse_ = blade;
  // A degenerate blade matrix leaves the samples in world space.
  if (KzInvertMatrix(&inverse_) == 0.0f) inverse_ = kIdentityMatrix;
}

void locusEffect2::Update(const Matrix4& blade) {
  // While the gate is closed the newest slot is overwritten in place, so the ribbon's near end
  // follows the blade and the older poses keep their age.
  if (TimeSlowGate() != 0) ring_index_ = Wrapped(ring_index_ + 1);
  SetBlade(blade);
  Sample& now = ring_[static_cast<std::size_t>(ring_index_)];
  now.bottom = PointThrough(blade, {0.0f, -half_length_, 0.0f});
  now.top = PointThrough(blade, {0.0f, half_length_, 0.0f});
  // Catmull-Rom: the sample before the newest now has both its neighbours;
  // the newest, with no newer one yet, counts itself as its own.
  const Sample& before = ring_[static_cast<std::size_t>(Wrapped(ring_index_ - 1))];
  const Sample& two_before = ring_[static_cast<std::size_t>(Wrapped(ring_index_ - 2))];
  Sample& previous = ring_[static_cast<std::size_t>(Wrapped(ring_index_ - 1))];
  // Half the distance between the two neighbours: for x values 0, 2 and 6 from old to new, the
  // middle sample gets tangent 3 and the newest, measured from the middle one, gets 2.
  previous.bottom_tangent = Scale(Sub(now.bottom, two_before.bottom), 0.5f);
  previous.top_tangent = Scale(Sub(now.top, two_before.top), 0.5f);
  now.bottom_tangent = Scale(Sub(now.bottom, before.bottom), 0.5f);
  now.top_tangent = Scale(Sub(now.top, before.top), 0.5f);
  WriteTrailVertices();
}

Vec3 locusEffect2::TrailPoint(int column, bool top) const {
  const Matrix4& inverse = inverse_;
  // Ordered from the newest back in time, in the blade's own frame.
  const auto local = [&](int age, Vec3* point, Vec3* tangent) {
    const Sample& s = ring_[static_cast<std::size_t>(Wrapped(ring_index_ - age))];
    *point = PointThrough(inverse, top ? s.top : s.bottom);
    *tangent = DirectionThrough(inverse, top ? s.top_tangent : s.bottom_tangent);
  };
  // Four columns span one pose interval: column 6 gives age 1 and t 0.5, halfway between the poses
  // one and two updates old.
  const int age = column / 4;
  Vec3 p0{};
  Vec3 m0{};
  local(age, &p0, &m0);
  const float t = static_cast<float>(column % 4) * 0.25f;
  // Column 40 ends here with age 10; age 11 would wrap round to the newest sample.
  if (t == 0.0f || age + 1 >= kBladeTrailSamples) return p0;
  Vec3 p1{};
  Vec3 m1{};
  local(age + 1, &p1, &m1);
  // Walking back in time runs against the tangents.
  return Hermite(p0, p1, Scale(m0, -1.0f), Scale(m1, -1.0f), t);
}

void locusEffect2::WriteTrailVertices() {
  if (copy_ == nullptr) return;
  Kz3DModelRefreshBuffers(copy_);
  for (const TrailVertex& v : vertices_) {
    std::uint8_t* at = Kz3DMeshGetVertex(copy_, v.mesh, v.group, v.vertex);
    if (at == nullptr) continue;
    const Vec3 point = TrailPoint(v.column, v.top);
    const float position[3] = {point.x, point.y, point.z};
    std::memcpy(at, position, sizeof(position));
  }
  Kz3DModelCommitBuffers(copy_);
}

void locusEffect2::Draw(float alpha) const {
  if (copy_ == nullptr || !IsDrawFrame()) return;
  // The vertices hold blade-frame positions, so the blade's own matrix carries them back to the
  // world.
  KzSetWorldMatrix(blade_);
  KzDrawObjectAlpha(copy_, kBladeTrailBlend, alpha);
}

}  // namespace kwal
