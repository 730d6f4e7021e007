// The parts of a mesh: its texture layers (one stage each) and its primitive
// groups (drawn from their own buffers, the model's device buffers or memory).
#include <cstring>
#include <functional>

#include "render3d/compact_vertices.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_fixture.h"
#include "render3d/render_core.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"

namespace kwal::testing {
namespace {

using namespace platform;

// Draws small hand-built models with KzDrawObject and compares what reached the recording device:
// states read back from it, and calls matched as text. The base fixture wraps a plain, a
// mip-mapped and a cube texture in layer records, and a derived one adds a vertex and an index
// buffer. States and bindings are shadowed between draws, so a test either resets the state cache
// and the model state first or relies on what the last draw left. Textures and buffers are unbound
// before the fixtures release them.
class MeshPartsTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    ASSERT_EQ(device()->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture_), D3D_OK);
    ASSERT_EQ(device()->CreateTexture(8, 8, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &mip_texture_), D3D_OK);
    ASSERT_EQ(device()->CreateCubeTexture(8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube_texture_), D3D_OK);
    plain_.image.texture = texture_;
    mip_.state_flags = kTextureMipChain;
    mip_.image.mip_texture = mip_texture_;
    cube_.state_flags = kTextureCube;
    cube_.image.cube_texture = cube_texture_;
    ClearCalls();
  }
  void TearDown() override {
    // The stages may still hold these textures from the last draw, so the bindings go first and
    // the fixture's own references after them.
    KzUnbindAll();
    texture_->Release();
    mip_texture_->Release();
    cube_texture_->Release();
    RenderCoreTest::TearDown();
  }

  uint32_t StageState(uint32_t stage, uint32_t state) const {
    return device()->state().stage_state(stage, state);
  }
  uint32_t RenderState(uint32_t state) const { return device()->state().render_state(state); }

  GfxTexture* texture_ = nullptr;
  GfxTexture* mip_texture_ = nullptr;
  GfxCubeTexture* cube_texture_ = nullptr;
  LayerTexture plain_;
  LayerTexture mip_;
  LayerTexture cube_;
};

TEST_F(MeshPartsTest, LayerFlagsSetTheirStage) {
  struct Case {
    const char* name;
    // Bits used by the rows: 0x1 clamp u, 0x4 mirror u, 0x8 mirror v, 0x10 reflection, 0x40000
    // point filter, 0x80000 linear mips; the colour row starts at bit 5 and the alpha row at bit
    // 9. The second case is 0x1 + 0x8 + 0x100 + 0x200 + 0x40000 = 0x40309.
    uint32_t flags;
    char texture;  // p plain, m mip chain, c cube
    uint32_t address_u, address_v, filter, mip_filter, coordinates, transform_flags;
    uint32_t colour_op, colour_arg1, colour_arg2, alpha_op;
  };
  // The expectations depend on the kind of texture as well as on the flags: a mip filter is set
  // for the mip chain but stays NONE for the plain and cube textures, and a reflection takes two
  // coordinates on a plain texture but three on a cube.
  const Case cases[] = {
      {"wrap, linear, modulate", 0, 'p', D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTEXF_LINEAR, D3DTEXF_NONE, 0,
       D3DTTFF_COUNT3, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE},
      {"clamp u, mirror v, point, row 8 colour, row 1 alpha", 0x1 | 0x8 | 0x40000 | (8 << 5) | (1 << 9), 'p',
       D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR, D3DTEXF_POINT, D3DTEXF_NONE, 0, D3DTTFF_COUNT3, D3DTOP_MODULATE,
       D3DTA_DIFFUSE, D3DTA_CURRENT, D3DTOP_SELECTARG1},
      {"mirror wins over clamp; subtract", 0x4 | 0x1 | (6 << 5), 'p', D3DTADDRESS_MIRROR, D3DTADDRESS_WRAP,
       D3DTEXF_LINEAR, D3DTEXF_NONE, 0, D3DTTFF_COUNT3, D3DTOP_SUBTRACT, D3DTA_CURRENT, D3DTA_TEXTURE,
       D3DTOP_MODULATE},
      {"mip chain, linear mips", 0x80000, 'm', D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTEXF_LINEAR,
       D3DTEXF_LINEAR, 0, D3DTTFF_COUNT3, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE},
      {"mip chain, point", 0x40000, 'm', D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTEXF_POINT, D3DTEXF_POINT, 0,
       D3DTTFF_COUNT3, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT, D3DTOP_MODULATE},
      {"2D reflection, multiply-add", 0x10 | (13 << 5), 'p', D3DTADDRESS_WRAP, D3DTADDRESS_WRAP,
       D3DTEXF_LINEAR, D3DTEXF_NONE, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, D3DTTFF_COUNT2,
       D3DTOP_MULTIPLYADD, D3DTA_TEXTURE, D3DTA_SPECULAR, D3DTOP_MODULATE},
      {"cube reflection", 0x10, 'c', D3DTADDRESS_WRAP, D3DTADDRESS_WRAP, D3DTEXF_LINEAR, D3DTEXF_NONE,
       D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR, D3DTTFF_COUNT3, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT,
       D3DTOP_MODULATE},
  };
  for (const Case& c : cases) {
    // Layers equal to those already held are not sent again, so without the two resets a case
    // could pass or fail on states left by the case before it.
    KzResetStateCache();
    KzForgetModelState();
    TestModel model;
    Kz3DMesh& mesh = model.AddMesh(0, 3);
    mesh.layer_count = 1;
    mesh.layers[0].flags = c.flags;
    mesh.layers[0].lod_bias = -0.5f;
    mesh.layers[0].texture = c.texture == 'p' ? &plain_ : c.texture == 'm' ? &mip_ : &cube_;
    KzDrawObject(model.model());
    EXPECT_EQ(StageState(0, D3DTSS_ADDRESSU), c.address_u) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_ADDRESSV), c.address_v) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_MAGFILTER), c.filter) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_MINFILTER), c.filter) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_MIPFILTER), c.mip_filter) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_TEXCOORDINDEX), c.coordinates) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_TEXTURETRANSFORMFLAGS), c.transform_flags) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_COLOROP), c.colour_op) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_COLORARG1), c.colour_arg1) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_COLORARG2), c.colour_arg2) << c.name;
    EXPECT_EQ(StageState(0, D3DTSS_ALPHAOP), c.alpha_op) << c.name;
    // The stage after the last layer is switched off.
    EXPECT_EQ(StageState(1, D3DTSS_COLOROP), static_cast<uint32_t>(D3DTOP_DISABLE)) << c.name;
  }
}

TEST_F(MeshPartsTest, TexturesBoundPerKind) {
  TestModel model;
  Kz3DMesh& mesh = model.AddMesh(0, 3);
  mesh.layer_count = 3;
  mesh.layers[0].texture = &mip_;
  mesh.layers[0].lod_bias = -0.5f;
  mesh.layers[1].texture = &cube_;
  mesh.layers[2].texture = &plain_;
  KzDrawObject(model.model());
  GfxBaseTexture* bound[3] = {};
  for (uint32_t stage = 0; stage < 3; ++stage) ASSERT_EQ(device()->GetTexture(stage, &bound[stage]), D3D_OK);
  EXPECT_EQ(bound[0], mip_texture_);
  EXPECT_EQ(bound[1], cube_texture_);
  EXPECT_EQ(bound[2], texture_);
  for (GfxBaseTexture* texture : bound) texture->Release();
  EXPECT_EQ(StageState(0, D3DTSS_MAXMIPLEVEL), 0u);
  // The state word carries the bits of the float, not a rounded number: -0.5f is 0xBF000000.
  EXPECT_EQ(StageState(0, D3DTSS_MIPMAPLODBIAS), FloatStateBits(-0.5f));
  EXPECT_EQ(StageState(3, D3DTSS_COLOROP), static_cast<uint32_t>(D3DTOP_DISABLE));
}

TEST_F(MeshPartsTest, LayersStopAtTheStageLimitAndAtAMissingTexture) {
  TestModel model;
  Kz3DMesh& mesh = model.AddMesh(0, 3);
  mesh.layer_count = 3;
  for (Kz3DMaterialStage& layer : mesh.layers) layer.texture = &plain_;
  // Layer 2 still has its texture, yet stage 2 must not be touched: the walk over the layers ends
  // at the first missing texture and unbinds that stage.
  mesh.layers[1].texture = nullptr;
  KzDrawObject(model.model());
  EXPECT_EQ(Count("SetTexture(0, #"), 1u);
  EXPECT_EQ(Count("SetTexture(1, null)"), 1u);
  EXPECT_EQ(Count("SetTexture(2,"), 0u);

  // Now the layers all have textures and only the limit can end the walk: stage 0 takes layer 0,
  // and stage 1 is unbound although layer 1 could be drawn.
  KzSetMaxSimultaneousTextures(1);
  mesh.layers[1].texture = &plain_;
  KzForgetModelState();
  ClearCalls();
  KzDrawObject(model.model());
  EXPECT_EQ(Count("SetTexture(1, null)"), 1u);
  EXPECT_EQ(Count("SetTexture(2,"), 0u);
}

// A mesh whose layers are those the last mesh set, while no stage state or
// binding changed since, sends none of them again; anything else sets them.
TEST_F(MeshPartsTest, LayersHeldSinceTheLastMeshAreNotSentAgain) {
  LayerTexture unloaded;  // a record whose image is missing
  TestModel model;
  model.AddMesh(0, 3);
  model.AddMesh(0, 4);
  // Taken once both are added: adding a mesh may move the others.
  Kz3DMesh& first = model.mutable_model()->meshes[0];
  Kz3DMesh& second = model.mutable_model()->meshes[1];
  for (Kz3DMesh* mesh : {&first, &second}) {
    mesh->layer_count = 1;
    mesh->layers[0].texture = &plain_;
  }
  KzDrawObject(model.model());
  ClearCalls();
  KzDrawObject(model.model());
  // The first mesh follows the last one drawn: both find their layers held.
  EXPECT_EQ(Count("SetTextureStageState(0,"), 0u);
  EXPECT_EQ(Count("SetTexture(0,"), 0u);
  EXPECT_EQ(Count("SetTexture(1, null)"), 2u);  // an unbind always reaches the device

  struct Case {
    const char* name;
    std::function<void()> change;
    uint32_t address_u;
  };
  // The order matters because changes to the model last: the flags are 0 in the first two cases,
  // which give WRAP, and the third sets 0x1 in both meshes, so after the reset in the fourth the
  // layers come back as CLAMP.
  const Case cases[] = {
      {"a stage state set between", [] { KzSetTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_MIRROR); },
       D3DTADDRESS_WRAP},
      {"another texture bound between", [this] { KzSetTexture(0, mip_texture_); }, D3DTADDRESS_WRAP},
      {"the layer's flags changed", [&] { first.layers[0].flags = second.layers[0].flags = 0x1; },
       D3DTADDRESS_CLAMP},
      {"the state cache reset", [] { KzResetStateCache(); }, D3DTADDRESS_CLAMP},
  };
  for (const Case& c : cases) {
    c.change();
    ClearCalls();
    KzDrawObject(model.model());
    // The device state is read here instead of counting calls: layers wrongly taken as held would
    // leave MIRROR after the first case, and mip_texture_ bound after the second.
    EXPECT_EQ(StageState(0, D3DTSS_ADDRESSU), c.address_u) << c.name;
    GfxBaseTexture* bound = nullptr;
    ASSERT_EQ(device()->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, texture_) << c.name;
    if (bound != nullptr) bound->Release();
  }

  // A layer without its image unbinds the stage at every mesh.
  first.layers[0].texture = second.layers[0].texture = &unloaded;
  // This draw already unbinds the stage; the counted draw after it must unbind it again, once for
  // each of the two meshes.
  KzDrawObject(model.model());
  ClearCalls();
  KzDrawObject(model.model());
  EXPECT_EQ(Count("SetTexture(0, null)"), 2u);
}

TEST_F(MeshPartsTest, GroupFlagsSetShadeCullPrimitiveAndLighting) {
  struct Case {
    // The low two bits choose the primitive (0 strip, 1 and 3 fan, 2 list), the next two the
    // culling, the two from bit 4 the shading, and those from bit 7 the vertex code. The first
    // case is 2 + 12 + 16 = 0x1E: a list, culling code 3, flat.
    uint32_t group_flags;
    bool reflection_layer;
    uint32_t shade, cull, primitive, lighting, fvf;
  };
  // The vertex code picks the format: 0x112 has a normal and no colours, 0x1D2 a normal and two
  // colours, 0x1C2 two colours and no normal. Without a normal the group is unlit; code 1 is lit
  // until the mesh has a reflection layer, while code 5 stays lit with one.
  const Case cases[] = {
      {2 | (1 << 4) | (3 << 2), false, D3DSHADE_FLAT, D3DCULL_CW, D3DPT_TRIANGLELIST, 1, 0x112},
      {0 | (2 << 2), false, D3DSHADE_GOURAUD, D3DCULL_CCW, D3DPT_TRIANGLESTRIP, 1, 0x112},
      {1 | (1 << 2) | (2 << 4), false, D3DSHADE_GOURAUD, D3DCULL_NONE, D3DPT_TRIANGLEFAN, 1, 0x112},
      {3 | (1 << 7), false, D3DSHADE_GOURAUD, D3DCULL_NONE, D3DPT_TRIANGLEFAN, 1, 0x1D2},
      {2 | (1 << 7), true, D3DSHADE_GOURAUD, D3DCULL_NONE, D3DPT_TRIANGLELIST, 0, 0x1D2},
      {2 | (2 << 7), false, D3DSHADE_GOURAUD, D3DCULL_NONE, D3DPT_TRIANGLELIST, 0, 0x1C2},
      {2 | (2 << 7), true, D3DSHADE_GOURAUD, D3DCULL_NONE, D3DPT_TRIANGLELIST, 0, 0x1C2},
      {2 | (5 << 7), true, D3DSHADE_GOURAUD, D3DCULL_NONE, D3DPT_TRIANGLELIST, 1, 0x112},
  };
  for (const Case& c : cases) {
    KzResetStateCache();
    KzForgetModelState();
    ClearCalls();
    TestModel model;
    Kz3DMesh& mesh = model.AddMesh(0, 3, c.group_flags);
    if (c.reflection_layer) {
      mesh.layer_count = 1;
      mesh.layers[0].flags = kLayerReflection;
      mesh.layers[0].texture = &plain_;
    }
    KzDrawObject(model.model());
    EXPECT_EQ(RenderState(D3DRS_SHADEMODE), c.shade) << std::hex << c.group_flags;
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), c.cull) << std::hex << c.group_flags;
    EXPECT_EQ(RenderState(D3DRS_LIGHTING), c.lighting) << std::hex << c.group_flags;
    EXPECT_EQ(device()->state().fvf(), c.fvf) << std::hex << c.group_flags;
    // The first argument is the Direct3D primitive type: 4 is a list, 5 a strip, 6 a fan.
    EXPECT_EQ(Count("DrawIndexedPrimitiveUP(" + std::to_string(c.primitive) + ","), 1u)
        << std::hex << c.group_flags;
  }
}

TEST_F(MeshPartsTest, GroupWithoutVerticesIsNotDrawn) {
  TestModel model;
  Kz3DMesh& mesh = model.AddMesh(0, 3, 2 | (3 << 2));
  mesh.groups[0].vertex_count = 0;
  KzDrawObject(model.model());
  EXPECT_EQ(Count("DrawIndexed"), 0u);
  EXPECT_EQ(RenderState(D3DRS_CULLMODE), static_cast<uint32_t>(D3DCULL_CW));  // its states were set
}

// Adds a vertex and an index buffer for groups that draw from the device. They are created after
// the three textures, and the expected calls name them #4 and #5, so the order of creation is part
// of the expectations.
class GroupBuffersTest : public MeshPartsTest {
 protected:
  void SetUp() override {
    MeshPartsTest::SetUp();
    // Room for eight vertices of 32 bytes, the size of format 0x112: position 12, normal 12,
    // texture coordinates 8.
    ASSERT_EQ(device()->CreateVertexBuffer(32 * 8, 0, 0x112, D3DPOOL_MANAGED, &vertices_), D3D_OK);
    ASSERT_EQ(device()->CreateIndexBuffer(2 * 12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices_), D3D_OK);
    ClearCalls();
  }
  void TearDown() override {
    // The base class unbinds too, but only after this body, when the buffers have already been
    // released.
    KzUnbindAll();
    vertices_->Release();
    indices_->Release();
    MeshPartsTest::TearDown();
  }

  GfxVertexBuffer* vertices_ = nullptr;
  GfxIndexBuffer* indices_ = nullptr;
};

TEST_F(GroupBuffersTest, EachKindOfGroupDrawsFromItsBuffers) {
  TestModel model;
  // The fields of this group are filled before the next AddMesh, which may move the meshes and
  // leave the reference dangling.
  Kz3DGroup& own = model.AddMesh(0, 3, 0).groups[0];  // a strip with buffers of its own
  own.vertex_class = -1;
  own.own_vertex_buffer = vertices_;
  own.own_index_buffer = indices_;
  // Six strip indices make 6 - 2 = 4 triangles. The expected call passes this 6 where the number
  // of vertices goes.
  own.index_count = 6;
  own.triangle_count = 4;
  uint16_t shared_indices[12] = {};
  Kz3DGroup& shared = model.AddMesh(0, 4).groups[0];
  shared.indices = shared_indices;
  shared.class_vertex_buffer = vertices_;
  shared.index_buffer = indices_;
  // Differs from the 4 vertices of the class, so the expected calls show which count was used: 5
  // from device buffers, 4 from memory.
  shared.vertex_count = 5;
  shared.start_index = 6;
  shared.triangle_count = 2;

  // The switch moves only the shared group between device and memory; the own group is drawn from
  // its buffers with either value.
  KzUseDeviceBuffers = 1;
  KzDrawObject(model.model());
  EXPECT_EQ(CallsStartingWith({"SetStreamSource", "SetIndices", "Draw"}),
            (std::vector<std::string>{
                "SetStreamSource(0, #4, 32)", "SetIndices(#5, 0)", "DrawIndexedPrimitive(5, 0, 6, 0, 4)",
                // shared buffers go to the device whatever the shadow says
                "SetStreamSource(0, #4, 32)", "SetIndices(#5, 0)", "DrawIndexedPrimitive(4, 0, 5, 6, 2)"}));
  KzUseDeviceBuffers = 0;
  ClearCalls();
  KzDrawObject(model.model());
  // The own buffers are still bound as the shadow knows; the shared group
  // draws from memory with the class vertex count.
  EXPECT_EQ(CallsStartingWith({"SetStreamSource", "SetIndices", "Draw"}),
            (std::vector<std::string>{"DrawIndexedPrimitive(5, 0, 6, 0, 4)",
                                      "DrawIndexedPrimitiveUP(4, 0, 4, 2, 101, 32)"}));
  ClearCalls();
  KzDrawObject(model.model());
  // Memory draws unbind stream 0 and the indices: the own group binds again.
  EXPECT_EQ(CallsStartingWith({"SetStreamSource", "SetIndices"}),
            (std::vector<std::string>{"SetStreamSource(0, #4, 32)", "SetIndices(#5, 0)"}));
}

TEST_F(GroupBuffersTest, CompactVerticesAreExpandedBeforeTheDraw) {
  // Two compact groups (codes 3 and 4) behind four other vertices of their class.
  std::vector<uint8_t> compact(32 * 8);
  const uint32_t packed = PackCompactNormal({0, 1, 0});
  // The packed normal takes 4 bytes after the 12-byte position. Expanded to three floats it needs
  // 8 bytes more, which is why a stride of 24 becomes 32 and one of 32 becomes 40 in the draws.
  for (int v = 0; v < 8; ++v) std::memcpy(compact.data() + v * 32 + 12, &packed, 4);
  // The indices count from the start of the class, not of the group: they run from 4 to 7, which
  // matches the lowest index 4 and the 4 vertices in the draw.
  uint16_t indices[6] = {4, 5, 6, 4, 6, 7};
  TestModel model;
  for (uint32_t code : {3u, 4u}) {
    Kz3DGroup& group = model.AddMesh(0, 8, 2 | (code << kGroupVertexCodeShift)).groups[0];
    group.class_vertices = compact.data();
    group.indices = indices;
    group.first_vertex = 4;
    group.vertex_count = 4;
    // This is the stride before expansion. The array covers eight vertices at either value, 192 or
    // 256 bytes.
    group.stride = code == 3 ? 24 : 32;
    group.triangle_count = 2;
  }
  KzDrawObject(model.model());
  EXPECT_EQ(
      CallsStartingWith({"SetVertexShader", "DrawIndexed"}),
      (std::vector<std::string>{"SetVertexShader(0x112)", "DrawIndexedPrimitiveUP(4, 4, 4, 2, 101, 32)",
                                "SetVertexShader(0x1D2)", "DrawIndexedPrimitiveUP(4, 4, 4, 2, 101, 40)"}));

  // From device buffers: the vertices and indices are read back for the expansion.
  uint8_t* data = nullptr;
  ASSERT_EQ(vertices_->Lock(0, 0, &data, 0), D3D_OK);
  std::memcpy(data, compact.data(), 32 * 8);
  vertices_->Unlock();
  ASSERT_EQ(indices_->Lock(0, 0, &data, 0), D3D_OK);
  // Four bytes are two 16-bit indices, which matches the start_index of 2 given to the groups
  // below.
  std::memcpy(data + 4, indices, sizeof indices);
  indices_->Unlock();
  for (int32_t i = 0; i < 2; ++i) {
    Kz3DGroup& group = model.mutable_model()->meshes[i].groups[0];
    group.class_vertex_buffer = vertices_;
    group.index_buffer = indices_;
    group.start_index = 2;
  }
  KzUseDeviceBuffers = 1;
  ClearCalls();
  KzForgetModelState();
  KzDrawObject(model.model());
  KzUseDeviceBuffers = 0;
  // The arguments are those of the first draw: even with the switch on, expanded vertices are
  // passed from memory.
  EXPECT_EQ(Count("DrawIndexedPrimitiveUP(4, 4, 4, 2, 101, 32)"), 1u);
  EXPECT_EQ(Count("DrawIndexedPrimitiveUP(4, 4, 4, 2, 101, 40)"), 1u);
}

}  // namespace
}  // namespace kwal::testing
