// The cloth: the fourteen kinds and their tables, null for other kinds and
// for a model that does not match its tables, pinned vertices on their
// anchors, normals from the touching polygons (a vertex touched by none
// keeps its own), a bone jump snapping the free vertices one unit from
// their anchors in each solver, the body colliders that stop a segment from
// their front only, and the two model copies written in turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/models/model_banks.h"
#include "app/models/model_data_fixture.h"
#include "app/models/model_groups.h"
#include "engine/load_requests.h"
#include "engine/random.h"
#include "engine/vector_math.h"
#include "model_source.h"
#include "render3d/model_lifetime.h"
#include "world/cloth/cloth_colliders.h"
#include "world/cloth/cloth_solvers.h"
#include "world/cloth/create_cloth.h"

namespace kwal::testing {
namespace {

float Distance(const Vec4& a, const Vec4& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

Matrix4 Translation(float x, float y, float z) {
  Matrix4 m = kIdentityMatrix;
  m.m[3][0] = x;
  m.m[3][1] = y;
  m.m[3][2] = z;
  return m;
}

bool Finite(const Vec4& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(ClothTablesTest, TheFourteenKindsHaveTheirCountsAndOtherKindsNone) {
  struct Case {
    std::int32_t kind;
    ClothSolver solver;
    std::int32_t model;
    std::size_t vertices;
    std::size_t polygons;
    std::size_t mesh0;
    std::size_t mesh1;
    float damping;
  };
  using enum ClothSolver;
  const Case cases[] = {
      {0, kVertexColour, 3588, 50, 44, 50, 0, 0.92f},  {1, kVertexColour, 3590, 50, 44, 50, 0, 0.92f},
      {2, kVertexColour, 3586, 18, 20, 18, 0, 0.88f},  {3, kVertexColour, 3587, 24, 15, 24, 0, 0.88f},
      {4, kVertexColour, 3589, 24, 15, 24, 0, 0.88f},  {5, kVertexColour, 3703, 50, 44, 50, 0, 0.92f},
      {6, kVertexColour, 3705, 50, 44, 50, 0, 0.92f},  {7, kVertexColour, 3701, 18, 20, 18, 0, 0.88f},
      {8, kVertexColour, 3702, 24, 15, 24, 0, 0.88f},  {9, kVertexColour, 3704, 24, 15, 24, 0, 0.88f},
      {10, kCollision, 4872, 80, 91, 97, 0, 0.82f},    {11, kCollision, 4873, 86, 99, 111, 0, 0.82f},
      {12, kTwoMeshes, 4874, 103, 100, 60, 61, 0.68f}, {13, kTwoMeshes, 4875, 95, 92, 66, 42, 0.68f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const ClothKind* row = GetClothKind(c.kind);
    const ClothShape* shape = GetClothShape(c.kind);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(row->solver, c.solver);
    EXPECT_EQ(row->model, c.model);
    EXPECT_FLOAT_EQ(row->damping, c.damping);
    EXPECT_EQ(shape->rest.size(), c.vertices);
    EXPECT_EQ(shape->polygon_kinds.size(), c.polygons);
    EXPECT_EQ(shape->mesh_maps[0].size(), c.mesh0);
    EXPECT_EQ(shape->mesh_maps[1].size(), c.mesh1);
    EXPECT_EQ(shape->stiffness[0], 0.0f);
    EXPECT_EQ(shape->adjacency_counts.size(), c.vertices);
  }
  EXPECT_EQ(GetClothShape(10)->stiffness, (std::vector<float>{0.0f, 0.7f, 0.8f, 0.94f, 0.98f}));
  EXPECT_EQ(GetClothShape(11)->stiffness, (std::vector<float>{0.0f, 0.84f, 0.88f, 0.92f, 0.94f, 0.97f, 0.99f}));
  for (const std::int32_t other : {-1, 14, 1000}) {
    EXPECT_EQ(GetClothKind(other), nullptr);
    EXPECT_EQ(CreateCloth(other), nullptr) << other;
  }
}

// A triangle of cloth hanging from its one pinned corner; the other two
// are half stiff.
ClothShape HangingTriangle() {
  ClothShape shape;
  shape.rest = {{0, -5, 0, 1}, {0, -6, 0, 1}, {1, -6, 0, 1}};
  shape.polygon_kinds = {3};
  shape.polygon_indices = {0, 1, 2};
  shape.stiffness_index = {0, 1, 1};
  shape.stiffness = {0.0f, 0.5f};
  shape.adjacency_counts = {1, 1, 1};
  shape.adjacency = {0, 0, 0};
  return shape;
}

// One bone jump of 50 along x: a free vertex's velocity runs away on the
// step after, and it is put one unit from its anchor instead of trailing.
TEST(ClothSolverTest, ABoneJumpSnapsTheFreeVerticesOneUnitFromTheirAnchors) {
  SeedRandom(1);
  const ClothShape shape = HangingTriangle();
  struct Case {
    const char* solver;
    std::unique_ptr<ClothSheet> cloth;
  };
  Case cases[3] = {{"vertex colour", std::make_unique<CClothVertexColorSetNormal>(shape, 0.9f)},
                   {"collision", std::make_unique<CClothSetNormalWithCollision>(
                                     shape, 0.9f, std::make_unique<ClothColliderSet>(std::span<const Vec4>{},
                                                                                     std::span<const std::uint8_t>{}))},
                   {"two meshes", std::make_unique<CClothSetNormalWithMat2>(shape, 0.9f)}};
  for (Case& c : cases) {
    SCOPED_TRACE(c.solver);
    c.cloth->Reset(kIdentityMatrix);
    for (int frame = 0; frame < 30; ++frame) c.cloth->Simulate(kIdentityMatrix);
    const Matrix4 jumped = Translation(50.0f, 0.0f, 0.0f);
    c.cloth->Simulate(jumped);
    c.cloth->Simulate(jumped);
    EXPECT_NEAR(Distance(c.cloth->position(1), c.cloth->vertex_anchor(1)), 1.0f, 1e-4f);
    EXPECT_LT(Vec4Length(c.cloth->vertex_velocity(1)), 0.41f);
    // The pinned vertex never leaves its anchor.
    EXPECT_EQ(Distance(c.cloth->position(0), c.cloth->vertex_anchor(0)), 0.0f);
    for (std::size_t i = 0; i < c.cloth->vertex_count(); ++i) EXPECT_TRUE(Finite(c.cloth->vertex_normal(i)));
  }
}

// A square of one quadrangle (corners 0 to 3) with a fifth vertex off to the
// side: each corner is touched by the one polygon and takes its normal; the
// fifth keeps the normal it had.
TEST(ClothSolverTest, ACornerTakesItsOnePolygonsNormalAndAnUntouchedVertexKeepsItsOwn) {
  ClothShape shape;
  shape.rest = {{0, 0, 0, 1}, {0, -1, 0, 1}, {1, -1, 0, 1}, {1, 0, 0, 1}, {5, 0, 0, 1}};
  shape.polygon_kinds = {4};
  shape.polygon_indices = {0, 1, 2, 3};
  shape.stiffness_index = {0, 1, 1, 0, 1};
  shape.stiffness = {0.0f, 0.9f};
  shape.adjacency_counts = {1, 1, 1, 1, 0};
  shape.adjacency = {0, 0, 0, 0};
  CClothSetNormalWithMat2 cloth(shape, 0.9f);
  cloth.Reset(kIdentityMatrix);
  const Vec4 face = ClothFaceNormal(cloth.position(0), cloth.position(1), cloth.position(3));
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(cloth.vertex_normal(i).x, face.x, 1e-6f);
    EXPECT_NEAR(cloth.vertex_normal(i).y, face.y, 1e-6f);
    EXPECT_NEAR(cloth.vertex_normal(i).z, face.z, 1e-6f);
  }
  EXPECT_NEAR(face.z, -1.0f, 1e-5f) << "down, then across: the face looks along -z";
  const Vec4 untouched = cloth.vertex_normal(4);
  EXPECT_TRUE(Finite(untouched));
  EXPECT_EQ(untouched.x, 0.0f);
  EXPECT_EQ(untouched.z, 0.0f);
}

// A floor quadrangle facing up: a segment from above to below it inside is
// stopped 0.01 before the floor; one that starts below it is not, nor one
// that misses it.
TEST(ClothColliderTest, ASegmentIsStoppedOnlyWhenItCrossesFromTheFrontInside) {
  const Vec4 corners[4] = {{-5, 0, -5, 1}, {5, 0, -5, 1}, {5, 0, 5, 1}, {-5, 0, 5, 1}};
  const std::uint8_t list[] = {4, 0, 1, 2, 3};
  ClothColliderSet floor(corners, list);
  ASSERT_EQ(floor.polygon_count(), 1u);
  struct Case {
    Vec4 start;
    Vec4 end;
    int hits;
  };
  const Case cases[] = {
      {{1, 2, 1, 1}, {1, -2, 1, 1}, 1},   // down through the floor
      {{1, -2, 1, 1}, {1, 2, 1, 1}, 0},   // up from behind it
      {{9, 2, 1, 1}, {9, -2, 1, 1}, 0},   // beside it
      {{1, 2, 1, 1}, {1, 0.5f, 1, 1}, 0}, // short of it
  };
  for (const Case& c : cases) {
    Vec4 contact{}, normal{};
    EXPECT_EQ(floor.Collide(c.start, c.end, &contact, &normal), c.hits) << c.start.y << " " << c.end.x;
    if (c.hits == 0) continue;
    EXPECT_NEAR(contact.y, 0.01f, 1e-3f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
  }
  // An entry that runs past the list ends the list.
  const std::uint8_t cut[] = {4, 0, 1, 2, 3, 3, 0};
  EXPECT_EQ(ClothColliderSet(corners, cut).polygon_count(), 1u);
  // Another kind byte skips as many bytes.
  const std::uint8_t skipping[] = {2, 0, 1, 4, 0, 1, 2, 3};
  EXPECT_EQ(ClothColliderSet(corners, skipping).polygon_count(), 1u);
}

// A free vertex falling onto a collider floor stays above it, and the body
// colliders of the collision kinds face away from the body.
TEST(ClothColliderTest, AFallingVertexStaysOnTheFloorAndTheBodyPlatesFaceOut) {
  const Vec4 corners[4] = {{-50, -8, -50, 1}, {50, -8, -50, 1}, {50, -8, 50, 1}, {-50, -8, 50, 1}};
  const std::uint8_t list[] = {4, 0, 1, 2, 3};
  ClothShape shape;
  shape.rest = {{2, -7.5f, 2, 1}};
  shape.stiffness_index = {1};
  shape.stiffness = {0.0f, 1.0f};
  shape.adjacency_counts = {0};
  CClothSetNormalWithCollision cloth(shape, 0.82f, std::make_unique<ClothColliderSet>(corners, list));
  cloth.Reset(kIdentityMatrix);
  bool touched = false;
  for (int frame = 0; frame < 120; ++frame) {
    cloth.Simulate(kIdentityMatrix);
    touched = touched || cloth.collided(0);
    ASSERT_GE(cloth.position(0).y, -8.0f) << "frame " << frame;
  }
  EXPECT_TRUE(touched);

  const ClothColliderTable& body = GetClothColliderTable();
  ClothColliderSet plates(body.rest, body.polygons);
  EXPECT_EQ(plates.polygon_count(), 8u);
  const Vec4 behind = {0.0f, -3.0f, -3.0f, 1.0f};
  const Vec4 inside = {0.0f, -3.0f, 0.0f, 1.0f};
  Vec4 contact{}, normal{};
  EXPECT_EQ(plates.Collide(behind, inside, &contact, &normal), 1) << "the back stops the cloth";
  EXPECT_LT(normal.z, 0.0f);
  EXPECT_EQ(plates.Collide(inside, behind, &contact, &normal), 0) << "the body does not hold it in";
}

class CreateClothTest : public ModelDataTest {
 protected:
  void SetUp() override {
    ModelDataTest::SetUp();
    if (HasFatalFailure()) return;
    SeedRandom(1);
    for (std::int32_t kind = 0; kind < kClothKindCount; ++kind) {
      const std::int32_t bank = ModelBankOf(GetClothKind(kind)->model);
      RequestMdlBankLoad(bank);
    }
    Drain();
  }
};

// Every kind is made over its demo model, on the moving bone its pinned
// vertices never leave their anchors, and the free ones hang below them.
TEST_F(CreateClothTest, EveryKindIsMadeOnItsModelAndHangsFromItsBone) {
  for (std::int32_t kind = 0; kind < kClothKindCount; ++kind) {
    SCOPED_TRACE(kind);
    std::unique_ptr<ICloth> made = CreateCloth(kind);
    ASSERT_NE(made, nullptr) << (errors().empty() ? "" : errors().back());
    auto* cloth = dynamic_cast<ClothSheet*>(made.get());
    ASSERT_NE(cloth, nullptr);
    const ClothShape& shape = *GetClothShape(kind);
    cloth->Reset(Translation(0.0f, 20.0f, 0.0f));
    Kz3DModel* first_drawn = cloth->drawn_copy();
    for (int frame = 0; frame < 90; ++frame) {
      const float sway = std::sin(static_cast<float>(frame) * 0.1f) * 0.5f;
      cloth->Simulate(Translation(sway, 20.0f, 0.0f));
      for (std::size_t i = 0; i < cloth->vertex_count(); ++i) {
        if (shape.stiffness_index[i] != 0) continue;
        ASSERT_LT(Distance(cloth->position(i), cloth->vertex_anchor(i)), 1e-4f) << "vertex " << i;
      }
    }
    const std::size_t last = cloth->vertex_count() - 1;
    EXPECT_LT(cloth->position(last).y, cloth->position(0).y) << "the free end hangs lower";
    for (std::size_t i = 0; i < cloth->vertex_count(); ++i) ASSERT_TRUE(Finite(cloth->position(i)));
    cloth->Simulate(kIdentityMatrix);
    const bool two_copies = GetClothKind(kind)->solver != ClothSolver::kVertexColour;
    EXPECT_EQ(cloth->drawn_copy() != first_drawn, two_copies) << "two copies alternate frame by frame";
    cloth->Simulate(kIdentityMatrix);
    EXPECT_EQ(cloth->drawn_copy() == first_drawn, true);
  }
}

// A model in the slot of a cloth that is not the cloth's (a box) gives no
// cloth and a diagnostic.
TEST_F(CreateClothTest, AModelThatDoesNotMatchItsTablesGivesNoCloth) {
  const std::int32_t cape = GetClothKind(10)->model;
  ModelSlot* slot = GetModelSlot(cape);
  const ModelSlot kept = *slot;
  datagen::ModelSource box;
  box.meshes.push_back({});
  box.meshes.back().groups.push_back({});
  for (int v = 0; v < 97; ++v) box.meshes.back().groups.back().vertices.push_back({{static_cast<float>(v), 0, 0}});
  for (std::uint16_t v = 0; v < 3; ++v) box.meshes.back().groups.back().indices.push_back(v);
  Kz3DModel* wrong = datagen::BuildModel(box);
  ASSERT_NE(wrong, nullptr);
  slot->model = wrong;
  EXPECT_EQ(CreateCloth(10), nullptr);
  ASSERT_FALSE(errors().empty());
  EXPECT_NE(errors().back().find("does not match"), std::string::npos) << errors().back();
  *slot = kept;
  Kz3DModelRelease(wrong);
  EXPECT_NE(CreateCloth(10), nullptr);
}

}  // namespace
}  // namespace kwal::testing
