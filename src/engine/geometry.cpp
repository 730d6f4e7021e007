/*
 * Vector geometry on the caller's Vec4 values, with no state of its own. The two segment tests
 * share one routine that checks the plane, finds the crossing and then tests it against the edges;
 * the other functions stand alone. Operand order matters: Vec4Sub(out, a, b) gives b - a and
 * Vec4Cross(out, a, b) gives b x a, so swapped arguments flip the sign tests.
 */
#include "engine/geometry.h"

#include <cmath>

#include "engine/angle_math.h"
#include "engine/vector_math.h"

namespace kwal {
namespace {

Vec4 Scaled(const Vec4& v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }

bool SegmentHitsPolygon(const Vec4& s, const Vec4* const* vertices, int count, const Vec4& n, const Vec4& a,
                        Vec4* hit) {
  const Vec4& q0 = *vertices[0];
  Vec4 difference;
  Vec4Sub(&difference, q0, s);
  if (Vec4Dot(n, difference) >= 0.0f) return false;  // the end is not behind the plane
  Vec4Sub(&difference, q0, a);
  const float start_height = Vec4Dot(n, difference);
  if (start_height < 0.0f) return false;  // the start is behind the plane

  Vec4 back;
  Vec4Sub(&back, s, a);  // a - s
  // The two height tests leave n . (a - s) above zero, so the segment has length and the cosine is
  // positive.
  const float cosine_exact = Vec4Dot(n, back) / Vec4Length(back);
  // The game takes the cosine through the 16-bit angle unit. For a segment
  // within a few thousandths of a radian of the plane that rounds to exactly
  // 0 and the crossing would land at infinity; the exact cosine is used there.
  float cosine = KzCos(KzAcos(cosine_exact));
  if (cosine == 0.0f) cosine = cosine_exact;
  // Start height 2 at cosine 0.5 gives 4 along the segment, less the 0.01 pull-back: 3.99.
  const float distance = start_height / cosine - 0.01f;

  Vec4 direction;
  Vec4Sub(&direction, a, s);  // s - a
  Vec4Normalize(&direction, direction);
  Vec4Add(hit, a, Scaled(direction, distance));

  for (int i = 0; i < count; ++i) {
    const Vec4& start = *vertices[i];
    const Vec4& end = *vertices[(i + 1) % count];
    Vec4 edge, offset, cross;
    Vec4Sub(&edge, start, end);
    Vec4Sub(&offset, start, *hit);
    Vec4Cross(&cross, edge, offset);
    // Zero, a hit on the edge line, counts as inside. The pull-back along n drops out of this
    // product; its sideways part on a slanted segment does not.
    if (Vec4Dot(n, cross) < 0.0f) return false;
  }
  return true;
}

}  // namespace

void Vec4Hermite(const Vec4& p0, const Vec4& p1, const Vec4& m0, const Vec4& m1, float t, Vec4* out) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0.5 the weights are 0.5, 0.5, 0.125 and -0.125, so equal tangents cancel there.
  const float h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
  const float h01 = 3.0f * t2 - 2.0f * t3;
  const float h10 = t3 - 2.0f * t2 + t;
  const float h11 = t3 - t2;
  *out = {
      h00 * p0.x + h01 * p1.x + h10 * m0.x + h11 * m1.x, h00 * p0.y + h01 * p1.y + h10 * m0.y + h11 * m1.y,
      h00 * p0.z + h01 * p1.z + h10 * m0.z + h11 * m1.z, h00 * p0.w + h01 * p1.w + h10 * m0.w + h11 * m1.w};
}

bool SegmentHitsTriangle(const Vec4& s, const Vec4& q0, const Vec4& q1, const Vec4& q2, const Vec4& n,
                         const Vec4& a, Vec4* hit) {
  const Vec4* vertices[] = {&q0, &q1, &q2};
  return SegmentHitsPolygon(s, vertices, 3, n, a, hit);
}

bool SegmentHitsQuad(const Vec4& s, const Vec4& q0, const Vec4& q1, const Vec4& q2, const Vec4& q3,
                     const Vec4& n, const Vec4& a, Vec4* hit) {
  const Vec4* vertices[] = {&q0, &q1, &q2, &q3};
  return SegmentHitsPolygon(s, vertices, 4, n, a, hit);
}

// For the same vertex order this normal is opposite to the one the segment tests need as n.
void TriangleNormal(const Vec4& a, const Vec4& b, const Vec4& c, Vec4* out) {
  const Vec4 from_b_to_a = {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  const Vec4 from_b_to_c = {c.x - b.x, c.y - b.y, c.z - b.z, c.w - b.w};
  Vec4 cross;
  Vec4Cross(&cross, from_b_to_a, from_b_to_c);
  Vec4Normalize(out, cross);
}

Vec4* RelaxDistance(Vec4* p0, Vec4* p1, float rest_length, float w0, float w1) {
  const Vec4 apart = {p0->x - p1->x, p0->y - p1->y, p0->z - p1->z, p0->w - p1->w};
  const float error = rest_length - Vec4Length(apart);
  Vec4 unit;
  Vec4Normalize(&unit, apart);
  // Negative error pulls the points together: 10 apart with rest length 8 and weights of 0.5 moves
  // each by 1.
  const Vec4 step = Scaled(unit, error);
  Vec4AddAssign(p0, Scaled(step, w0));
  Vec4Sub(p1, Scaled(step, w1), *p1);
  return p0;
}

bool Vec4BounceVelocity(Vec4* accumulator, const Vec4& n, const Vec4& v, float k) {
  const float speed = Vec4Length(v);
  if (speed == 0.0f) return false;
  const float into = Vec4Dot(n, v);
  if (into / speed > 0.0f) {
    ZeroVec4(accumulator);
    return false;
  }
  // Here into is zero or negative, so adding this removes the normal part of v. With n = (0,1,0),
  // v = (3,-4,0) and k = 0.5, the accumulator gains (1.5,4,0).
  const Vec4 reversed_normal = Scaled(n, std::fabs(into));
  Vec4 tangential;
  Vec4Add(&tangential, v, reversed_normal);
  Vec4AddAssign(accumulator, Scaled(tangential, k));
  Vec4AddAssign(accumulator, reversed_normal);
  return true;
}

bool Vec4SideTest(const Vec4& v, const Vec4& u) {
  Matrix4 quarter_turn_x = kIdentityMatrix;
  MatrixRotateX(0x4000, &quarter_turn_x);
  Vec4 turned, cross;
  Vec4Transform(&turned, quarter_turn_x, v);
  Vec4Cross(&cross, u, v);
  return Vec4Dot(turned, cross) > 0.0f;
}

}  // namespace kwal
