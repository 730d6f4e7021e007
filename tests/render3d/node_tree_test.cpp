/*
 * Builds small node trees by hand and checks how the node functions search, scale, draw, store and
 * copy them. Node links a tree together, Attach fills its model slots, and the tests then compare
 * matrices, recorded device calls or the tree read back from an image. Local matrices come from
 * Kz3DNodeUpdateMatrices, which therefore runs before a test draws a tree or looks at its
 * matrices. The last error, the matrix stacks, the draw list and the deferral switch are shared by
 * the whole program, so tests reset what they depend on. Trees are released through their root.
 */
#include "render3d/node_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/matrix_stack.h"
#include "render3d/draw_list.h"
#include "render3d/model_alloc.h"
#include "render3d/model_error.h"
#include "render3d/model_fixture.h"
#include "render3d/model_image_fixture.h"
#include "render3d/model_image_header.h"
#include "render3d/model_lifetime.h"
#include "render3d/node_draw.h"
#include "render3d/object_image_reader.h"
#include "render3d/object_image_writer.h"
#include "render3d/render_core_fixture.h"
#include "render3d/render_core_states.h"
#include "render3d/render_core_switches.h"
#include "render3d/render_core_transforms.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

class NodeTreeTest : public RenderCoreTest {
 protected:
  // The matrix stacks and the last error live outside the fixture, so a value left by an earlier
  // test would otherwise reach the next one.
  void SetUp() override {
    RenderCoreTest::SetUp();
    KzInitMatrixStacks();
    Kz3DClearLastError();
  }
};

// Goes through an image and the reader, so the nodes carry models in the form loading gives them.
// The single list group is what later checks of group_count == 1 look for.
Kz3DModel* SmallModel() { return ReadImage(ImageOf(OneMeshModel({ListGroup(3, 3)}))); }

// Appends the node at the end of the parent's child list, so siblings keep the order of the calls:
// Node("a", root) then Node("b", root) gives root->child = a and a->sibling = b. The name goes
// through KzModelCopyText because a caller may pass a temporary, as the depth test does with
// std::to_string.
Kz3DNode* Node(const char* name, Kz3DNode* parent = nullptr, Vec3 translation = {0, 0, 0}) {
  Kz3DNode* node = Kz3DNodeNew();
  if (name != nullptr) node->name = KzModelCopyText(name);
  node->translation = translation;
  if (parent != nullptr) {
    node->parent = parent;
    // Walking the address of the link instead of the node lets an empty child list and a filled
    // one take the same path: the final store lands in parent->child or in the last sibling.
    Kz3DNode** link = &parent->child;
    while (*link != nullptr) link = &(*link)->sibling;
    *link = node;
  }
  return node;
}

// Fills the slots from 0 without gaps and overwrites what they held, so it suits a fresh node. The
// loop does not check count, which must be at most kNodeModelSlots.
void Attach(Kz3DNode* node, int count) {
  for (int i = 0; i < count; ++i) node->models[i] = SmallModel();
  node->model_count = count;
}

// Two nodes are called "x": one below a, one after a under the root. A search that went through
// the siblings first would return the second, so comparing with deep fixes the order.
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
  // Without this the next check of the last error would pass on the value left by the call for
  // slot 8.
  Kz3DClearLastError();
  EXPECT_EQ(Kz3DNodeGetModelCount(nullptr), -1);
  EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadArgument);
  EXPECT_FALSE(Kz3DNodeSetModelHidden(node, 1, true)) << "slot 1 holds no model";
  EXPECT_TRUE(Kz3DNodeSetModelHidden(node, 0, true));
  EXPECT_TRUE(Kz3DNodeIsModelHidden(node, 0));
  Kz3DNodeRelease(node);
}

// The scale reaches descendants by two ways: nodes built from a translation are marked pending and
// change at the next update, while a node given its matrix directly has that matrix rescaled
// inside Kz3DNodeSetScale.
TEST_F(NodeTreeTest, ASubtreeScaleDoublesTheTranslationsBelowTheNodeOnly) {
  Kz3DNode* node = Node("n", nullptr, {5, 0, 0});
  Kz3DNode* child = Node("c", node, {1, 0, 0});
  Kz3DNode* grandchild = Node("g", child, {0, 1, 0});
  Kz3DNode* direct = Node("d", node);
  Kz3DNodeUpdateMatrices(node);
  Matrix4 set = kIdentityMatrix;
  // Row 3 of a local matrix holds the translation, so this is a move of 3 along z, which the scale
  // of 2 turns into 6.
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
  // The grandchild's 1 becomes 2 and not 4: a local translation is relative to its parent, so it
  // is doubled once however deep the node lies.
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
  // The fields are overwritten with neutral values first, so whatever the checks find afterwards
  // must have come out of node->local.
  node->translation = {0, 0, 0};
  node->rotation = {0, 0, 0};
  node->scale = {1, 1, 1};
  ASSERT_TRUE(Kz3DNodeDecompose(node, 1, 1, 1));
  EXPECT_NEAR(node->rotation.x, 0.3f, 1e-5f);
  EXPECT_NEAR(node->rotation.y, -0.5f, 1e-5f);
  EXPECT_NEAR(node->rotation.z, 1.1f, 1e-5f);
  EXPECT_NEAR(node->scale.y, 2, 1e-5f);
  // Rebuilding from the decomposed fields and comparing all sixteen elements also covers the
  // translation and the x and z scales, which have no check of their own above.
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
  // Written straight into the field before the update, so the matrices are computed once with the
  // scale already in place.
  child->subtree_scale = {2, 2, 2};
  Kz3DNodeUpdateMatrices(root);
  Kz3DNodeSetModelHidden(child, 1, true);
  // Taken by value, because the pointer refers to the live stack entry and comparing through it
  // later would compare that entry with itself.
  const Matrix4 before = *KzGetCurrentMatrix();

  KzDeferModels = 1;  // every model's world matrix lands in the matrix list
  ASSERT_TRUE(Kz3DModelDraw(root));
  KzDeferModels = 0;
  ASSERT_EQ(KzDrawListCount(), 3) << "the hidden model is not drawn";
  struct Expected {
    float scale;
    Vec3 translation;
  };
  // The child's subtree scale enlarges its own model and those below, but not its own translation:
  // the child stays at y 2. The grandchild's z of 1 becomes 2, and its scale is 2, not 4. The list
  // holds three entries because one of the four models is hidden.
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
  // Released before the image is read, so the new tree cannot lean on the old one's memory.
  Kz3DNodeRelease(source);
  uint32_t length = 0;
  ASSERT_EQ(CheckObjectImageHeader(image, &length), 0);
  // The length in the header counts the body alone, without the 16 header bytes.
  ASSERT_EQ(length, image.size() - 16);

  ObjectTreeLoad load(std::span<const uint8_t>(image).subspan(16));
  int steps = 0;
  while (load.Step()) ++steps;
  // Three nodes of eight slots make 24, though the tree holds just four models, so empty slots
  // take a step as well.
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
  // The node's four-byte tag stands at the start of the body; the offsets patched below count from
  // the record after it.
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
         // The value at offset 152 counts from the start of the body, hence the added kBody. The
         // entry found there gets the largest positive 32-bit length, a value that could overflow
         // if a check added it to an offset.
         Put32(image, Get32(image, kRootRecord + 152) + kBody, 0x7FFFFFFF);
       }},
      {"nine models", [](std::vector<uint8_t>& image) { Put32(image, kRootRecord + 148, 9); }},
      {"a byte after the last node",
       [](std::vector<uint8_t>& image) {
         // The length field is raised along with the extra byte, so header and size still agree
         // and the surplus has to be noticed while reading the tree.
         image.push_back(0);
         Put32(image, 12, Get32(image, 12) + 1);
       }},
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> image = good;
    c.patch(image);
    Kz3DClearLastError();
    // Set up before the load, so that blocks left behind by a half-read tree would show in live().
    ModelBlockCount blocks;
    EXPECT_EQ(LoadObjectImage(image), nullptr) << c.what;
    EXPECT_EQ(Kz3DGetLastError(), kModelErrorBadFormat) << c.what;
    EXPECT_EQ(blocks.live(), 0) << c.what;
  }
}

TEST_F(NodeTreeTest, TreesNestedDeeperThanDrawingCanFollowAreRefused) {
  // The loop below hangs depth nodes under the root, so the limit counts levels below the root: a
  // chain of kMaxNodeTreeDepth + 1 nodes is still read, one more is refused.
  for (const int depth : {kMaxNodeTreeDepth, kMaxNodeTreeDepth + 1}) {
    Kz3DNode* root = Node("0");
    Kz3DNode* last = root;
    for (int i = 1; i <= depth; ++i) last = Node(std::to_string(i).c_str(), last);
    const std::vector<uint8_t> image = WriteObjectImage(root);
    Kz3DNodeRelease(root);
    Kz3DNode* read = LoadObjectImage(image);
    EXPECT_EQ(read != nullptr, depth <= kMaxNodeTreeDepth) << depth;
    // In the second pass read is null, so this also calls the release with null.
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
  // The source goes first: had the copy shared a node or model with it, the check that follows
  // would read released memory.
  Kz3DNodeRelease(source);
  EXPECT_EQ(copy->child->models[0]->meshes[0].group_count, 1) << "the copy outlives its source";
  Kz3DNodeRelease(copy);
  EXPECT_EQ(Kz3DNodeDuplicate(nullptr), nullptr);
}

// Drawing walks a copied tree's nodes in the order they lie in memory: each
// node, then its children, then its next sibling.
TEST_F(NodeTreeTest, ACopiedTreesNodesLieInOneArrayInDrawingOrder) {
  Kz3DNode* source = ThreeNodeTree();
  // a1 is created last but must lie before b. A copy made level by level would give root, a, b, a1
  // and fail.
  Node("a1", source->child);
  Attach(source->child->child, 1);
  Kz3DNode* copy = Kz3DNodeDuplicate(source);
  ASSERT_NE(copy, nullptr);
  // Copying the copy covers a source whose nodes already lie in one array, besides the one whose
  // nodes were allocated singly.
  Kz3DNode* copy_of_copy = Kz3DNodeDuplicate(copy);
  ASSERT_NE(copy_of_copy, nullptr);
  for (Kz3DNode* root : {copy, copy_of_copy}) {
    const std::vector<std::string> order = {"root", "a", "a1", "b"};
    const std::vector<Kz3DNode*> walked = {root, root->child, root->child->child, root->child->sibling};
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(walked[i], root + i) << order[i];
      EXPECT_STREQ(walked[i]->name, order[i].c_str());
    }
    EXPECT_EQ(root->child->child->parent, root->child);
    EXPECT_EQ(root->child->child->models[0]->meshes[0].group_count, 1);
  }
  Kz3DNodeRelease(copy);
  EXPECT_STREQ(copy_of_copy->child->sibling->name, "b") << "a copy outlives the tree it was copied from";
  Kz3DNodeRelease(copy_of_copy);
  Kz3DNodeRelease(source);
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
  // Grouping draws texture A for node 1, B for 2, 4 and 6, then C for 3, 5 and 7: three binds. In
  // tree order the texture changes at each node, which costs seven. The translucent fourth model
  // goes to the draw list, so six tags remain.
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
      // The tag i + 1 comes back as the third argument of the recorded draw call, which is how the
      // draw order is read below.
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
    // Starts the case with no texture bound, so one left by the previous case cannot lower the
    // count. The calls are cleared last to keep this preparation out of the counts.
    KzUnbindAll();
    ClearCalls();

    ASSERT_TRUE(Kz3DModelDraw(nodes[0]));

    std::vector<std::string> tags;
    for (const std::string& call : CallsStartingWith({"DrawIndexedPrimitiveUP("})) {
      // "DrawIndexedPrimitiveUP(4, 0, <tag>, ..."
      const size_t start = call.find(", ", call.find(", ") + 2) + 2;
      tags.push_back(call.substr(start, call.find(',', start) - start));
    }
    EXPECT_EQ(tags, c.draw_tags);
    EXPECT_EQ(Count("SetTexture(0, #"), c.binds);
    // Holds in the translucent case too, where six draws reach the device but all seven nodes set
    // their matrix.
    EXPECT_EQ(Count("SetTransform(256)"), 7u) << "one world matrix per node, as drawn from the tree";
    EXPECT_EQ(KzDrawListCount(), c.draw_tags.size() == 7 ? 0 : 1);
    KzResetDrawList();
    for (Kz3DNode* node : nodes) {
      // The models belong to the local TestModel array, so they are taken out of the nodes before
      // the release can reach them.
      node->models[0] = nullptr;
      node->model_count = 0;
    }
    Kz3DNodeRelease(nodes[0]);
  }
  KzUnbindAll();
  for (platform::GfxTexture* texture : textures) texture->Release();
}

}  // namespace
}  // namespace kwal::testing
