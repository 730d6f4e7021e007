#include "render3d/node_tree.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/matrix_stack.h"
#include "render3d/body_draws.h"
#include "render3d/draw_list.h"
#include "render3d/draw_list_model.h"
#include "render3d/model_alloc.h"
#include "render3d/model_error.h"
#include "render3d/model_fixture.h"
#include "render3d/model_image_fixture.h"
#include "render3d/model_image_header.h"
#include "render3d/model_lifetime.h"
#include "render3d/node_draw.h"
#include "render3d/object_image_reader.h"
#include "render3d/object_image_writer.h"
#include "render3d/render_core.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

class NodeTreeTest : public RenderCoreTest {
 protected:
  void SetUp() override {
    RenderCoreTest::SetUp();
    KzInitMatrixStacks();
    Kz3DClearLastError();
  }
};

Kz3DModel* SmallModel() { return ReadImage(ImageOf(OneMeshModel({ListGroup(3, 3)}))); }

Kz3DNode* Node(const char* name, Kz3DNode* parent = nullptr, Vec3 translation = {0, 0, 0}) {
  Kz3DNode* node = Kz3DNodeNew();
  if (name != nullptr) node->name = KzModelCopyText(name);
  node->translation = translation;
  if (parent != nullptr) {
    node->parent = parent;
    Kz3DNode** link = &parent->child;
    while (*link != nullptr) link = &(*link)->sibling;
    *link = node;
  }
  return node;
}

void Attach(Kz3DNode* node, int count) {
  for (int i = 0; i < count; ++i) node->models[i] = SmallModel();
  node->model_count = count;
}

TEST_F(NodeTreeTest, FindSearchesAChildsSubtreeBeforeItsSiblings) {
  Kz3DNode* root = Node("root");
  Kz3DNode* a = Node("a", root);
  Kz3DNode* deep = Node("x", a);
  Node("x", root);
  EXPECT_EQ(Kz3DNodeFind(root, "x"), deep);
  EXPECT_EQ(Kz3DNodeFind(root, "root"), root);
  EXPECT_EQ(Kz3DNodeFind(root, "none"), nullptr);
  Kz3DNodeRelease(root);
}

TEST_F(NodeTreeTest, QueriesOutsideTheNodeRecordError1) {
  Kz3DNode* node = Node("n");
  Attach(node, 1);
  EXPECT_NE(Kz3DNodeGetModel(node, 0), nullptr);
  EXPECT_EQ(Kz3DNodeGetModel(node, 8), nullptr);
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadArgument);
  Kz3DClearLastError();
  EXPECT_EQ(Kz3DNodeGetModelCount(nullptr), -1);
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadArgument);
  EXPECT_FALSE(Kz3DNodeSetModelHidden(node, 1, true)) << "slot 1 holds no model";
  EXPECT_TRUE(Kz3DNodeSetModelHidden(node, 0, true));
  EXPECT_TRUE(Kz3DNodeIsModelHidden(node, 0));
  Kz3DNodeRelease(node);
}

TEST_F(NodeTreeTest, ASubtreeScaleDoublesTheTranslationsBelowTheNodeOnly) {
  Kz3DNode* node = Node("n", nullptr, {5, 0, 0});
  Kz3DNode* child = Node("c", node, {1, 0, 0});
  Kz3DNode* grandchild = Node("g", child, {0, 1, 0});
  Kz3DNode* direct = Node("d", node);
  Kz3DNodeUpdateMatrices(node);
  Matrix4 set = kIdentityMatrix;
  set.m[3][2] = 3;
  Kz3DNodeSetMatrix(direct, set);

  ASSERT_TRUE(Kz3DNodeSetScale(node, 2, 2, 2));
  EXPECT_EQ(direct->local.m[3][2], 6) << "a matrix set directly is rescaled at once";
  EXPECT_NE(child->transform_flags & kNodeScalePending, 0u);
  EXPECT_NE(grandchild->transform_flags & kNodeScalePending, 0u);
  EXPECT_EQ(node->transform_flags & kNodeScalePending, 0u);
  Kz3DNodeUpdateMatrices(node);
  EXPECT_EQ(node->local.m[3][0], 5) << "the node's own translation stays";
  EXPECT_EQ(child->local.m[3][0], 2);
  EXPECT_EQ(grandchild->local.m[3][1], 2);
  EXPECT_EQ(grandchild->transform_flags & kNodePendingMask, 0u);
  Kz3DNodeRelease(node);
}

TEST_F(NodeTreeTest, DecomposingAMatrixGivesBackItsTransform) {
  Kz3DNode* node = Node("n", nullptr, {1, 2, 3});
  node->rotation = {0.3f, -0.5f, 1.1f};
  node->scale = {1, 2, 1};
  Kz3DNodeUpdateMatrices(node);
  const Matrix4 built = node->local;
  node->translation = {0, 0, 0};
  node->rotation = {0, 0, 0};
  node->scale = {1, 1, 1};
  ASSERT_TRUE(Kz3DNodeDecompose(node, 1, 1, 1));
  EXPECT_NEAR(node->rotation.x, 0.3f, 1e-5f);
  EXPECT_NEAR(node->rotation.y, -0.5f, 1e-5f);
  EXPECT_NEAR(node->rotation.z, 1.1f, 1e-5f);
  EXPECT_NEAR(node->scale.y, 2, 1e-5f);
  Kz3DNodeUpdateMatrices(node);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(node->local.m[r][c], built.m[r][c], 1e-5f) << r << "," << c;
  }
  Kz3DNodeRelease(node);
}

TEST_F(NodeTreeTest, DrawingScalesAModelsOwnMatrixAndSkipsHiddenModels) {
  Kz3DNode* root = Node("root", nullptr, {1, 0, 0});
  Kz3DNode* child = Node("child", root, {0, 2, 0});
  Kz3DNode* grandchild = Node("grandchild", child, {0, 0, 1});
  Attach(root, 1);
  Attach(child, 2);
  Attach(grandchild, 1);
  child->subtree_scale = {2, 2, 2};
  Kz3DNodeUpdateMatrices(root);
  Kz3DNodeSetModelHidden(child, 1, true);
  const Matrix4 before = *KzGetCurrentMatrix();

  KzDeferModels = 1;  // every model's world matrix lands in the matrix list
  ASSERT_TRUE(Kz3DModelDraw(root));
  KzDeferModels = 0;
  ASSERT_EQ(KzDrawListCount(), 3) << "the hidden model is not drawn";
  struct Expected {
    float scale;
    Vec3 translation;
  };
  const Expected kExpected[] = {{1, {1, 0, 0}}, {2, {1, 2, 0}}, {2, {1, 2, 2}}};
  for (int i = 0; i < 3; ++i) {
    const platform::D3DMATRIX& world = *KzMatrixListSlot(i);
    EXPECT_FLOAT_EQ(world.m[0][0], kExpected[i].scale) << i;
    EXPECT_FLOAT_EQ(world.m[3][0], kExpected[i].translation.x) << i;
    EXPECT_FLOAT_EQ(world.m[3][1], kExpected[i].translation.y) << i;
    EXPECT_FLOAT_EQ(world.m[3][2], kExpected[i].translation.z) << i;
  }
  const Matrix4 after = *KzGetCurrentMatrix();
  EXPECT_EQ(std::memcmp(&before, &after, sizeof(Matrix4)), 0) << "the matrix stack is left as found";
  Kz3DNodeRelease(root);
}

// root (three models) -> a -> b (a's sibling under root), "a" with one model.
Kz3DNode* ThreeNodeTree() {
  Kz3DNode* root = Node("root");
  Kz3DNode* a = Node("a", root, {0, 1, 0});
  Node("b", root, {0, 0, 2});
  Attach(root, 3);
  Attach(a, 1);
  Kz3DNodeUpdateMatrices(root);
  return root;
}

TEST_F(NodeTreeTest, TheObjectReaderReadsATreeStepByStep) {
  Kz3DNode* source = ThreeNodeTree();
  const std::vector<uint8_t> image = WriteObjectImage(source);
  Kz3DNodeRelease(source);
  uint32_t length = 0;
  ASSERT_EQ(CheckObjectImageHeader(image, &length), 0);
  ASSERT_EQ(length, image.size() - 16);

  ObjectTreeLoad load(std::span<const uint8_t>(image).subspan(16));
  int steps = 0;
  while (load.Step()) ++steps;
  EXPECT_GT(steps, 3 * 8) << "one model slot per step";
  Kz3DNode* root = load.Take();
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(root->name, "root");
  EXPECT_EQ(root->model_count, 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(root->models[i], nullptr) << i;
  for (int i = 3; i < kNodeModelSlots; ++i) EXPECT_EQ(root->models[i], nullptr) << i;
  ASSERT_NE(root->child, nullptr);
  EXPECT_STREQ(root->child->name, "a");
  EXPECT_EQ(root->child->parent, root);
  ASSERT_NE(root->child->sibling, nullptr);
  EXPECT_STREQ(root->child->sibling->name, "b");
  EXPECT_EQ(root->child->sibling->parent, root);
  EXPECT_EQ(root->child->sibling->local.m[3][2], 2) << "matrices are computed";
  EXPECT_EQ(root->child->models[0]->meshes[0].group_count, 1);
  Kz3DNodeRelease(root);
}

TEST_F(NodeTreeTest, ADamagedObjectImageGivesNoTree) {
  Kz3DNode* source = ThreeNodeTree();
  const std::vector<uint8_t> good = WriteObjectImage(source);
  Kz3DNodeRelease(source);
  constexpr size_t kBody = 16;
  constexpr size_t kRootRecord = kBody + 4;
  struct Case {
    const char* what;
    void (*patch)(std::vector<uint8_t>&);
  };
  const Case kCases[] = {
      {"a wrong node tag", [](std::vector<uint8_t>& image) { image[kBody] = 'X'; }},
      {"a child link that skips a byte",
       [](std::vector<uint8_t>& image) {
         Put32(image, kRootRecord + 264, Get32(image, kRootRecord + 264) + 4);
       }},
      {"a model entry longer than the body",
       [](std::vector<uint8_t>& image) {
         Put32(image, Get32(image, kRootRecord + 152) + kBody, 0x7FFFFFFF);
       }},
      {"nine models", [](std::vector<uint8_t>& image) { Put32(image, kRootRecord + 148, 9); }},
      {"a byte after the last node",
       [](std::vector<uint8_t>& image) {
         image.push_back(0);
         Put32(image, 12, Get32(image, 12) + 1);
       }},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> image = good;
    c.patch(image);
    Kz3DClearLastError();
    ModelBlockCount blocks;
    EXPECT_EQ(LoadObjectImage(image), nullptr) << c.what;
    EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadFormat) << c.what;
    EXPECT_EQ(blocks.live(), 0) << c.what;
  }
}

TEST_F(NodeTreeTest, TreesNestedDeeperThanDrawingCanFollowAreRefused) {
  for (const int depth : {kMaxNodeTreeDepth, kMaxNodeTreeDepth + 1}) {
    Kz3DNode* root = Node("0");
    Kz3DNode* last = root;
    for (int i = 1; i <= depth; ++i) last = Node(std::to_string(i).c_str(), last);
    const std::vector<uint8_t> image = WriteObjectImage(root);
    Kz3DNodeRelease(root);
    Kz3DNode* read = LoadObjectImage(image);
    EXPECT_EQ(read != nullptr, depth <= kMaxNodeTreeDepth) << depth;
    Kz3DNodeRelease(read);
  }
}

TEST_F(NodeTreeTest, ADuplicateTreeHasItsOwnNodesAndModels) {
  Kz3DNode* source = ThreeNodeTree();
  source->user_index = 7;
  Kz3DNode* copy = Kz3DNodeDuplicate(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->models[0], source->models[0]);
  EXPECT_EQ(copy->models[0]->flags & kModelPacked, kModelPacked);
  EXPECT_EQ(copy->user_index, 7);
  ASSERT_NE(copy->child, nullptr);
  EXPECT_EQ(copy->child->parent, copy);
  EXPECT_STREQ(copy->child->sibling->name, "b");
  Kz3DNodeRelease(source);
  EXPECT_EQ(copy->child->models[0]->meshes[0].group_count, 1) << "the copy outlives its source";
  Kz3DNodeRelease(copy);
  EXPECT_EQ(Kz3DNodeDuplicate(nullptr), nullptr);
}

// The models of the bodies in the order drawn (by their tags).
std::vector<std::string> DrawnModels(const std::vector<std::string>& calls) {
  std::vector<std::string> drawn;
  for (const std::string& call : calls) {
    if (call.rfind("DrawIndexedPrimitiveUP(", 0) != 0) continue;
    // "DrawIndexedPrimitiveUP(4, 0, <tag>, ..."
    const size_t start = call.find(", ", call.find(", ") + 2) + 2;
    drawn.push_back(call.substr(start, call.find(',', start) - start));
  }
  return drawn;
}

// The draws that find another stage-0 texture than the draw before them: the
// binds the driver carries out (a texture set without a draw after it costs
// the device nothing).
size_t BindsBeforeDraws(const std::vector<std::string>& calls) {
  std::string bound;
  std::string drawn_with;
  size_t binds = 0;
  for (const std::string& call : calls) {
    if (call.rfind("SetTexture(0, ", 0) == 0) bound = call;
    if (call.rfind("DrawIndexedPrimitiveUP(", 0) != 0) continue;
    if (bound != drawn_with) ++binds;
    drawn_with = bound;
  }
  return binds;
}

// The world matrices sent up to the last draw.
size_t WorldsBeforeLastDraw(const std::vector<std::string>& calls) {
  size_t worlds = 0;
  size_t counted = 0;
  for (const std::string& call : calls) {
    if (call.rfind("SetTransform(256)", 0) == 0) ++worlds;
    if (call.rfind("DrawIndexedPrimitiveUP(", 0) == 0) counted = worlds;
  }
  return counted;
}

// A body of seven nodes in a chain whose models take turns between three
// textures (A B C B C B C), as the crowd enemies' bodies do. Opaque,
// depth-writing models under a depth test are drawn grouped by texture; any
// model whose picture depends on the order keeps the tree's order.
TEST_F(NodeTreeTest, ABodysOpaqueModelsAreDrawnGroupedByTexture) {
  struct Case {
    const char* name;
    uint32_t fourth_model_flags;  // the model of the fourth node (texture B)
    bool depth_test;
    std::vector<std::string> draw_tags;  // in draw order
    size_t binds;
  };
  const Case cases[] = {
      {"opaque, depth-writing", kMeshDepthWrite, true, {"1", "2", "4", "6", "3", "5", "7"}, 3},
      {"a translucent model is queued, the rest grouped", kMeshDepthWrite | kMeshTranslucent, true,
       {"1", "2", "6", "3", "5", "7"}, 3},
      {"a model without depth writes keeps the order", 0, true, {"1", "2", "3", "4", "5", "6", "7"}, 7},
      {"a depth-only model keeps the order", kMeshDepthWrite | kMeshDepthOnly, true,
       {"1", "2", "3", "4", "5", "6", "7"}, 7},
      {"no depth test keeps the order", kMeshDepthWrite, false, {"1", "2", "3", "4", "5", "6", "7"}, 7},
  };
  platform::GfxTexture* textures[3] = {};
  LayerTexture layer_textures[3];
  for (int t = 0; t < 3; ++t) {
    ASSERT_EQ(device()->CreateTexture(8, 8, 1, 0, platform::D3DFMT_A8R8G8B8, platform::D3DPOOL_MANAGED,
                                      &textures[t]),
              platform::D3D_OK);
    layer_textures[t].image.texture = textures[t];
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int kTextureOfNode[7] = {0, 1, 2, 1, 2, 1, 2};
    TestModel models[7];
    std::vector<Kz3DNode*> nodes;
    for (int i = 0; i < 7; ++i) {
      Kz3DNode* node = Node(nullptr, nodes.empty() ? nullptr : nodes.back(), {0, 0, 1});
      Kz3DMesh& mesh = models[i].AddMesh(i == 3 ? c.fourth_model_flags : kMeshDepthWrite, i + 1);
      mesh.layer_count = 1;
      mesh.layers[0].texture = &layer_textures[kTextureOfNode[i]];
      node->models[0] = models[i].mutable_model();
      node->model_count = 1;
      nodes.push_back(node);
    }
    Kz3DNodeUpdateMatrices(nodes[0]);
    KzSetZEnable(c.depth_test ? 1 : 0);
    KzSetRenderState(platform::D3DRS_ZFUNC, platform::D3DCMP_LESSEQUAL);
    KzUnbindAll();
    ClearCalls();

    ASSERT_TRUE(Kz3DModelDraw(nodes[0]));
    KzFlushBodyDraws();

    std::vector<std::string> tags;
    for (const std::string& call : CallsStartingWith({"DrawIndexedPrimitiveUP("})) {
      // "DrawIndexedPrimitiveUP(4, 0, <tag>, ..."
      const size_t start = call.find(", ", call.find(", ") + 2) + 2;
      tags.push_back(call.substr(start, call.find(',', start) - start));
    }
    EXPECT_EQ(tags, c.draw_tags);
    EXPECT_EQ(BindsBeforeDraws(calls()), c.binds);
    EXPECT_EQ(WorldsBeforeLastDraw(calls()), 7u) << "one world matrix per node, as drawn from the tree";
    EXPECT_EQ(KzDrawListCount(), c.draw_tags.size() == 7 ? 0 : 1);
    KzResetDrawList();
    for (Kz3DNode* node : nodes) {
      node->models[0] = nullptr;
      node->model_count = 0;
    }
    Kz3DNodeRelease(nodes[0]);
  }
  KzUnbindAll();
  for (platform::GfxTexture* texture : textures) texture->Release();
}

// Bodies of one kind: seven-node chains sharing one set of models whose
// textures take turns (A B C B C B A), each body at its own place. The models
// differ in texture factor and material, and the third and fourth carry a
// second layer, so that the states drawing texture by texture leaves (C, the
// third's) differ from those of drawing each tree in order (A, the fourth's).
class CrowdOfOneKind {
 public:
  CrowdOfOneKind(platform::RecordingDevice* device, int body_count) {
    for (int t = 0; t < 3; ++t) {
      EXPECT_EQ(device->CreateTexture(8, 8, 1, 0, platform::D3DFMT_A8R8G8B8, platform::D3DPOOL_MANAGED,
                                      &textures_[t]),
                platform::D3D_OK);
      layer_textures_[t].image.texture = textures_[t];
    }
    const int kTextureOfNode[7] = {0, 1, 2, 1, 2, 1, 0};
    for (int i = 0; i < 7; ++i) {
      Kz3DMesh& mesh = models_[i].AddMesh(kMeshDepthWrite, i + 1);
      mesh.texture_factor = 0x01010101u * static_cast<uint32_t>(i + 1);
      mesh.material.Diffuse.r = 0.1f * static_cast<float>(i);
      mesh.material_keys[0] = static_cast<uint32_t>(i);
      mesh.layer_count = i == 2 || i == 3 ? 2 : 1;
      mesh.layers[0].texture = &layer_textures_[kTextureOfNode[i]];
      mesh.layers[1].texture = &layer_textures_[0];
      mesh.layers[1].flags = static_cast<uint32_t>(i) << kLayerColourModeShift;
    }
    for (int b = 0; b < body_count; ++b) {
      Kz3DNode* root = nullptr;
      Kz3DNode* last = nullptr;
      for (int i = 0; i < 7; ++i) {
        last = Node(nullptr, last, i == 0 ? Vec3{static_cast<float>(b) * 3.0f, 0, 1} : Vec3{0, 0, 1});
        last->models[0] = models_[i].mutable_model();
        last->model_count = 1;
        if (root == nullptr) root = last;
      }
      Kz3DNodeUpdateMatrices(root);
      bodies_.push_back(root);
    }
  }
  ~CrowdOfOneKind() {
    KzUnbindAll();
    for (Kz3DNode* root : bodies_) {
      for (Kz3DNode* node = root; node != nullptr; node = node->child) {
        node->models[0] = nullptr;
        node->model_count = 0;
      }
      Kz3DNodeRelease(root);
    }
    for (platform::GfxTexture* texture : textures_) texture->Release();
  }
  Kz3DNode* body(size_t index) const { return bodies_[index]; }
  size_t body_count() const { return bodies_.size(); }

 private:
  platform::GfxTexture* textures_[3] = {};
  LayerTexture layer_textures_[3];
  TestModel models_[7];
  std::vector<Kz3DNode*> bodies_;
};

// The device state a draw or a later caller reads.
struct DeviceStateCopy {
  std::array<uint32_t, platform::kRenderStateCount> render_states;
  platform::DeviceState::StageStates stage_states;
  platform::D3DMATRIX world;
  std::array<platform::D3DMATRIX, 2> texture_transforms;
  platform::D3DMATERIAL8 material;
  std::array<platform::GfxBaseTexture*, 2> textures;
};

DeviceStateCopy CopyDeviceState(platform::RecordingDevice* device) {
  const platform::DeviceState& state = device->state();
  DeviceStateCopy copy{state.render_states(), state.stage_states(), state.world(), {}, state.material(), {}};
  for (uint32_t stage = 0; stage < 2; ++stage) {
    copy.texture_transforms[stage] = state.texture_transform(stage);
    device->GetTexture(stage, &copy.textures[stage]);
    if (copy.textures[stage] != nullptr) copy.textures[stage]->Release();
  }
  return copy;
}

void ExpectSameDeviceState(const DeviceStateCopy& a, const DeviceStateCopy& b) {
  EXPECT_EQ(a.render_states, b.render_states);
  EXPECT_EQ(0, std::memcmp(&a.stage_states, &b.stage_states, sizeof a.stage_states)) << "texture-stage states";
  EXPECT_EQ(0, std::memcmp(&a.world, &b.world, sizeof a.world)) << "world matrix";
  EXPECT_EQ(0, std::memcmp(&a.texture_transforms, &b.texture_transforms, sizeof a.texture_transforms))
      << "texture transforms";
  EXPECT_EQ(0, std::memcmp(&a.material, &b.material, sizeof a.material)) << "material";
  EXPECT_EQ(a.textures, b.textures);
}

class CrowdDrawTest : public NodeTreeTest {
 protected:
  void SetUp() override {
    NodeTreeTest::SetUp();
    KzSetMaxSimultaneousTextures(2);
    KzSetZEnable(1);
    KzSetRenderState(platform::D3DRS_ZFUNC, platform::D3DCMP_LESSEQUAL);
  }
};

// Three bodies of one kind drawn one after another, as the crowd's motion
// tasks draw them, bind each texture once for all three: the models wait
// until the device is used for something else and are then drawn texture by
// texture. The device is left as drawing each body straight away leaves it.
TEST_F(CrowdDrawTest, BodiesOfOneKindBindEachTextureOnceForAllOfThem) {
  CrowdOfOneKind crowd(device(), 3);
  KzUnbindAll();
  ClearCalls();
  for (size_t b = 0; b < crowd.body_count(); ++b) ASSERT_TRUE(Kz3DModelDraw(crowd.body(b)));
  EXPECT_EQ(Count("DrawIndexedPrimitiveUP("), 0u) << "the bodies wait for the next use of the device";

  KzSetAmbient(0x00123456);  // the next use of the device
  const std::vector<std::string> log = calls();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "SetRenderState(139, 1193046)") << "every body is drawn before the next state";
  EXPECT_EQ(DrawnModels(log), (std::vector<std::string>{"1", "7", "1", "7", "1", "7", "2", "4", "6", "2", "4",
                                                          "6", "2", "4", "6", "3", "5", "3", "5", "3", "5"}));
  EXPECT_EQ(BindsBeforeDraws(log), 3u) << "one bind of each texture for the three bodies";
  const DeviceStateCopy grouped = CopyDeviceState(device());

  // The same bodies drawn straight from their trees, one after another.
  KzUnbindAll();
  KzSetAmbient(0);
  for (size_t b = 0; b < crowd.body_count(); ++b) {
    ASSERT_TRUE(Kz3DNodeDraw(crowd.body(b), 1, 1, 1));
    KzForgetModelState();
  }
  KzSetAmbient(0x00123456);
  ExpectSameDeviceState(grouped, CopyDeviceState(device()));
}

// Whatever uses the device between two bodies draws the bodies held back
// before it first, and the state it sets is the one the later bodies see.
TEST_F(CrowdDrawTest, AStateSetBetweenBodiesDrawsTheBodiesBeforeIt) {
  CrowdOfOneKind crowd(device(), 3);
  KzUnbindAll();
  ClearCalls();
  ASSERT_TRUE(Kz3DModelDraw(crowd.body(0)));
  KzSetAmbient(0x00123456);
  EXPECT_EQ(DrawnModels(calls()), (std::vector<std::string>{"1", "7", "2", "4", "6", "3", "5"}));
  ASSERT_TRUE(Kz3DModelDraw(crowd.body(1)));
  ASSERT_TRUE(Kz3DModelDraw(crowd.body(2)));
  EXPECT_EQ(Count("DrawIndexedPrimitiveUP("), 7u) << "the later bodies wait together";
  KzFlushBodyDraws();
  EXPECT_EQ(BindsBeforeDraws(calls()), 6u) << "three binds for the first body, three for the other two";
  uint32_t ambient = 0;
  ASSERT_TRUE(KzGetRenderState(platform::D3DRS_AMBIENT, &ambient));
  EXPECT_EQ(ambient, 0x00123456u);

  // A drawing switch changed between bodies keeps them apart as well.
  KzUnbindAll();
  ClearCalls();
  ASSERT_TRUE(Kz3DModelDraw(crowd.body(0)));
  KzSecondPass = 1;
  ASSERT_TRUE(Kz3DModelDraw(crowd.body(1)));
  KzSecondPass = 0;
  KzFlushBodyDraws();
  EXPECT_EQ(BindsBeforeDraws(calls()), 6u) << "each body on its own";
}

// A body that queues a model in the draw list, or is drawn while nothing
// else is held back, draws at once after the bodies waiting before it.
TEST_F(CrowdDrawTest, ABodyThatMustKeepItsOrderDrawsAtOnceAfterTheWaitingOnes) {
  CrowdOfOneKind crowd(device(), 2);
  KzUnbindAll();
  ClearCalls();
  ASSERT_TRUE(Kz3DModelDraw(crowd.body(0)));
  KzSetModelAlpha(0.5f);  // queues every mesh of the next body
  ASSERT_TRUE(Kz3DModelDraw(crowd.body(1)));
  KzClearModelAlpha();
  EXPECT_EQ(DrawnModels(calls()), (std::vector<std::string>{"1", "7", "2", "4", "6", "3", "5"}))
      << "the waiting body drawn without the alpha, before the queued one";
  EXPECT_EQ(KzDrawListCount(), 7);
  EXPECT_EQ(device()->state().material().Diffuse.a, 1.0f) << "the waiting body's materials keep their alpha";
  KzResetDrawList();
}

}  // namespace
}  // namespace kwal::testing
