#pragma once
// Geometric helpers of the cloth, rope, collision and enemy code, on
// four-float vectors (dot products and lengths over all four components).

#include "engine/math_types.h"

namespace kwal {

// The cubic Hermite blend of p0 and p1 with tangents m0 and m1: p0 at t = 0,
// p1 at t = 1.
void Vec4Hermite(const Vec4& p0, const Vec4& p1, const Vec4& m0, const Vec4& m1, float t, Vec4* out);

// Whether the segment from start a to end s crosses the polygon's plane from
// the front of the unit normal n inside the polygon. The crossing point,
// moved back toward a by 0.01, is written to hit once the segment crosses the
// plane. Inside means n . ((hit - qi) x (qi+1 - qi)) >= 0 for every edge,
// which is the case for vertices that run clockwise seen from the front.
bool SegmentHitsTriangle(const Vec4& s, const Vec4& q0, const Vec4& q1, const Vec4& q2, const Vec4& n,
                         const Vec4& a, Vec4* hit);
bool SegmentHitsQuad(const Vec4& s, const Vec4& q0, const Vec4& q1, const Vec4& q2, const Vec4& q3,
                     const Vec4& n, const Vec4& a, Vec4* hit);

// normalise((c - b) x (a - b)).
void TriangleNormal(const Vec4& a, const Vec4& b, const Vec4& c, Vec4* out);

// Moves p0 and p1 along their line toward the rest distance, each by its
// weight's share of the error; answers p0.
Vec4* RelaxDistance(Vec4* p0, Vec4* p1, float rest_length, float w0, float w1);

// A velocity v against a surface of unit normal n: when v moves into the
// surface, adds k times its tangential part plus its normal part reversed to
// the accumulator and answers true; when it moves away, clears the
// accumulator and answers false. A zero v changes nothing.
bool Vec4BounceVelocity(Vec4* accumulator, const Vec4& n, const Vec4& v, float k);

// (v x Rx(quarter turn)) . Vec4Cross(u, v) > 0.
bool Vec4SideTest(const Vec4& v, const Vec4& u);

}  // namespace kwal
