/*
 * Writes actors to byte images and reads them back through the stepwise loader, checking which
 * bodies it accepts and that refused ones leave no memory behind. SmallActor builds the shapes,
 * ImageOf turns one into bytes and frees it, and Load drives the loader over the bytes behind the
 * image header. A load ends with either an actor, which the caller frees, or an error code. The
 * last test poses and skins a larger figure beside its source to show that the copy behaves the
 * same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "actor_file_writer.h"
#include "box_figure.h"
#include "engine/matrix_stack.h"
#include "render3d/actor_access.h"
#include "render3d/actor_build.h"
#include "render3d/actor_file_layout.h"
#include "render3d/actor_file_loader.h"
#include "render3d/actor_passes.h"
#include "render3d/actor_skin.h"
#include "render3d/model_error.h"
#include "render3d/model_image_header.h"
#include "support/model_blocks.h"

namespace kwal::testing {
namespace {

// Loads a file as the body loader does: a step and a build per frame.
struct Loaded {
  // Stays null when the loader gives no result; otherwise the caller must free it.
  Kz3DActor* actor = nullptr;
  int32_t error = 0;
  // Counts the steps that returned true, so the final call that ends the loop is not included.
  int steps = 0;
};

// The header check supplies the body length that the loader is given, and a successful load must
// report that same number of bytes. Each true step is followed by one build. When there is no
// result the loader is discarded instead, so a refused body must not leave its partial blocks
// behind.
Loaded Load(const std::vector<uint8_t>& image) {
  Loaded loaded;
  uint32_t length = 0;
  EXPECT_EQ(Kz3DActorCheckHeader(image, &length), 0);
  Kz3DActorLoader loader;
  Kz3DActorLoaderInit(&loader, nullptr, 0, image.data() + kImageHeaderSize, length);
  while (Kz3DActorLoaderStep(&loader)) {
    Kz3DActorLoaderBuild(&loader);
    ++loaded.steps;
  }
  loaded.error = loader.error;
  uint32_t bytes = 0;
  if (!Kz3DActorLoaderGetResult(&loader, &loaded.actor, &bytes)) {
    Kz3DActorLoaderDiscard(&loader);
  } else {
    EXPECT_EQ(bytes, length);
  }
  return loaded;
}

// A small actor: a root bone, with an optional bare child (no name, bone or
// deformer) and an optional deformer child over the root bone with the given
// envelope count; `lists` weight lists.
Kz3DActor* SmallActor(int lists, bool bare_child, int deformer_envelopes) {
  // A negative envelope count means no deformer at all, while 0 makes a deformer without
  // envelopes; the tests need both shapes.
  Kz3DActor* actor = NewHeapActor(1, deformer_envelopes >= 0 ? 1 : 0, lists);
  Kz3DActorNode* root = AddActorNode(actor, nullptr, "root");
  MakeActorBone(actor, root, 0);
  if (bare_child) AddActorNode(actor, root, nullptr);
  if (deformer_envelopes >= 0) {
    Kz3DDeformer* deformer = MakeActorDeformer(actor, AddActorNode(actor, root, "skin"), 0, {0});
    for (int i = 0; i < deformer_envelopes; ++i) {
      Kz3DEnvelope* envelope = AddActorEnvelope(deformer, ("env" + std::to_string(i)).c_str(), 2);
      envelope->vertices[1].source_position = {1, 2, 3};
    }
  }
  // Every list puts its full weight on bone 0, the only bone this actor has.
  for (int j = 0; j < lists; ++j) SetActorWeightList(actor, j, {{0, 1.0f}});
  return actor;
}

// Takes over the actor: it is freed once written, so callers may use only the returned bytes.
std::vector<uint8_t> ImageOf(Kz3DActor* actor) {
  std::vector<uint8_t> image = datagen::WriteActorImage(actor);
  Kz3DActorFree(actor);
  return image;
}

TEST(ActorFileTest, TheLoaderReadsEveryShapeOfBodyAndRefusesATrailingByte) {
  struct Case {
    const char* what;
    std::vector<uint8_t> image;
    int32_t error;
  };
  std::vector<uint8_t> trailing = ImageOf(SmallActor(1, true, 1));
  trailing.push_back(0);
  // Load expects the header check to pass, so the length has to grow with the extra byte; the
  // refusal must come from the loader itself.
  trailing[12] = static_cast<uint8_t>(trailing[12] + 1);  // the header counts it
  const Case kCases[] = {
      {"no weight lists", ImageOf(SmallActor(0, false, 1)), 0},
      {"a node without name, bone or deformer", ImageOf(SmallActor(1, true, -1)), 0},
      {"a deformer with no envelopes", ImageOf(SmallActor(1, false, 0)), 0},
      {"a deformer with two envelopes after a bare node", ImageOf(SmallActor(2, true, 2)), 0},
      {"a byte after the last node", trailing, kActorLoaderFormat},
  };
  for (const Case& c : kCases) {
    Kz3DClearLastError();
    // Created after the images, so what it sees is the load alone; the count has to be back at
    // zero for accepted and refused bodies alike.
    ModelBlockCount blocks;
    Loaded loaded = Load(c.image);
    EXPECT_EQ(loaded.error, c.error) << c.what;
    EXPECT_EQ(loaded.actor != nullptr, c.error == 0) << c.what;
    if (loaded.actor != nullptr) {
      EXPECT_STREQ(Kz3DActorGetRoot(loaded.actor)->name, "root") << c.what;
      EXPECT_EQ(Kz3DActorGetNode(loaded.actor, 0), Kz3DActorGetRoot(loaded.actor)) << c.what;
    }
    // Also reached in the refused case, with a null actor.
    Kz3DActorFree(loaded.actor);
    EXPECT_EQ(blocks.live(), 0) << c.what;
  }
}

TEST(ActorFileTest, ADamagedBodyIsRefusedWithAFormatError) {
  const std::vector<uint8_t> good = ImageOf(SmallActor(1, true, 1));
  struct Case {
    const char* what;
    size_t offset;  // into the body
    uint32_t value;
  };
  const size_t body = kImageHeaderSize;
  const Case kCases[] = {
      {"a wrong first tag", 0, 0x12345678},
      {"a weight table somewhere else", 12, 0x40},
      {"more weight lists than the body holds", 20, 0x10000000},
      {"a root that is not the first node", 0, 0},  // patched below
  };
  for (const Case& c : kCases) {
    std::vector<uint8_t> image = good;
    if (std::string(c.what) == "a root that is not the first node") {
      // The skeleton header's root offset, found through the actor record.
      uint32_t header = 0;
      // The word at body offset 8 is itself an offset from the start of the body. Following it
      // leads to the header, whose first word is the root's offset.
      std::memcpy(&header, image.data() + body + 8, 4);
      uint32_t root = 0;
      std::memcpy(&root, image.data() + body + header, 4);
      // Moves the offset 16 bytes on, so it no longer points at the start of the first node.
      root += 16;
      std::memcpy(image.data() + body + header, &root, 4);
    } else {
      std::memcpy(image.data() + body + c.offset, &c.value, 4);
    }
    ModelBlockCount blocks;
    Loaded loaded = Load(image);
    EXPECT_EQ(loaded.error, kActorLoaderFormat) << c.what;
    EXPECT_EQ(loaded.actor, nullptr) << c.what;
    EXPECT_EQ(blocks.live(), 0) << c.what;
  }
}

TEST(ActorFileTest, TheBodyIsCopiedInPiecesOneAFrame) {
  std::vector<uint8_t> body(40000, 0);
  const uint32_t tag = actor_file::kTagActor;
  // With the right tag in front the loader goes on to copy the body, and only the zeros behind it
  // lead to the refusal.
  std::memcpy(body.data(), &tag, 4);
  Kz3DActorLoader loader;
  Kz3DActorLoaderInit(&loader, nullptr, 0, body.data(), static_cast<uint32_t>(body.size()));
  std::vector<uint32_t> copied;
  while (Kz3DActorLoaderStep(&loader)) {
    copied.push_back(loader.copied);
    Kz3DActorLoaderBuild(&loader);
  }
  // Two full pieces of 16384 bytes are seen inside the loop. The last 39996 - 32768 = 7228 bytes
  // are in by the time the loop ends, without another entry here.
  EXPECT_EQ(copied, (std::vector<uint32_t>{16384, 32768})) << "one piece per build";
  EXPECT_EQ(loader.copied, 39996u) << "the body less its first 4 bytes";
  EXPECT_EQ(loader.error, kActorLoaderFormat) << "zeros are no actor record";
  Kz3DActorLoaderDiscard(&loader);
}

TEST(ActorFileTest, TheBoxFigureLoadsOverSeveralStepsAndSkinsAsItsSource) {
  KzInitMatrixStacks();
  Kz3DClearLastError();
  Kz3DActor* source = datagen::BuildBoxFigureActor();
  ASSERT_NE(source, nullptr);
  // The source is kept alive here, unlike in ImageOf, because it is posed and compared below.
  Loaded loaded = Load(datagen::WriteActorImage(source));
  ASSERT_NE(loaded.actor, nullptr);
  // At 12 nodes a step, 29 nodes need at least three steps: 12 + 12 + 5.
  EXPECT_GT(loaded.steps, 2) << "a node budget of 12 spreads 29 nodes over steps";
  EXPECT_EQ(Kz3DActorGetNodeCount(loaded.actor), datagen::kFigureBoneCount);
  for (int i = 0; i < datagen::kFigureBoneCount; ++i) {
    EXPECT_STREQ(Kz3DActorGetNode(loaded.actor, i)->name, datagen::kFigureBones[i].name) << i;
  }
  Kz3DActor* actors[2] = {source, loaded.actor};
  for (Kz3DActor* actor : actors) {
    // Both actors get the same turn, and the world update has to precede skinning, which works
    // from the bones' matrices.
    Kz3DActorNodeSetRotation(Kz3DActorGetNode(actor, 17), 0.4f, 0, 0);
    ASSERT_TRUE(Kz3DActorUpdateWorld(actor));
    ASSERT_TRUE(Kz3DActorSkin(actor));
  }
  const Kz3DEnvelope* a = Kz3DActorGetDeformerNode(source, 0)->deformer->envelopes[0];
  const Kz3DEnvelope* b = Kz3DActorGetDeformerNode(loaded.actor, 0)->deformer->envelopes[0];
  ASSERT_EQ(a->vertex_count, b->vertex_count);
  for (int v = 0; v < a->vertex_count; ++v) {
    // The turn is about x, which moves points in y and z, so those are the coordinates compared.
    EXPECT_FLOAT_EQ(a->vertices[v].position.y, b->vertices[v].position.y) << v;
    EXPECT_FLOAT_EQ(a->vertices[v].position.z, b->vertices[v].position.z) << v;
  }
  Kz3DActorFree(source);
  Kz3DActorFree(loaded.actor);
}

}  // namespace
}  // namespace kwal::testing
