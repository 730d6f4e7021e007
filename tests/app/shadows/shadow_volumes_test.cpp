// Silhouettes, volume records and their rings, batched volume draws, the
// manager's frame.
#include "app/shadows/shadow_volumes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/shadows/shadow_device_fixture.h"
#include "app/shadows/shadow_manager.h"
#include "engine/task_runner.h"
#include "engine/task_system.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_transforms.h"
#include "render3d/scene_lights.h"

namespace kwal::testing {
namespace {

// Follows a shadow shape from its block of bytes to its stencil draws: the lit triangles give
// silhouette edges and caps, these fill a buffer of the piece's current ring record, and the
// volume is drawn once for front faces and once for back faces. A recording device logs the calls
// as text, and the tests count and compare that log. A drawing test attaches volumes to its shape,
// draws and detaches them again; between the begin and end calls for the passes, draws are held
// back. The log is cleared after setup so that setup calls are not counted.
class ShadowVolumesTest : public ShadowDeviceTest {
 protected:
  void SetUp() override {
    ShadowDeviceTest::SetUp();
    KzSetWorldMatrix(kIdentityMatrix);
    device().ClearCalls();
  }
};

// Edges are directed, so asking for a to b does not find b to a.
bool HasEdge(const ShadowSilhouette& s, std::uint32_t a, std::uint32_t b) {
  return std::find(s.edges.begin(), s.edges.end(), (a << 16) | b) != s.edges.end();
}

TEST(ShadowSilhouetteTest, ACubeLitFromOneSideKeepsOnlyItsSilhouetteEdges) {
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  ASSERT_NE(shape, nullptr);
  ASSERT_EQ(shape->pieces.size(), 1u);
  struct Case {
    Vec3 light;
    std::size_t edges;
    std::size_t caps;
  };
  // From above, the 2 top triangles have 6 edges and their diagonal cancels twice, leaving 4. From
  // the corner, 6 triangles have 18 edges; 3 diagonals and 3 shared box edges cancel 12 of them,
  // leaving the outline of 6. From the centre no face is lit.
  for (const Case& c : {Case{{0, 100, 0}, 4, 2}, Case{{100, 100, 100}, 6, 6}, Case{{0, 0, 0}, 0, 0}}) {
    const ShadowSilhouette s = FindShadowSilhouette(shape->pieces[0], c.light);
    EXPECT_EQ(s.edges.size(), c.edges) << c.light.x << " " << c.light.y;
    EXPECT_EQ(s.caps.size(), c.caps) << c.light.x << " " << c.light.y;
    // Swapping the two halves asks for the edge running back. Had both directions survived, the
    // edge would lie between two lit triangles and not on the silhouette.
    for (const std::uint32_t edge : s.edges) EXPECT_FALSE(HasEdge(s, edge & 0xFFFF, edge >> 16));
  }
}

TEST(ShadowSilhouetteTest, ABlockThatDoesNotFitIsNoShape) {
  std::vector<std::uint8_t> block = BoxBlock(1.0f);
  EXPECT_NE(ParseSviBlock(block), nullptr);
  // One cut falls early in the block, the other loses just the last byte; each must give null and
  // not a partly filled shape.
  for (const std::size_t cut : {std::size_t{59}, block.size() - 1}) {
    EXPECT_EQ(ParseSviBlock(std::span(block).first(cut)), nullptr) << cut;
  }
  std::vector<std::uint8_t> wrong = block;
  wrong[4] = 1;  // version
  EXPECT_EQ(ParseSviBlock(wrong), nullptr);
  wrong = block;
  wrong[12] = 44;  // shape header elsewhere
  EXPECT_EQ(ParseSviBlock(wrong), nullptr);
  wrong = block;
  // The 8 vertices take 12 bytes each from offset 80, so the indices begin at 176 and this is the
  // third byte of the first one, worth 65536. Such an index would not fit the 16-bit halves of an
  // edge key.
  wrong[80 + 8 * 12 + 2] = 1;  // a vertex index of 65536
  EXPECT_EQ(ParseSviBlock(wrong), nullptr);
}

TEST_F(ShadowVolumesTest, APieceWithNoLitTriangleDrawsNothingAndStillTurnsItsRing) {
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  AttachShadowVolumes(shape.get());
  GetShadowSettings().light_position = {0, 0, 0};  // inside: no face sees it
  ShadowVolumeRecord* record = shape->pieces[0].ring;
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 0u);
  // The index moves on even though nothing was drawn, so a record's turn does not depend on
  // whether its piece was lit.
  EXPECT_EQ(record->ring_index, 1);
  DetachShadowVolumes(shape.get());
}

TEST_F(ShadowVolumesTest, ObjectsSharingABlockTakeTurnsAndOneDetachedLeavesTheOther) {
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  AttachShadowVolumes(shape.get());
  // Attaching twice gives the piece two records linked in a ring, as for two objects that share
  // one block.
  AttachShadowVolumes(shape.get());
  ShadowPiece& piece = shape->pieces[0];
  ShadowVolumeRecord* first = piece.ring;
  ShadowVolumeRecord* second = first->next;
  ASSERT_NE(first, second);
  GetShadowSettings().light_position = {0, 100, 0};
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(piece.ring, second);
  // Each silhouette edge takes 4 vertices and each cap 8: 4 edges and 2 caps make 32. As quads
  // that is 8, or the 16 triangles in the draws expected below.
  EXPECT_EQ(first->vertex_count, 4 * 4 + 8 * 2);
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(piece.ring, first);
  EXPECT_EQ(first->ring_index, 1);
  EXPECT_EQ(second->ring_index, 1);
  // Front faces counted up, back faces down: two draws per volume.
  EXPECT_EQ(Count("DrawIndexedPrimitive(4, 0, 32, 0, 16)"), 4u);
  DetachShadowVolumes(shape.get());
  // A ring with one record links to itself, so the remaining object can go on drawing and turning.
  EXPECT_EQ(piece.ring->next, piece.ring);
  device().ClearCalls();
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 2u);
  DetachShadowVolumes(shape.get());
  EXPECT_EQ(piece.ring, nullptr);
}

// The volumes only count into the stencil buffer: both passes draw with the
// colour writes masked, and the colour-write setting found comes back.
TEST_F(ShadowVolumesTest, VolumesDrawWithColourWritesOffAndGiveTheSettingBack) {
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  AttachShadowVolumes(shape.get());
  GetShadowSettings().light_position = {0, 100, 0};
  KzSetRenderState(platform::D3DRS_COLORWRITEENABLE, 0x7);
  device().ClearCalls();
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  // This starts with all channels on, so a draw that comes before any masking fails. The end value
  // must be 0x7, which tells the restored setting from this starting value.
  uint32_t colour_write = 0xF;
  int draws = 0;
  for (const std::string& call : device().calls()) {
    // The prefix is 20 characters long, and stoul stops at the closing bracket after the number.
    if (call.rfind("SetRenderState(168, ", 0) == 0) colour_write = std::stoul(call.substr(20));
    if (call.rfind("DrawIndexedPrimitive(", 0) == 0) {
      ++draws;
      EXPECT_EQ(colour_write, 0u) << "draw " << draws;
    }
  }
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(colour_write, 0x7u);
  DetachShadowVolumes(shape.get());
}

TEST_F(ShadowVolumesTest, AVolumeBeyondTheSharedIndexBufferDrawsInBatches) {
  // 1,000 loose triangles lit from above: 3 edges and a cap each, 5 quads.
  const std::vector<std::uint8_t> block = LooseTrianglesBlock(1000);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  ASSERT_NE(shape, nullptr);
  AttachShadowVolumes(shape.get());
  GetShadowSettings().light_position = {0, 1000, 0};
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  // The draw has already turned the ring, so the record just filled is the previous one; with a
  // single record that is the same one. Each triangle takes 3 * 4 + 8 = 20 vertices, hence 20000.
  EXPECT_EQ(shape->pieces[0].ring->prev->vertex_count, 20000);
  // A batch of 16384 vertices is 4096 quads or 8192 triangles; the 3616 left over are 904 quads or
  // 1808 triangles. The pair appears twice, once per pass.
  const std::vector<std::string> expected = {
      "DrawIndexedPrimitive(4, 0, 16384, 0, 8192)", "DrawIndexedPrimitive(4, 0, 3616, 0, 1808)",
      "DrawIndexedPrimitive(4, 0, 16384, 0, 8192)", "DrawIndexedPrimitive(4, 0, 3616, 0, 1808)"};
  EXPECT_EQ(Calls("DrawIndexedPrimitive("), expected);
  const std::vector<std::string> bases = Calls("SetIndices(");
  ASSERT_GE(bases.size(), 2u);
  // The second batch uses the same indices again, so its base vertex has to move up by 16384. The
  // base must be 0 again at the end, or the next user of the shared buffer would read vertices
  // from the wrong place.
  EXPECT_NE(bases[1].find(", 16384)"), std::string::npos) << bases[1];
  EXPECT_NE(bases.back().find(", 0)"), std::string::npos) << "the cached binding is base 0 again";
  DetachShadowVolumes(shape.get());
}

TEST_F(ShadowVolumesTest, ASingularWorldMatrixFailsTheBuild) {
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  AttachShadowVolumes(shape.get());
  Matrix4 flat = kIdentityMatrix;
  // Scaling y by 0 makes the determinant 0, so the matrix has no inverse; the draw reports this by
  // returning false.
  flat.m[1][1] = 0.0f;
  KzSetWorldMatrix(flat);
  EXPECT_FALSE(KzDrawShadowVolumes(shape.get()));
  DetachShadowVolumes(shape.get());
}

// The device states a volume leaves, read from the device.
std::vector<std::uint32_t> VolumeStates(platform::RecordingDevice& device) {
  std::vector<std::uint32_t> values;
  for (const std::uint32_t state :
       {platform::D3DRS_ALPHABLENDENABLE, platform::D3DRS_SRCBLEND, platform::D3DRS_DESTBLEND,
        platform::D3DRS_TEXTUREFACTOR, platform::D3DRS_COLORWRITEENABLE, platform::D3DRS_ZWRITEENABLE,
        platform::D3DRS_STENCILENABLE, platform::D3DRS_STENCILPASS, platform::D3DRS_STENCILFUNC,
        platform::D3DRS_MULTISAMPLEANTIALIAS, platform::D3DRS_LIGHTING, platform::D3DRS_CULLMODE,
        platform::D3DRS_SHADEMODE}) {
    std::uint32_t value = 0;
    EXPECT_EQ(device.GetRenderState(state, &value), platform::D3D_OK);
    values.push_back(value);
  }
  std::uint32_t fvf = 0;
  EXPECT_EQ(device.GetVertexShader(&fvf), platform::D3D_OK);
  values.push_back(fvf);
  return values;
}

// A held-back volume leaves the device's states as a drawn one does, also
// when a state was changed since the volume before it set them, and the
// states are sent once for a run of volumes, not again for each.
TEST_F(ShadowVolumesTest, HeldBackVolumesLeaveTheStatesOfADrawnVolume) {
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  AttachShadowVolumes(shape.get());
  GetShadowSettings().light_position = {0, 100, 0};
  KzSetRenderState(platform::D3DRS_COLORWRITEENABLE, 0x7);
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  // These states are the reference for the rest of the test. They were taken with a colour-write
  // setting of 0x7, so that value is set again before the first held-back volume.
  const std::vector<std::uint32_t> drawn = VolumeStates(device());

  KzSetRenderState(platform::D3DRS_COLORWRITEENABLE, 0xF);
  // Moving the stencil operation away from what a volume leaves forces the first held-back volume
  // to set it again.
  KzSetRenderState(platform::D3DRS_STENCILPASS, platform::D3DSTENCILOP_KEEP);
  BeginShadowVolumePasses();
  KzSetRenderState(platform::D3DRS_COLORWRITEENABLE, 0x7);
  device().ClearCalls();
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(VolumeStates(device()), drawn);
  const std::size_t first_sets = Count("SetRenderState(");
  // Without this check, the count of 0 for the next volume could also mean that states are not
  // sent at all.
  EXPECT_GT(first_sets, 0u);
  device().ClearCalls();
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(Count("SetRenderState("), 0u) << "nothing changed since the volume before";
  EXPECT_EQ(VolumeStates(device()), drawn);
  // A state changed in between is set again.
  KzSetRenderState(platform::D3DRS_STENCILPASS, platform::D3DSTENCILOP_KEEP);
  device().ClearCalls();
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(VolumeStates(device()), drawn);
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 0u);
  EndShadowVolumePasses();
  // Three volumes of two passes each, all drawn by the end call, which must leave the same states
  // behind as well.
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 6u);
  EXPECT_EQ(VolumeStates(device()), drawn);
  DetachShadowVolumes(shape.get());
}

// A piece's ring record has three buffers: a fourth volume of it in one run
// rebuilds the first one's buffer, so the volumes held back are drawn first.
TEST_F(ShadowVolumesTest, AHeldBackBufferIsDrawnBeforeItIsBuiltAgain) {
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  AttachShadowVolumes(shape.get());
  GetShadowSettings().light_position = {0, 100, 0};
  BeginShadowVolumePasses();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 0u);
  // This fourth build needs the first volume's buffer while its draws are still waiting. Filling
  // it before they go out would make them draw the new vertices.
  EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 6u) << "the three held back";
  EndShadowVolumePasses();
  // The fourth volume was itself held back, so its two passes come on top of the 6.
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 8u);
  // A new run starts with nothing held back: three more fill the ring again.
  device().ClearCalls();
  BeginShadowVolumePasses();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(KzDrawShadowVolumes(shape.get()));
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 0u);
  EndShadowVolumePasses();
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 6u);
  DetachShadowVolumes(shape.get());
}

// A caster that draws one box at the origin.
class BoxCaster : public ShadowPutterObject {
 public:
  // The caster borrows the shape, which must outlive it and have volumes attached while it is
  // registered.
  explicit BoxCaster(ShadowShape* shape) : shape_(shape) {}
  void PutShadow() override {
    ++puts;
    // A volume is drawn with the world matrix current at the time, so each caster sets its own and
    // does not inherit that of the caster before.
    KzSetWorldMatrix(kIdentityMatrix);
    KzDrawShadowVolumes(shape_);
  }
  // Counts the turns the manager has given this caster.
  int puts = 0;

 private:
  ShadowShape* shape_;
};

// A caster that puts its shadow and lets go of its volumes in the same turn.
class LeavingCaster : public ShadowPutterObject {
 public:
  explicit LeavingCaster(ShadowShape* shape) : shape_(shape) {}
  void PutShadow() override {
    KzSetWorldMatrix(kIdentityMatrix);
    KzDrawShadowVolumes(shape_);
    // The manager has not yet drawn the held-back passes at this point, so the volume's buffer
    // must survive its record. The shape has no volumes left afterwards, which makes this caster
    // good for one turn, and the test does not detach that shape again.
    DetachShadowVolumes(shape_);
  }

 private:
  ShadowShape* shape_;
};

// The manager draws every caster's front-face pass, then every back-face
// pass, then darkens; a volume held back outlives its caster's letting go.
TEST_F(ShadowVolumesTest, TheManagerDrawsTheCountingPassesTogether) {
  InitSceneLights();
  SYSTEM_TASK* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  // The manager runs as a task, so the test gives it a list of its own. The head must be
  // initialised before the manager is created on it; each RunTaskList then plays one frame.
  TaskListHeadInit(list, nullptr);
  CreateShadowManager(list);
  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> staying = ParseSviBlock(block);
  // Both shapes come from one block but have rings of their own, so letting go of this one leaves
  // the other attached.
  std::unique_ptr<ShadowShape> leaving = ParseSviBlock(block);
  AttachShadowVolumes(staying.get());
  AttachShadowVolumes(leaving.get());
  BoxCaster first(staying.get());
  LeavingCaster second(leaving.get());
  RegisterShadowPutter(&first);
  RegisterShadowPutter(&second);
  device().ClearCalls();
  RunTaskList(list);
  // Each draw with the stencil operation it counts with.
  std::vector<std::string> draws;
  std::string stencil_pass;
  for (const std::string& call : device().calls()) {
    // The last value set is remembered, so each draw is paired with the operation in force. The
    // prefix is 19 characters, and taking 20 off the length also drops the closing bracket.
    if (call.rfind("SetRenderState(55, ", 0) == 0) stencil_pass = call.substr(19, call.size() - 20);
    if (call.rfind("DrawIndexedPrimitive(", 0) == 0) draws.push_back(call + " " + stencil_pass);
  }
  // In Direct3D's numbering 7 counts up, 8 counts down and 1 keeps the value. Drawing caster by
  // caster would give front, back, front, back instead.
  const std::string front = "DrawIndexedPrimitive(4, 0, 32, 0, 16) 7";
  const std::string back = "DrawIndexedPrimitive(4, 0, 32, 0, 16) 8";
  const std::vector<std::string> expected = {front, front, back, back,
                                             "DrawIndexedPrimitive(4, 0, 4, 0, 2) 1"};
  EXPECT_EQ(draws, expected);
  // The casters are locals that the manager knows by pointer, so they are unregistered before they
  // go out of scope.
  UnregisterShadowPutter(&first);
  UnregisterShadowPutter(&second);
  DetachShadowVolumes(staying.get());
  KillTaskList(list);
  KzShadowQuadRelease();
}

TEST_F(ShadowVolumesTest, TheManagerDrawsOnlyWithCastersAndSteersByItsLight) {
  InitSceneLights();
  SYSTEM_TASK* list = static_cast<SYSTEM_TASK*>(TaskAlloc(sizeof(SYSTEM_TASK)));
  TaskListHeadInit(list, nullptr);
  CreateShadowManager(list);
  ASSERT_NE(GetShadowManager(), nullptr);
  device().ClearCalls();
  RunTaskList(list);
  EXPECT_EQ(Count("Clear("), 0u) << "no caster: the stencil stays";
  EXPECT_EQ(Count("DrawIndexedPrimitive("), 0u);

  const std::vector<std::uint8_t> block = BoxBlock(1.0f);
  std::unique_ptr<ShadowShape> shape = ParseSviBlock(block);
  AttachShadowVolumes(shape.get());
  BoxCaster caster(shape.get());
  RegisterShadowPutter(&caster);
  // A full turn is 0x10000, so 0x2000 about x points the light 45 degrees down. The manager
  // follows this light because its number is chosen on the next line.
  SetLightDirectionAngles(0, 0x2000, 2);
  SetShadowLightNumber(2);
  RunTaskList(list);
  EXPECT_EQ(caster.puts, 1);
  // Flag 4 clears the stencil alone, here to 70. The log still holds the first run, so the count
  // of 1 also shows that the run without casters cleared nothing.
  EXPECT_EQ(Count("Clear(0, 4, 0x00000000, 1, 70)"), 1u);
  EXPECT_EQ(Calls("DrawIndexedPrimitive(").back(), "DrawIndexedPrimitive(4, 0, 4, 0, 2)")
      << "the darkening quad";
  // The light's position is worked out from the manager's own camera position. The angles go in
  // with x first, the reverse of the order used when setting the light's direction.
  const Vec3 expected = ShadowLightPosition(GetShadowManager()->camera_position, 0x2000, 0);
  EXPECT_EQ(GetShadowSettings().light_position.y, expected.y);
  EXPECT_GT(expected.y, 600.0f) << "light 2 looks down at 45 degrees";

  UnregisterShadowPutter(&caster);
  device().ClearCalls();
  RunTaskList(list);
  // The count stays at 1 because an unregistered caster gets no further turn.
  EXPECT_EQ(caster.puts, 1);
  DetachShadowVolumes(shape.get());
  KillTaskList(list);
  // Killing the list ends the manager's task, and the global pointer must be null afterwards.
  EXPECT_EQ(GetShadowManager(), nullptr);
  KzShadowQuadRelease();
}

}  // namespace
}  // namespace kwal::testing
