#include "platform/gfx/facing_filter.h"

#include <cmath>
#include <cstring>

namespace kwal::platform {
namespace {

// How far the rasteriser's screen positions may lie from these, in pixels:
// its snapping to a sub-pixel grid and the single-precision transform in the
// vertex stage move a corner by far less.
constexpr double kCornerSlack = 0.125;
// Past this distance from the centre, in pixels, a corner is too far out to
// judge (its w was close to 0).
constexpr double kFarthestCorner = 1.0e6;

struct Matrix {
  double m[4][4];
};

Matrix Product(const Matrix& a, const Matrix& b) {
  Matrix out{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a.m[row][k] * b.m[k][column];
      out.m[row][column] = sum;
    }
  }
  return out;
}

Matrix Widen(const D3DMATRIX& matrix) {
  Matrix out{};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) out.m[row][column] = matrix.m[row][column];
  }
  return out;
}

struct Corner {
  double x;
  double y;
  bool judged;  // in front of the camera and near enough the screen
};

template <class Index>
Index ReadIndex(const uint8_t* indices, uint32_t i) {
  Index value;
  std::memcpy(&value, indices + sizeof(Index) * static_cast<size_t>(i), sizeof value);
  return value;
}

// The screen positions of the vertices the indices reach, each worked out
// once, then the test of each triangle.
class FacingTest {
 public:
  FacingTest(const FacingView& view, const uint8_t* vertices, uint32_t stride, uint32_t first_vertex_index,
             uint32_t smallest, uint32_t largest)
      : cull_mode_(view.cull_mode), smallest_(smallest), corners_(Scratch()) {
    const Matrix transform = Product(Widen(view.world), ViewProjection(view));
    const double half_width = 0.5 * view.viewport_width;
    const double half_height = 0.5 * view.viewport_height;
    corners_.resize(static_cast<size_t>(largest - smallest) + 1);
    for (uint32_t index = smallest; index <= largest; ++index) {
      corners_[index - smallest] =
          CornerOf(transform, half_width, half_height,
                   vertices + static_cast<size_t>(index - first_vertex_index) * stride);
    }
  }

  // True when the triangle surely faces the way the cull mode discards.
  bool SurelyCulled(uint32_t a, uint32_t b, uint32_t c) const {
    const Corner& p = corners_[a - smallest_];
    const Corner& q = corners_[b - smallest_];
    const Corner& r = corners_[c - smallest_];
    if (!p.judged || !q.judged || !r.judged) return false;
    const double ux = q.x - p.x;
    const double uy = q.y - p.y;
    const double vx = r.x - p.x;
    const double vy = r.y - p.y;
    // Twice the signed area with y up: negative where the corners run
    // clockwise on the screen.
    const double cross = ux * vy - uy * vx;
    // Moving each corner by up to the slack changes it by less than this
    // (each edge's length taken as the sum of its sides, which is more).
    const double slack = 2.0 * std::sqrt(2.0) * kCornerSlack;
    const double doubt = slack * (std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy)) + slack * slack;
    if (!(std::fabs(cross) > doubt)) return false;
    return cull_mode_ == D3DCULL_CW ? cross < 0.0 : cross > 0.0;
  }

 private:
  static Corner CornerOf(const Matrix& transform, double half_width, double half_height, const uint8_t* vertex) {
    float position[3];
    std::memcpy(position, vertex, sizeof position);
    const double x = position[0];
    const double y = position[1];
    const double z = position[2];
    const auto& m = transform.m;
    const double cx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
    const double cy = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
    const double cw = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
    if (!(cw > 0.0)) return {0.0, 0.0, false};
    // Pixels from the centre of the viewport, y up.
    const double sx = cx / cw * half_width;
    const double sy = cy / cw * half_height;
    const bool judged = std::fabs(sx) < kFarthestCorner && std::fabs(sy) < kFarthestCorner;
    return {sx, sy, judged};
  }

  static std::vector<Corner>& Scratch() {
    thread_local std::vector<Corner> corners;
    return corners;
  }

  // The view and projection matrices stay from one draw to the next: their
  // product is kept.
  static const Matrix& ViewProjection(const FacingView& view) {
    struct Kept {
      D3DMATRIX view;
      D3DMATRIX projection;
      Matrix product;
      bool known = false;
    };
    thread_local Kept kept;
    if (!kept.known || std::memcmp(&kept.view, &view.view, sizeof view.view) != 0 ||
        std::memcmp(&kept.projection, &view.projection, sizeof view.projection) != 0) {
      kept.view = view.view;
      kept.projection = view.projection;
      kept.product = Product(Widen(view.view), Widen(view.projection));
      kept.known = true;
    }
    return kept.product;
  }

  uint32_t cull_mode_;
  uint32_t smallest_;
  std::vector<Corner>& corners_;
};

template <class Index>
uint32_t AppendKept(const FacingView& view, const uint8_t* vertices, uint32_t stride, uint32_t first_vertex_index,
                    const uint8_t* indices, uint32_t index_count, std::vector<uint8_t>* kept) {
  const uint32_t whole_triangles = index_count / 3 * 3;
  if (whole_triangles == 0 || (view.cull_mode != D3DCULL_CW && view.cull_mode != D3DCULL_CCW)) {
    kept->insert(kept->end(), indices, indices + sizeof(Index) * static_cast<size_t>(index_count));
    return index_count;
  }
  uint32_t smallest = ReadIndex<Index>(indices, 0);
  uint32_t largest = smallest;
  for (uint32_t i = 1; i < whole_triangles; ++i) {
    const uint32_t value = ReadIndex<Index>(indices, i);
    smallest = value < smallest ? value : smallest;
    largest = value > largest ? value : largest;
  }
  const FacingTest test(view, vertices, stride, first_vertex_index, smallest, largest);
  const size_t start = kept->size();
  kept->resize(start + sizeof(Index) * static_cast<size_t>(whole_triangles));
  uint8_t* out = kept->data() + start;
  uint32_t appended = 0;
  for (uint32_t i = 0; i < whole_triangles; i += 3) {
    if (test.SurelyCulled(ReadIndex<Index>(indices, i), ReadIndex<Index>(indices, i + 1),
                          ReadIndex<Index>(indices, i + 2))) {
      continue;
    }
    std::memcpy(out + sizeof(Index) * static_cast<size_t>(appended), indices + sizeof(Index) * static_cast<size_t>(i),
                3 * sizeof(Index));
    appended += 3;
  }
  kept->resize(start + sizeof(Index) * static_cast<size_t>(appended));
  return appended;
}

}  // namespace

uint32_t AppendTrianglesThatMayFace(const FacingView& view, const uint8_t* vertices, uint32_t stride,
                                    uint32_t first_vertex_index, const uint8_t* indices, uint32_t index_count,
                                    D3DFORMAT index_format, std::vector<uint8_t>* kept) {
  return index_format == D3DFMT_INDEX32
             ? AppendKept<uint32_t>(view, vertices, stride, first_vertex_index, indices, index_count, kept)
             : AppendKept<uint16_t>(view, vertices, stride, first_vertex_index, indices, index_count, kept);
}

}  // namespace kwal::platform
