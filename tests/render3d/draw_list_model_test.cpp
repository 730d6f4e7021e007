// Model drawing: which meshes are drawn at once and which are queued, their
// depth keys, the alpha override, and the states each mesh, layer and group
// sets.
#include "render3d/draw_list_model.h"

#include "engine/frame_pacer.h"
#include "render3d/model_fixture.h"
#include "render3d/render_core.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"

namespace kwal::testing {
namespace {

using namespace platform;

// Passes models to KzDrawObject and checks the two ways a mesh can go: drawn at once, or put in
// the draw list and drawn by a later flush. A queued mesh keeps its depth key, its world matrix
// slot and the alpha override of that moment, and the flush draws from far to near with these.
// Meshes are told apart by the vertex count given to AddMesh, which comes back in the recorded
// draw. Other tests read the states left on the device, some after writing markers there first.
class DrawListModelTest : public RenderCoreTest {
 protected:
  // The class-vertex tags of the draws from memory, in order.
  std::vector<int> DrawnTags() const {
    std::vector<int> tags;
    for (const std::string& call : calls()) {
      int type = 0, first = 0, tag = 0;
      // The third argument of a memory draw is the vertex count: DrawIndexedPrimitiveUP(4, 0, 3,
      // 1, 101, 32) yields the tag 3. Calls that do not give three numbers are passed over, and so
      // is DrawIndexedPrimitive from device buffers.
      if (std::sscanf(call.c_str(), "DrawIndexedPrimitiveUP(%d, %d, %d", &type, &first, &tag) == 3) {
        tags.push_back(tag);
      }
    }
    return tags;
  }
  uint32_t RenderState(uint32_t state) const { return device()->state().render_state(state); }
  uint32_t StageState(uint32_t stage, uint32_t state) const {
    return device()->state().stage_state(stage, state);
  }
};

TEST_F(DrawListModelTest, OpaqueMeshesDrawAtOnceAndQueueNothing) {
  TestModel model;
  model.AddMesh(0, 3);
  model.AddMesh(kMeshDepthWrite, 4);
  EXPECT_TRUE(KzDrawObject(model.model()));
  EXPECT_EQ(DrawnTags(), (std::vector<int>{3, 4}));
  EXPECT_EQ(KzDrawListCount(), 0);
  EXPECT_EQ(KzMatrixListCount(), 0);
}

TEST_F(DrawListModelTest, NothingHappensOnAFrameThatDoesNotDraw) {
  TestModel model;
  model.AddMesh(0, 3);
  model.AddMesh(kMeshTranslucent, 4);
  // With one opaque and one translucent mesh both ways are covered: neither is drawn, neither is
  // queued, and the result is still true.
  GetFramePacer().set_draw_flag(false);
  EXPECT_TRUE(KzDrawObject(model.model()));
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(KzDrawListCount(), 0);
}

TEST_F(DrawListModelTest, TranslucentMeshesShareOneWorldSlotAndDrawAtTheFlush) {
  TestModel model;
  model.AddMesh(kMeshTranslucent, 3);
  model.AddMesh(0, 4);
  model.AddMesh(kMeshTranslucent, 5);
  KzDrawObject(model.model());
  EXPECT_EQ(DrawnTags(), std::vector<int>{4});
  EXPECT_EQ(KzDrawListCount(), 2);
  EXPECT_EQ(KzMatrixListCount(), 1);
  // A second call captures its own world matrix.
  KzDrawObject(model.model());
  EXPECT_EQ(KzMatrixListCount(), 2);
  ClearCalls();
  KzFlushDrawListAll();
  // Both calls ran under the same world matrix, so the four entries have the same key, and equal
  // keys keep the order in which they were queued.
  EXPECT_EQ(DrawnTags(), (std::vector<int>{3, 5, 3, 5}));
}

TEST_F(DrawListModelTest, SwitchesQueueOpaqueMeshes) {
  TestModel model;
  model.AddMesh(0, 3);
  // Each switch is tried alone and put back at once, so the two entries counted below are one from
  // each.
  for (uint8_t* flag : {&KzOverlayDraw, &KzDeferModels}) {
    *flag = 1;
    KzDrawObject(model.model());
    *flag = 0;
  }
  EXPECT_TRUE(DrawnTags().empty());
  EXPECT_EQ(KzDrawListCount(), 2);
}

TEST_F(DrawListModelTest, DepthKeyIsTheViewDistanceOfTheCentreOrOrigin) {
  // Camera at z = 10 looking down -z; the model sits at z = -2.
  const Matrix4 view = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -10, 1}}};
  // Vectors are rows and the translation is the last row: the origin goes to z = -2 in the world
  // and to -2 - 10 = -12 in the view. The key is that value with its sign turned, 12.
  const Matrix4 world = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, -2, 1}}};
  KzSetView(view);
  KzSetWorldMatrix(world);
  TestModel model;
  model.AddMesh(kMeshTranslucent, 3);  // origin: 12
  Kz3DMesh& far_centre = model.AddMesh(kMeshTranslucent, 4);
  // The radius is what makes the centre count: -5 - 2 - 10 = -17, a key of 17.
  far_centre.radius = 1.0f;
  far_centre.centre = {0, 0, -5};  // 17
  Kz3DMesh& biased = model.AddMesh(kMeshTranslucent, 5);
  biased.depth_bias = -20.0f;  // -8: after every non-negative key
  Kz3DMesh& no_radius = model.AddMesh(kMeshTranslucent, 6);
  no_radius.centre = {0, 0, -100};  // ignored without a radius: 12, after the first
  KzDrawObject(model.model());
  ClearCalls();
  KzFlushDrawListAll();
  // The keys were queued as 12, 17, -8, 12 and sort to 17, 12, 12, -8.
  EXPECT_EQ(DrawnTags(), (std::vector<int>{4, 3, 6, 5}));
}

TEST_F(DrawListModelTest, OverrideQueuesEveryMeshAndTheFlushBlendsWithIt) {
  TestModel model;
  Kz3DMesh& mesh = model.AddMesh(kMeshDepthWrite, 3);
  mesh.material.Diffuse = {1, 1, 1, 0.8f};
  KzSetModelAlpha(0.5f);
  KzDrawObject(model.model());
  // Cleared before the flush, so the blend and alpha checked below must come from what the entry
  // recorded.
  KzClearModelAlpha();
  EXPECT_TRUE(DrawnTags().empty());
  ASSERT_EQ(KzDrawListCount(), 1);
  // Blend codes 2 and 3 of the word 0x1900 are source alpha, inverse source alpha.
  KzSetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  // Other factors are put in place first, so that the expected ones can only come from the flush.
  KzSetRenderState(D3DRS_DESTBLEND, D3DBLEND_ZERO);
  ClearCalls();
  KzFlushDrawListAll();
  EXPECT_EQ(DrawnTags(), std::vector<int>{3});
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), static_cast<uint32_t>(D3DBLEND_SRCALPHA));
  EXPECT_EQ(RenderState(D3DRS_DESTBLEND), static_cast<uint32_t>(D3DBLEND_INVSRCALPHA));
  // The material's alpha is multiplied by the override: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(device()->state().material().Diffuse.a, 0.4f);
  EXPECT_FALSE(KzGetModelAlpha().active);
}

TEST_F(DrawListModelTest, DrawObjectAlphaRestoresTheOverrideBefore) {
  TestModel model;
  model.AddMesh(0, 3);
  // The word holds the source code from bit 7 and the destination code from bit 11: 0x900 is (2 <<
  // 7) + (1 << 11), and 0x1900 has 3 in the upper place.
  KzDrawObjectAlpha(model.model(), 0x900, 0.25f);  // source alpha, destination one
  EXPECT_FALSE(KzGetModelAlpha().active);
  // The call above had no override to restore; this one must bring back 0.75, not its own 0.25.
  KzSetModelAlpha(0.75f);
  KzDrawObjectAlpha(model.model(), 0x900, 0.25f);
  EXPECT_TRUE(KzGetModelAlpha().active);
  EXPECT_EQ(KzGetModelAlpha().alpha, 0.75f);
  KzClearModelAlpha();
  KzFlushDrawListAll();
  EXPECT_EQ(RenderState(D3DRS_DESTBLEND), static_cast<uint32_t>(D3DBLEND_ONE));
}

TEST_F(DrawListModelTest, OverrideOnColouredVerticesGoesThroughTheTextureFactor) {
  TestModel model;
  Kz3DMesh& mesh = model.AddMesh(0, 3, 2 | (1 << kGroupVertexCodeShift));  // 0x1D2
  mesh.texture_factor = 0xFF112233;
  KzDrawObjectAlpha(model.model(), 0x1900, 0.5f);
  KzFlushDrawListAll();
  // Only the top byte is scaled: 255 * 0.5 = 127.5, cut to 0x7F.
  EXPECT_EQ(RenderState(D3DRS_TEXTUREFACTOR), 0x7F112233u);
  // No layers: stage 0 selects the current colour and takes the factor's alpha.
  EXPECT_EQ(StageState(0, D3DTSS_COLOROP), static_cast<uint32_t>(D3DTOP_SELECTARG2));
  EXPECT_EQ(StageState(0, D3DTSS_COLORARG2), D3DTA_CURRENT);
  EXPECT_EQ(StageState(0, D3DTSS_ALPHAOP), static_cast<uint32_t>(D3DTOP_MODULATE));
  EXPECT_EQ(StageState(0, D3DTSS_ALPHAARG1), D3DTA_TFACTOR);
  EXPECT_EQ(StageState(1, D3DTSS_COLOROP), static_cast<uint32_t>(D3DTOP_DISABLE));
}

TEST_F(DrawListModelTest, MeshFlagsChooseBlendingAndAlphaTest) {
  struct Case {
    uint32_t mesh_flags;
    bool force_blend;
    uint32_t blend, alpha_test, source, dest;
  };
  // An expected 0xFFFF means that the marker written before the draw is still there. A depth-only
  // mesh blends with source zero and destination one, which leaves the colour target as it was.
  const Case cases[] = {
      {kMeshDepthOnly, false, 1, 0xFFFF, D3DBLEND_ZERO, D3DBLEND_ONE},
      {kMeshAlphaCutOut, false, 0, 1, 0xFFFF, 0xFFFF},
      {0, false, 0, 0, 0xFFFF, 0xFFFF},
      {0, true, 1, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA},
  };
  for (const Case& c : cases) {
    KzResetStateCache();
    KzForgetModelState();
    KzSetAlphaTestEnable(0xFFFF);  // marks "not set by the mesh"
    KzSetRenderState(D3DRS_SRCBLEND, 0xFFFF);
    KzSetRenderState(D3DRS_DESTBLEND, 0xFFFF);
    KzForceModelBlend = c.force_blend ? 1 : 0;
    TestModel model;
    model.AddMesh(c.mesh_flags, 3);
    KzDrawObject(model.model());
    KzForceModelBlend = 0;
    EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), c.blend) << std::hex << c.mesh_flags;
    EXPECT_EQ(RenderState(D3DRS_ALPHATESTENABLE), c.alpha_test) << std::hex << c.mesh_flags;
    EXPECT_EQ(RenderState(D3DRS_SRCBLEND), c.source) << std::hex << c.mesh_flags;
    EXPECT_EQ(RenderState(D3DRS_DESTBLEND), c.dest) << std::hex << c.mesh_flags;
    if (c.alpha_test == 1) {
      // With GREATEREQUAL a reference of 1 rejects only pixels whose alpha is 0.
      EXPECT_EQ(RenderState(D3DRS_ALPHAREF), 1u);
      EXPECT_EQ(RenderState(D3DRS_ALPHAFUNC), static_cast<uint32_t>(D3DCMP_GREATEREQUAL));
    }
  }
}

TEST_F(DrawListModelTest, FlushAppliesTheBlendOfTheMeshFlags) {
  TestModel model;
  // Source code 4 (destination colour), destination code 1 (one).
  model.AddMesh(kMeshTranslucent | (4u << kMeshSourceBlendShift) | (1u << kMeshDestBlendShift), 3);
  // Codes 7 and 9 are not blend codes: the states stay.
  model.AddMesh(kMeshTranslucent | (7u << kMeshSourceBlendShift) | (9u << kMeshDestBlendShift), 4)
      .depth_bias = -1;
  // The bias of -1 gives the second mesh the smaller key, so it is drawn last and the factors read
  // below have survived it.
  KzDrawObject(model.model());
  KzFlushDrawListAll();
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), static_cast<uint32_t>(D3DBLEND_DESTCOLOR));
  EXPECT_EQ(RenderState(D3DRS_DESTBLEND), static_cast<uint32_t>(D3DBLEND_ONE));
  EXPECT_EQ(RenderState(D3DRS_ALPHABLENDENABLE), 1u);
}

TEST_F(DrawListModelTest, MeshAfterAnOverrideGetsItsOwnBlendBack) {
  TestModel model;
  model.AddMesh(kMeshTranslucent | (4u << kMeshSourceBlendShift) | (1u << kMeshDestBlendShift), 3);
  KzDrawObjectAlpha(model.model(), 0x1900, 0.5f);
  KzDrawObject(model.model());  // the same mesh, same key, without the override
  KzFlushDrawListAll();
  EXPECT_EQ(DrawnTags(), (std::vector<int>{3, 3}));
  // The plain entry is drawn last, so these are its own factors. Taking the blend as held because
  // the mesh is the same would leave those of 0x1900.
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), static_cast<uint32_t>(D3DBLEND_DESTCOLOR));
  EXPECT_EQ(RenderState(D3DRS_DESTBLEND), static_cast<uint32_t>(D3DBLEND_ONE));
}

TEST_F(DrawListModelTest, MaterialIsSentWhenItsKeysChange) {
  TestModel model;
  model.AddMesh(0, 3).material_keys[1] = 0xFF00FF00;
  model.AddMesh(0, 4).material_keys[1] = 0xFF00FF00;
  model.AddMesh(2, 5).material_keys[1] = 0xFF00FF00;  // another material variant
  model.AddMesh(0, 6).material_keys[1] = 0xFFFF0000;
  KzDrawObject(model.model());
  // Sent for 3, held for 4, sent for 5 because of its variant and for 6 because of its key.
  EXPECT_EQ(Count("SetMaterial()"), 3u);
  // A model attached to the same node keeps the state: its mesh has the
  // material just sent. Drawn again on its own, it begins afresh.
  TestModel same_material;
  same_material.AddMesh(0, 7).material_keys[1] = 0xFFFF0000;
  // The request covers one KzDrawObject call; the second call below sends the material again.
  KzKeepModelState();
  KzDrawObject(same_material.model());
  EXPECT_EQ(Count("SetMaterial()"), 3u);
  KzDrawObject(same_material.model());
  EXPECT_EQ(Count("SetMaterial()"), 4u);
}

TEST_F(DrawListModelTest, UnfoggedMeshesTurnFogOffWhileFogIsRequested) {
  TestModel model;
  model.AddMesh(0, 3);
  model.AddMesh(kMeshUnfogged, 4);
  model.AddMesh(0, 5);
  KzSetFogEnable(1);
  ClearCalls();
  KzDrawObject(model.model());
  // State 28 is fog enable. The first mesh sends nothing because fog is already on, and after the
  // unfogged mesh fog comes back only when the next fogged mesh needs it.
  EXPECT_EQ(CallsStartingWith({"SetRenderState(28,", "DrawIndexed"}),
            (std::vector<std::string>{"DrawIndexedPrimitiveUP(4, 0, 3, 1, 101, 32)", "SetRenderState(28, 0)",
                                      "DrawIndexedPrimitiveUP(4, 0, 4, 1, 101, 32)", "SetRenderState(28, 1)",
                                      "DrawIndexedPrimitiveUP(4, 0, 5, 1, 101, 32)"}));
  KzSetFogEnable(0);
  // The state is now on while fog is not requested, and the draw must bring it back to 0 for
  // ordinary meshes too.
  KzSetRenderState(D3DRS_FOGENABLE, 1);
  KzForgetModelState();
  KzDrawObject(model.model());
  EXPECT_EQ(RenderState(D3DRS_FOGENABLE), 0u);
}

TEST_F(DrawListModelTest, SpecularOffMeshesSwitchItOffForThemselves) {
  TestModel model;
  model.AddMesh(kMeshSpecularOff, 3);
  model.AddMesh(kMeshSpecularOff, 4);
  model.AddMesh(0, 5);
  KzSetDefaultLightingStates();
  ClearCalls();
  KzDrawObject(model.model());
  // State 29 is specular enable. Unlike fog, it is put back right after the mesh, so two
  // neighbours with the flag each send 0 and then 1, and the last mesh sends nothing.
  EXPECT_EQ(CallsStartingWith({"SetRenderState(29,", "DrawIndexed"}),
            (std::vector<std::string>{"SetRenderState(29, 0)", "DrawIndexedPrimitiveUP(4, 0, 3, 1, 101, 32)",
                                      "SetRenderState(29, 1)", "SetRenderState(29, 0)",
                                      "DrawIndexedPrimitiveUP(4, 0, 4, 1, 101, 32)", "SetRenderState(29, 1)",
                                      "DrawIndexedPrimitiveUP(4, 0, 5, 1, 101, 32)"}));
}

TEST_F(DrawListModelTest, DepthBiasReachesOnlyTheShadow) {
  TestModel model;
  model.AddMesh(5u << kMeshDepthBiasShift, 3);
  KzDrawObject(model.model());
  uint32_t bias = 0;
  // This reads the shadow; state 47, counted below, is the same depth bias on its way to the
  // device.
  KzGetRenderState(D3DRS_ZBIAS, &bias);
  EXPECT_EQ(bias, 5u);
  EXPECT_EQ(Count("SetRenderState(47,"), 0u);
}

TEST_F(DrawListModelTest, FactorColourPacksFourComponents) {
  TestModel model;
  model.AddMesh(0, 3);
  model.AddMesh(0, 4);
  // Each component is scaled by 255 and cut to a whole number: 1.0 gives FF, 0.5 gives 127 or 7F,
  // 0.25 gives 63 or 3F, packed in argument order from the top byte.
  ASSERT_TRUE(KzModelSetFactorColor(model.mutable_model(), 1.0f, 0.5f, 0.0f, 0.25f));
  EXPECT_EQ(model.model()->meshes[1].texture_factor, 0xFF7F003Fu);
}

}  // namespace
}  // namespace kwal::testing
