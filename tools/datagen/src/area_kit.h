#pragma once
// A builder of the places' pre-lit models: boxes, quads and floors whose
// vertices carry their light (vertex code 2), lit once here by the place's
// sky light and its lamps, so a place looks the same whatever the scene
// lights do to the figures. The pieces are packed, in the order they were
// added, into models that each fit a bank slot; neighbours stay together,
// so the background's in-view test can drop what is behind the camera.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "area_pictures.h"
#include "engine/math_types.h"
#include "model_source.h"

namespace kwal::datagen {

struct AreaLamp {
  Vec3 at;
  float red, green, blue;  // added light at the lamp, fading to 0 at reach
  float reach;
};

struct AreaLighting {
  Vec3 towards_sun;            // unit vector
  float sun_red, sun_green, sun_blue;
  float sky_red, sky_green, sky_blue;  // light from every side
  std::vector<AreaLamp> lamps;
};

// How a surface looks: one of the place's textures, a tint, world units per
// repeat of the texture, and whether it gives light (drawn at its tint).
struct AreaSurface {
  int texture = 0;
  std::uint32_t tint = 0xFFFFFF;
  float repeat = 40.0f;
  bool glowing = false;
};

class AreaKit {
 public:
  AreaKit(std::string name, std::int32_t bank, std::vector<AreaPicture> pictures, AreaLighting lighting);

  // A box; `cell` > 0 splits its faces into cells of about that size so the
  // lamps' light can fall across them.
  void Box(const AreaSurface& surface, const Vec3& low, const Vec3& high, float cell = 0, bool bottom = false);
  // The quad corner, corner + a, corner + a + b, corner + b, split into cells
  // of about `cell` units.
  void Quad(const AreaSurface& surface, const Vec3& corner, const Vec3& a, const Vec3& b, float cell = 0);
  // A flat piece at height y, split into cells.
  void Floor(const AreaSurface& surface, float x0, float z0, float x1, float z1, float y, float cell);
  // A rounded clump (a canopy, a bush): an octahedron stretched to `half`.
  void Blob(const AreaSurface& surface, const Vec3& centre, const Vec3& half);
  // A flat four-cornered piece (a trapezoid, or a triangle when two corners
  // meet), unsplit.
  void Corners(const AreaSurface& surface, const std::array<Vec3, 4>& corners);
  // A ring of pieces between radii, from height y0 to y1 (a slope, a step
  // or a wall when the radii are equal), `sides` around.
  void Ring(const AreaSurface& surface, float radius0, float y0, float radius1, float y1, int sides,
            float repeat_around);

  const std::vector<AreaPicture>& pictures() const { return pictures_; }
  std::int32_t bank() const { return bank_; }
  // The pieces packed into models, each within a bank slot.
  std::vector<ModelSource> Models() const;

 private:
  struct Piece {
    int texture;
    GroupSource group;
  };
  std::uint32_t Light(const AreaSurface& surface, const Vec3& at, const Vec3& normal) const;
  void AddQuadCells(const AreaSurface& surface, const Vec3& corner, const Vec3& a, const Vec3& b, int cells_a,
                    int cells_b);
  std::string name_;
  std::int32_t bank_;
  std::vector<AreaPicture> pictures_;
  AreaLighting lighting_;
  std::vector<Piece> pieces_;
};

}  // namespace kwal::datagen
