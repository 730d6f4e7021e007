// The street at dusk under every ride of the boss stages' camera (paths 20
// to 31, which the fourth boss's fight in the street rides): at the start
// and the end of each ride the road lies under the eye and under the point
// it looks at, and houses stand on both sides of the eye. A ride off the
// street's end would show the fight over empty ground.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "area_models.h"
#include "boss1_camera_paths.h"
#include "stage/background/bg_area_models.h"

namespace kwal::datagen {
namespace {

float ValueAt(const std::vector<SplineKey>& keys, float time) {
  if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
  const SplineKey& a = keys.front();
  const SplineKey& b = keys.back();
  return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

struct Triangle {
  Vec3 a, b, c;
};

struct Ground {
  std::vector<Triangle> road;  // faces at the road's height
  std::vector<Vec3> tall;      // vertices 50 and more above it
};

Ground StreetGround() {
  Ground ground;
  for (const BankModel& model : AreaBankModels(kStreetPlace.bank)) {
    for (const MeshSource& mesh : model.source.meshes) {
      for (const GroupSource& group : mesh.groups) {
        for (const VertexFields& vertex : group.vertices) {
          if (vertex.position.y >= 50) ground.tall.push_back(vertex.position);
        }
        for (std::size_t i = 0; i + 2 < group.indices.size(); i += 3) {
          const Triangle t{group.vertices[group.indices[i]].position, group.vertices[group.indices[i + 1]].position,
                           group.vertices[group.indices[i + 2]].position};
          if (std::fabs(t.a.y) < 0.01f && std::fabs(t.b.y) < 0.01f && std::fabs(t.c.y) < 0.01f) {
            ground.road.push_back(t);
          }
        }
      }
    }
  }
  return ground;
}

float Side(const Vec3& p, const Vec3& q, float x, float z) { return (q.x - p.x) * (z - p.z) - (q.z - p.z) * (x - p.x); }

bool RoadNear(const Ground& ground, float x, float z) {
  for (const Triangle& t : ground.road) {
    const float ab = Side(t.a, t.b, x, z);
    const float bc = Side(t.b, t.c, x, z);
    const float ca = Side(t.c, t.a, x, z);
    if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) return true;
  }
  return false;
}

bool TallOnSide(const Ground& ground, float x, float z, float side) {
  for (const Vec3& v : ground.tall) {
    const float off = (v.x - x) * side;
    if (off > 30 && off < 200 && std::fabs(v.z - z) <= 150) return true;
  }
  return false;
}

TEST(StreetCoversBossRidesTest, EveryRideOfTheBossStagesHasTheStreetUnderIt) {
  const Ground ground = StreetGround();
  ASSERT_FALSE(ground.road.empty());
  for (std::int16_t path = kBoss1FirstPath; path <= kBoss1LastPath; ++path) {
    const CameraPathSource* source = Boss1CameraPath(path);
    ASSERT_NE(source, nullptr) << path;
    for (const float time : {0.0f, Boss1PathLength(path)}) {
      const float eye_x = ValueAt(source->channels[0], time);
      const float eye_z = ValueAt(source->channels[2], time);
      const float look_x = ValueAt(source->channels[3], time);
      const float look_z = ValueAt(source->channels[5], time);
      EXPECT_TRUE(RoadNear(ground, eye_x, eye_z)) << "path " << path << " at " << time << ": under the eye";
      EXPECT_TRUE(RoadNear(ground, look_x, look_z)) << "path " << path << " at " << time << ": where it looks";
      EXPECT_TRUE(TallOnSide(ground, eye_x, eye_z, -1.0f)) << "path " << path << " at " << time << ": left";
      EXPECT_TRUE(TallOnSide(ground, eye_x, eye_z, 1.0f)) << "path " << path << " at " << time << ": right";
    }
  }
}

}  // namespace
}  // namespace kwal::datagen
