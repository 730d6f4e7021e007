#pragma once
// `locusEffect2`: the trail a swung blade leaves. The holder sets it up once
// on the blade's matrix, then updates and draws it every frame. The last 11
// poses of the blade (a ring that advances only when the time-slow gate
// opens) are joined by cubic Hermite curves, and the trail model's vertices
// are laid along them in the blade's own frame: column 0 on the blade now,
// column 40 on the pose ten updates old. Not a task: its holder owns it.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math_types.h"
#include "render3d/model_records.h"

namespace kwal {

// The ribbon model whose private copy the trail bends.
inline constexpr std::int32_t kBladeTrailModel = 190;
inline constexpr std::uint32_t kBladeTrailBlend = 6400;
inline constexpr int kBladeTrailSamples = 11;
inline constexpr int kBladeTrailColumns = 4 * (kBladeTrailSamples - 1);

class locusEffect2 {
 public:
  struct Sample {
    Vec3 bottom{};
    Vec3 top{};
    Vec3 bottom_tangent{};
    Vec3 top_tangent{};
  };

  locusEffect2() = default;
  ~locusEffect2();
  locusEffect2(const locusEffect2&) = delete;
  locusEffect2& operator=(const locusEffect2&) = delete;

  // The blade runs `length` along the matrix's y axis, centred on its origin.
  // Without the trail model the trail keeps its samples and draws nothing.
  void Init(const Matrix4& blade, float length);
  void Update(const Matrix4& blade);
  void Draw(float alpha) const;

  // Where trail column `column` (0 .. 40) lies on side top or bottom, in the
  // frame of the blade's latest update.
  Vec3 TrailPoint(int column, bool top) const;
  int ring_index() const { return ring_index_; }
  const Sample& sample(int index) const { return ring_[static_cast<std::size_t>(index)]; }
  bool has_model() const { return copy_ != nullptr; }

 private:
  struct TrailVertex {
    std::int32_t mesh = 0;
    std::int32_t group = 0;
    std::int32_t vertex = 0;
    std::int32_t column = 0;
    bool top = false;
  };

  void SetBlade(const Matrix4& blade);
  void ListTrailVertices();
  void WriteTrailVertices();

  std::array<Sample, kBladeTrailSamples> ring_{};
  int ring_index_ = 0;
  float half_length_ = 0.0f;
  Matrix4 blade_ = kIdentityMatrix;
  Matrix4 inverse_ = kIdentityMatrix;
  Kz3DModel* copy_ = nullptr;
  std::vector<TrailVertex> vertices_;
};

}  // namespace kwal
