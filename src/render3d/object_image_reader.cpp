/*
 * Rebuilds a node tree from the body of an object image in small steps. Each subtree has a reader
 * of its own, holding its position, the node being built and the links from that node's record.
 * ObjectTreeLoad keeps the open readers on a stack instead of recursing, so work can pause between
 * steps. Opening a link starts a reader at the opener's position; closing it attaches the finished
 * node, advances the opener and passes up a failure. Once the last reader closes, Take hands out
 * the tree only if nothing failed and the whole body was used.
 */
#include "render3d/object_image_reader.h"

#include <cstring>

#include "render3d/image_bytes.h"
#include "render3d/model_alloc.h"
#include "render3d/model_error.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_reader.h"
#include "render3d/object_image_layout.h"

namespace kwal {

using namespace object_image;

// State of one subtree being read. A failure is permanent: later reading calls on the reader
// return false or null without touching the body.
struct ObjectReader {
  enum class Kind { kRoot, kChild, kSibling };

  bool failed = false;
  int32_t error = 0;   // the last error the failure records
  uint32_t flags = 1;  // bit 0: models are read with the packed loader
  Kind kind = Kind::kRoot;
  Kz3DNode* node = nullptr;
  // A view and not a copy, so the image bytes must outlive the reader.
  std::span<const uint8_t> body;
  uint32_t start = 0;  // where the subtree begins
  // Counts from the start of the body, as the stored offsets do, so the two can be compared
  // directly.
  uint32_t position = 0;
  // The parent to give the node being read, not the reader that opened this one.
  Kz3DNode* parent = nullptr;
  int32_t depth = 0;  // child levels below the root
  // From the node record: where the next parts must lie.
  uint32_t model_entries[kNodeModelSlots] = {};
  uint32_t first_child = 0;
  uint32_t next_sibling = 0;
};

namespace {

bool Fail(ObjectReader* reader, int32_t error = kModelErrorBadFormat) {
  // The first failure keeps its error code; later ones do not replace it. The false result lets
  // callers return the call directly.
  if (!reader->failed) reader->error = error;
  reader->failed = true;
  return false;
}

bool Remaining(const ObjectReader* reader, uint64_t size) {
  // The position is checked first so that the subtraction cannot wrap. With 100 bytes and position
  // 96, a size of 4 passes and 5 fails.
  return reader->position <= reader->body.size() && size <= reader->body.size() - reader->position;
}

Vec3 ReadVec3(const uint8_t* p) { return {ReadLeFloat(p), ReadLeFloat(p + 4), ReadLeFloat(p + 8)}; }

void ReadMatrix(const uint8_t* p, Matrix4* m) {
  // Element 6, for example, goes to row 1, column 2.
  for (int i = 0; i < 16; ++i) m->m[i / 4][i % 4] = ReadLeFloat(p + 4 * i);
}

ObjectReader* OpenLinked(ObjectReader* reader, uint32_t offset, ObjectReader::Kind kind) {
  // Offset 0 means no link and is not a failure. The result is null in both cases, so callers ask
  // ObjectReaderFailed to tell them apart.
  if (reader == nullptr || reader->failed || offset == 0) return nullptr;
  const int32_t depth = reader->depth + (kind == ObjectReader::Kind::kChild ? 1 : 0);
  // A link names the part that comes next; a tree may not nest deeper than
  // drawing can follow.
  if (offset != reader->position || !Remaining(reader, 4) || depth > kMaxNodeTreeDepth) {
    // Demanding the current position also rules out links that point backwards or form a loop.
    Fail(reader);
    return nullptr;
  }
  ObjectReader* linked = KzModelNew<ObjectReader>();
  if (linked == nullptr) {
    Fail(reader, kModelErrorNoMemory);
    return nullptr;
  }
  linked->kind = kind;
  // The whole body is passed on, not a part of it, so that offsets keep the same base in every
  // reader.
  linked->body = reader->body;
  linked->start = reader->position;
  linked->position = reader->position;
  // A child hangs below the opener's node, while a sibling shares the opener's parent.
  linked->parent = kind == ObjectReader::Kind::kChild ? reader->node : reader->parent;
  linked->depth = depth;
  return linked;
}

// Takes over the finished reader and its node. A subtree that failed is still attached, so it is
// released later along with the rest of the tree.
void CloseLinked(ObjectReader* opener, ObjectReader* finished, Kz3DNode** link) {
  if (finished == nullptr) return;
  if (opener->node != nullptr) {
    *link = finished->node;
  } else if (finished->node != nullptr) {
    // Without a node in the opener nothing could own the subtree, so it is freed here.
    Kz3DNodeRelease(finished->node);
  }
  // A subtree read from 300 to 900 moves the opener on by 600, to the part that follows it.
  opener->position += finished->position - finished->start;
  if (finished->failed) Fail(opener, finished->error);
  KzModelDelete(finished);
}

}  // namespace

ObjectReader* CreateObjectReader(std::span<const uint8_t> body) {
  ObjectReader* reader = KzModelNew<ObjectReader>();
  if (reader == nullptr) {
    Kz3DSetLastError(kModelErrorNoMemory);
    return nullptr;
  }
  reader->body = body;
  return reader;
}

bool ObjectReaderFailed(const ObjectReader* reader) { return reader == nullptr || reader->failed; }

bool ObjectReaderHasData(const ObjectReader* reader) {
  return reader != nullptr && reader->position < reader->body.size();
}

bool ReadNodeChunk(ObjectReader* reader) {
  if (ObjectReaderFailed(reader)) return false;
  // The size test must come first, since memcmp reads four bytes.
  if (!Remaining(reader, 4) || std::memcmp(reader->body.data() + reader->position, kNodeTag, 4) != 0) {
    return Fail(reader);
  }
  reader->position += 4;
  reader->node = Kz3DNodeNew();
  return reader->node != nullptr || Fail(reader, kModelErrorNoMemory);
}

bool ReadNodeRecord(ObjectReader* reader) {
  if (ObjectReaderFailed(reader) || reader->node == nullptr) return false;
  if (!Remaining(reader, kNodeRecordSize)) return Fail(reader);
  const uint8_t* r = reader->body.data() + reader->position;
  const auto model_count = static_cast<int32_t>(ReadLe32(r + kNodeModelCount));
  // Checked before the node is filled, because the count is used to index the eight model slots.
  if (model_count < 0 || model_count > kNodeModelSlots) return Fail(reader);
  Kz3DNode* node = reader->node;
  ReadMatrix(r + kNodeLocal, &node->local);
  ReadMatrix(r + kNodeWorld, &node->world);
  // The dropped bits describe memory ownership, which a file cannot know. This node was allocated
  // on its own and will own its models, and DestroyNode acts on these bits.
  node->flags = ReadLe32(r + kNodeFlags) & ~(kNodeStorageMask | kNodeModelNotOwnedMask);
  node->model_count = model_count;
  node->transform_flags = ReadLe32(r + kNodeTransformFlags);
  node->translation = ReadVec3(r + kNodeTranslation);
  node->rotation = ReadVec3(r + kNodeRotation);
  node->subtree_scale = ReadVec3(r + kNodeSubtreeScale);
  node->translation2 = ReadVec3(r + kNodeTranslation2);
  node->rotation2 = ReadVec3(r + kNodeRotation2);
  node->scale = ReadVec3(r + kNodeScale);
  node->user_value = ReadLe32(r + kNodeUserValue);
  node->user_index = ReadLe32Signed(r + kNodeUserIndex);
  node->parent = reader->parent;
  for (int32_t i = 0; i < kNodeModelSlots; ++i)
    reader->model_entries[i] = ReadLe32(r + kNodeModelEntries + 4 * i);
  reader->first_child = ReadLe32(r + kNodeFirstChild);
  reader->next_sibling = ReadLe32(r + kNodeNextSibling);
  // The field serves only as a yes or no; the name's place follows from the reading position.
  const bool named = ReadLe32(r + kNodeName) != 0;
  reader->position += kNodeRecordSize;
  if (!named) return true;

  if (!Remaining(reader, 4)) return Fail(reader);
  // Skips the word ahead of the text without using it; the length comes from the terminator.
  reader->position += 4;
  const uint8_t* text = reader->body.data() + reader->position;
  // The search is limited to the rest of the body, so a name without a terminator is refused and
  // not read past the end.
  const void* end = std::memchr(text, 0, reader->body.size() - reader->position);
  if (end == nullptr) return Fail(reader);
  const auto length = static_cast<uint32_t>(static_cast<const uint8_t*>(end) - text);
  const uint32_t padded = PaddedTextSize(length);
  if (!Remaining(reader, padded)) return Fail(reader);
  node->name = KzModelCopyText(reinterpret_cast<const char*>(text));
  if (node->name == nullptr) return Fail(reader, kModelErrorNoMemory);
  reader->position += padded;
  return true;
}

bool ReadNodeModel(ObjectReader* reader, int32_t slot) {
  if (ObjectReaderFailed(reader) || reader->node == nullptr || slot < 0 || slot >= kNodeModelSlots)
    return false;
  Kz3DNode* node = reader->node;
  // Slots beyond the count are cleared without reading, so the caller can go through all eight
  // slots for any node.
  if (slot >= node->model_count) {
    node->models[slot] = nullptr;
    return true;
  }
  // The entry offset names the length word, not the model chunk behind it.
  if (reader->model_entries[slot] != reader->position || !Remaining(reader, 4)) return Fail(reader);
  const uint32_t length = ReadLe32(reader->body.data() + reader->position);
  reader->position += 4;
  if (!Remaining(reader, length)) return Fail(reader);
  Kz3DModel* model = nullptr;
  // The loader sees only its own chunk and must use all of it. A chunk of 500 bytes of which 496
  // are consumed counts as damaged.
  const uint32_t consumed = ReadModelChunkPacked(reader->body.subspan(reader->position, length), &model);
  if (consumed != length || model == nullptr) {
    // A memory shortage is reported as such; any other cause becomes bad format.
    const int32_t error =
        Kz3DGetLastError() == kModelErrorNoMemory ? kModelErrorNoMemory : kModelErrorBadFormat;
    return Fail(reader, error);
  }
  node->models[slot] = model;
  // Marks the model as owned, so that DestroyNode releases it.
  node->flags &= ~(1u << (kNodeModelNotOwnedShift + slot));
  reader->position += length;
  return true;
}

ObjectReader* OpenChildReader(ObjectReader* reader) {
  return reader == nullptr ? nullptr : OpenLinked(reader, reader->first_child, ObjectReader::Kind::kChild);
}

ObjectReader* OpenSiblingReader(ObjectReader* reader) {
  return reader == nullptr ? nullptr : OpenLinked(reader, reader->next_sibling, ObjectReader::Kind::kSibling);
}

void CloseChildReader(ObjectReader* parent, ObjectReader* finished) {
  // Gives CloseLinked a valid address when the parent has no node; it is not written in that case.
  Kz3DNode* unused = nullptr;
  CloseLinked(parent, finished, parent->node != nullptr ? &parent->node->child : &unused);
}

void CloseSiblingReader(ObjectReader* parent, ObjectReader* finished) {
  Kz3DNode* unused = nullptr;
  CloseLinked(parent, finished, parent->node != nullptr ? &parent->node->sibling : &unused);
}

void FinishObjectReader(ObjectReader* reader, Kz3DNode** tree, uint32_t* bytes_read) {
  *tree = nullptr;
  *bytes_read = 0;
  if (reader == nullptr) return;
  *tree = reader->node;
  // Done once, after the subtrees are linked, because each translation depends on the subtree
  // scales of all its ancestors. A partial tree goes through it too.
  if (*tree != nullptr) Kz3DNodeUpdateMatrices(*tree);
  *bytes_read = reader->position - reader->start;
  KzModelDelete(reader);
}

ObjectTreeLoad::ObjectTreeLoad(std::span<const uint8_t> body) : body_(body) {
  ObjectReader* root = CreateObjectReader(body);
  if (root == nullptr) {
    failed_ = true;
    // With no reader on the stack, this state keeps Step and the destructor from calling Pop.
    next_ = Next::kDone;
    return;
  }
  stack_.push_back(root);
}

ObjectTreeLoad::~ObjectTreeLoad() {
  // An abandoned load: close every open reader so that nothing is left behind.
  while (next_ != Next::kDone) Pop();
  // Take clears the pointer, so only a tree nobody collected is released here.
  if (tree_ != nullptr) Kz3DNodeRelease(tree_);
}

// Closes the top reader and chooses where the one below it goes on. The stack must not be empty.
void ObjectTreeLoad::Pop() {
  if (stack_.size() <= 1) {
    failed_ = failed_ || ObjectReaderFailed(stack_.back());
    // The error must be copied before FinishObjectReader, which frees the reader.
    if (ObjectReaderFailed(stack_.back())) error_ = stack_.back()->error;
    FinishObjectReader(stack_.back(), &tree_, &bytes_read_);
    stack_.clear();
    next_ = Next::kDone;
    return;
  }
  ObjectReader* finished = stack_.back();
  stack_.pop_back();
  ObjectReader* opener = stack_.back();
  if (finished->kind == ObjectReader::Kind::kChild) {
    CloseChildReader(opener, finished);
    // The opener goes on at its sibling link.
    next_ = ObjectReaderFailed(opener) ? Next::kPop : Next::kSibling;
  } else {
    CloseSiblingReader(opener, finished);
    // The sibling link is the last part of a node, so the opener is finished as well. A chain of
    // siblings therefore closes from its last node back to its first.
    next_ = Next::kPop;
  }
}

// A node costs one step for its record, eight for its slots, one for each link and one to close. A
// root with a single child takes 24 steps, and the last of them returns false.
bool ObjectTreeLoad::Step() {
  ObjectReader* top = stack_.empty() ? nullptr : stack_.back();
  switch (next_) {
    case Next::kNode:
      // An empty body ends here with no node and no failure; Take then refuses it because there is
      // no tree.
      if (ObjectReaderFailed(top) || !ObjectReaderHasData(top)) {
        Pop();
      } else {
        // The record is read only if the tag was right and a node was made.
        next_ = ReadNodeChunk(top) && ReadNodeRecord(top) ? Next::kModels : Next::kPop;
        slot_ = 0;
      }
      break;
    case Next::kModels:
      // One slot per step, since a model may be the largest piece of work in the tree.
      if (!ReadNodeModel(top, slot_)) {
        next_ = Next::kPop;
      } else if (++slot_ == kNodeModelSlots) {
        next_ = Next::kChild;
      }
      break;
    case Next::kChild:
      if (ObjectReader* child = OpenChildReader(top)) {
        stack_.push_back(child);
        next_ = Next::kNode;
      } else {
        // A missing child moves on to the sibling link; a damaged child link closes the reader
        // instead.
        next_ = ObjectReaderFailed(top) ? Next::kPop : Next::kSibling;
      }
      break;
    case Next::kSibling:
      if (ObjectReader* sibling = OpenSiblingReader(top)) {
        stack_.push_back(sibling);
        next_ = Next::kNode;
      } else {
        // A missing sibling and a damaged link both end this reader; Pop passes on the failure if
        // there was one.
        next_ = Next::kPop;
      }
      break;
    case Next::kPop:
      Pop();
      break;
    case Next::kDone:
      break;
  }
  return next_ != Next::kDone;
}

Kz3DNode* ObjectTreeLoad::Take() {
  while (Step()) {
  }
  Kz3DNode* tree = tree_;
  // Ownership leaves the object here, so the destructor does not release the tree as well.
  tree_ = nullptr;
  // Leftover bytes are refused too: a body of 900 bytes read only up to 896 gives null.
  if (!failed_ && tree != nullptr && bytes_read_ == body_.size()) return tree;
  if (tree != nullptr) Kz3DNodeRelease(tree);
  // Set after the release, so that the reading error is the one the caller finds.
  Kz3DSetLastError(failed_ && error_ != 0 ? error_ : kModelErrorBadFormat);
  return nullptr;
}

Kz3DNode* LoadObjectImage(std::span<const uint8_t> image) {
  uint32_t length = 0;
  if (CheckObjectImageHeader(image, &length) != kImageAccepted) return nullptr;
  // The header is cut off and only the length it states is passed on, which is the size Take
  // compares with the bytes read.
  ObjectTreeLoad load(image.subspan(kImageHeaderSize, length));
  return load.Take();
}

}  // namespace kwal
