#pragma once
// Matrix and mesh helpers of the drawing tests, in Direct3D's left-handed,
// row-vector convention.

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/gfx/d3d_structs.h"
#include "platform/gl_device_fixture.h"

namespace kwal::platform::testing {

inline D3DVECTOR Sub(D3DVECTOR a, D3DVECTOR b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline D3DVECTOR Cross(D3DVECTOR a, D3DVECTOR b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Dot(D3DVECTOR a, D3DVECTOR b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline D3DVECTOR Normalize(D3DVECTOR v) {
  const float length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

inline D3DMATRIX LookAtLH(D3DVECTOR eye, D3DVECTOR at, D3DVECTOR up) {
  const D3DVECTOR z = Normalize(Sub(at, eye));
  const D3DVECTOR x = Normalize(Cross(up, z));
  const D3DVECTOR y = Cross(z, x);
  return D3DMATRIX{{{x.x, y.x, z.x, 0},
                    {x.y, y.y, z.y, 0},
                    {x.z, y.z, z.z, 0},
                    {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}}};
}

inline D3DMATRIX PerspectiveLH(float x_scale, float y_scale, float near_z, float far_z) {
  const float q = far_z / (far_z - near_z);
  return D3DMATRIX{{{x_scale, 0, 0, 0}, {0, y_scale, 0, 0}, {0, 0, q, 1}, {0, 0, -near_z * q, 0}}};
}

inline D3DMATRIX RotationY(float angle) {
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  return D3DMATRIX{{{c, 0, -s, 0}, {0, 1, 0, 0}, {s, 0, c, 0}, {0, 0, 0, 1}}};
}

// The lit-box scene of the drawing tests: a camera 12 back and 3 up looking
// at the origin through a perspective of the given y scale, depth test on,
// one warm directional light over `ambient`, a violet material and the lit
// vertex format.
inline void SetUpLitBoxScene(GfxDevice* device, float y_scale, D3DCOLOR ambient) {
  const D3DMATRIX projection = PerspectiveLH(1.5f, y_scale, 1, 40);
  device->SetTransform(D3DTS_PROJECTION, &projection);
  const D3DMATRIX view = LookAtLH({0, 3, -12}, {0, 0, 0}, {0, 1, 0});
  device->SetTransform(D3DTS_VIEW, &view);
  device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
  device->SetRenderState(D3DRS_LIGHTING, 1);
  device->SetRenderState(D3DRS_AMBIENT, ambient);
  D3DLIGHT8 light{};
  light.Type = D3DLIGHT_DIRECTIONAL;
  light.Diffuse = {1.0f, 0.9f, 0.7f, 1.0f};
  light.Direction = {0.4f, -0.6f, 0.7f};
  device->SetLight(0, &light);
  device->LightEnable(0, 1);
  D3DMATERIAL8 material{};
  material.Diffuse = {0.8f, 0.6f, 0.9f, 1.0f};
  material.Ambient = {1, 1, 1, 1};
  device->SetMaterial(&material);
  device->SetVertexShader(kLitFvf);
}

// A box with outward faces that Direct3D sees clockwise from outside (its
// front faces under the default culling), 4 vertices and 6 indices per face.
struct Box {
  std::vector<LitVertex> vertices;
  std::vector<uint16_t> indices;
};

inline Box MakeBox(D3DVECTOR centre, D3DVECTOR half) {
  Box box;
  const D3DVECTOR normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const D3DVECTOR& n : normals) {
    const D3DVECTOR b = std::fabs(n.y) < 0.9f ? D3DVECTOR{0, 1, 0} : D3DVECTOR{0, 0, 1};
    const D3DVECTOR a = Cross(n, b);  // a x b = -n puts the corners clockwise on screen
    const float corner_a[4] = {-1, 1, 1, -1};
    const float corner_b[4] = {1, 1, -1, -1};
    const float u[4] = {0, 1, 1, 0};
    const float v[4] = {0, 0, 1, 1};
    const auto base = static_cast<uint16_t>(box.vertices.size());
    for (int i = 0; i < 4; ++i) {
      const float px = n.x + a.x * corner_a[i] + b.x * corner_b[i];
      const float py = n.y + a.y * corner_a[i] + b.y * corner_b[i];
      const float pz = n.z + a.z * corner_a[i] + b.z * corner_b[i];
      box.vertices.push_back(LitVertex{centre.x + px * half.x, centre.y + py * half.y, centre.z + pz * half.z,
                                       n.x, n.y, n.z, u[i], v[i]});
    }
    for (uint16_t index : {0, 1, 2, 0, 2, 3}) box.indices.push_back(static_cast<uint16_t>(base + index));
  }
  return box;
}

}  // namespace kwal::platform::testing
