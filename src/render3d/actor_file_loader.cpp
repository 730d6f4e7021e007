/*
 * Turns the body of an actor file into an actor inside one arena, in steps short enough to spread
 * over many calls. Within a step, Parse checks the next tag and moves the cursor and state, then
 * BuildSection makes the records for the section entered. What a build finds, such as a count or a
 * padded name size, tells the next Parse how far to skip, so the two must alternate. A caller runs
 * Init, then Step and Build in turn until Step returns false, and ends with GetResult or, after a
 * failure, Discard. The first error recorded stops further steps.
 */
#include "render3d/actor_file_loader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "render3d/actor_build.h"
#include "render3d/actor_file_layout.h"
#include "render3d/image_bytes.h"
#include "render3d/model_alloc.h"
#include "render3d/model_error.h"
#include "render3d/model_image_header.h"

namespace kwal {

using namespace actor_file;

namespace {

constexpr uint32_t kBlockMode = 0x4;
constexpr uint32_t kFinished = 0x80000000;
constexpr uint32_t kCopyPiece = 16384;
// Weight lists read before a step ends; kNodeBudget does the same for nodes. Smaller values mean
// shorter steps and more of them.
constexpr uint32_t kListBudget = 120;
constexpr uint32_t kNodeBudget = 12;

// A node while it is read: the file's links to its first child and next
// sibling (0 for none), kept beside the record.
struct LoaderNode {
  // Must stay the first member: Links turns a pointer to it back into its LoaderNode.
  Kz3DActorNode node;
  uint32_t first_child = 0;
  uint32_t next_sibling = 0;
  Kz3DActorNode* previous = nullptr;  // the node whose child or sibling link leads here
  bool is_child = false;
};
static_assert(std::is_standard_layout_v<LoaderNode>);

// Valid only for nodes made by BuildNode; a node allocated alone has no link fields behind it.
LoaderNode* Links(Kz3DActorNode* node) { return reinterpret_cast<LoaderNode*>(node); }

// Returns false so that a check can hand its result straight on. The code goes both into the
// loader, where it stops later steps, and into the library's last error.
bool Fail(Kz3DActorLoader* c, int32_t code) {
  c->error = code;
  Kz3DSetLastError(code);
  return false;
}

// Comparing against the remaining bytes avoids adding offset and size, which could wrap. In a body
// of 100 bytes, offset 96 with size 4 passes and size 5 does not.
bool Has(const Kz3DActorLoader* c, uint64_t offset, uint64_t size) {
  return offset <= c->body_size && size <= c->body_size - offset;
}

// Does no range check of its own; the range must have passed Has or been walked by the cursor
// before.
uint32_t Word(const Kz3DActorLoader* c, uint32_t offset) { return ReadLe32(c->body + offset); }
float Float(const Kz3DActorLoader* c, uint32_t offset) { return ReadLeFloat(c->body + offset); }
Vec3 Vector(const Kz3DActorLoader* c, uint32_t offset) {
  return {Float(c, offset), Float(c, offset + 4), Float(c, offset + 8)};
}
Matrix4 MatrixAt(const Kz3DActorLoader* c, uint32_t offset) {
  Matrix4 m;
  for (int i = 0; i < 16; ++i) m.m[i / 4][i % 4] = Float(c, offset + 4 * i);
  return m;
}

// On success the cursor stands on the data behind the tag; on a mismatch it stays put.
bool Tag(Kz3DActorLoader* c, uint32_t tag) {
  if (!Has(c, c->cursor, 4) || Word(c, c->cursor) != tag) return Fail(c, kActorLoaderFormat);
  c->cursor += 4;
  return true;
}

// Takes a 64-bit size so that products such as 4 * count cannot wrap before they are tested.
bool Advance(Kz3DActorLoader* c, uint64_t size) {
  if (!Has(c, c->cursor, size)) return Fail(c, kActorLoaderFormat);
  c->cursor += static_cast<uint32_t>(size);
  return true;
}

// Moves to the aligned record behind the next tag.
bool AlignedTag(Kz3DActorLoader* c, uint32_t tag) {
  // With the cursor at 100 the record goes to 112 and the tag is expected at 108; at 109 they move
  // to 128 and 124.
  const uint32_t record = AlignedRecord(c->cursor);
  if (!Has(c, record - 4, 4)) return Fail(c, kActorLoaderFormat);
  c->cursor = record - 4;
  return Tag(c, tag);
}

void SetBudget(Kz3DActorLoader* c, uint32_t budget) {
  // Keeps the used share of the budget: 60 of 120 units become 6 of 12. The old budget is the
  // divisor, so it is replaced afterwards and must not be zero.
  c->unit_counter = static_cast<uint32_t>(static_cast<uint64_t>(budget) * c->unit_counter / c->budget);
  c->budget = budget;
}

// Counts one unit; true when the budget of the call is used up.
bool CountUnit(Kz3DActorLoader* c) {
  // With a budget of 12, the twelfth call returns true and starts the count again.
  if (++c->unit_counter < c->budget) return false;
  c->unit_counter = 0;
  return true;
}

// Memory from here is given back only with the whole arena, so a failed build needs no cleanup of
// its own.
void* New(Kz3DActorLoader* c, size_t size) {
  void* block = KzArenaAlloc(c->arena, size);
  if (block == nullptr) Fail(c, kActorLoaderNoMemory);
  return block;
}

// A zero-terminated text at `offset` with its padded size; null when it runs
// past the body.
char* TakeName(Kz3DActorLoader* c, uint32_t offset, uint32_t* padded) {
  if (!Has(c, offset, 1)) return nullptr;
  const void* end = std::memchr(c->body + offset, 0, c->body_size - offset);
  if (end == nullptr) return nullptr;
  const auto length = static_cast<uint32_t>(static_cast<const uint8_t*>(end) - (c->body + offset));
  *padded = PaddedTextSize(length);
  if (!Has(c, offset, *padded)) return nullptr;
  // A null from here leaves an error set, which lets the callers tell lack of memory from a bad
  // name.
  auto* name = static_cast<char*>(New(c, length + 1));
  if (name != nullptr) std::memcpy(name, c->body + offset, length + 1);
  return name;
}

// With list offsets 0, 200, 0, 260 the calls from 0, 2 and 4 give 1, 3 and -1.
int32_t NextListWithData(const Kz3DActorLoader* c, int32_t from) {
  const Kz3DWeightTable* table = c->actor->weights;
  for (int32_t j = from; j < table->count; ++j) {
    if (Word(c, c->weight_table + 4 * static_cast<uint32_t>(j)) != 0) return j;
  }
  return -1;
}

// Where the walk goes after the node just read: its first child, else the
// next sibling of it or of its nearest ancestor.
bool NextNode(Kz3DActorLoader* c) {
  Kz3DActorNode* from = c->node;
  uint32_t link = 0;
  bool child = false;
  if (Links(from)->first_child != 0) {
    link = Links(from)->first_child;
    child = true;
    c->parent = from;
    // The passes over an actor push one matrix level per node level.
    int32_t depth = 1;
    for (const Kz3DActorNode* up = from; up != nullptr; up = up->parent) ++depth;
    if (depth > kMaxNodeTreeDepth) return Fail(c, kActorLoaderFormat);
  } else {
    // Climbs from a leaf: if C has no sibling but its parent B has one, D, then `from` becomes B
    // and D gets B's parent.
    for (Kz3DActorNode* n = from; n != nullptr; n = n->parent) {
      if (Links(n)->next_sibling != 0) {
        link = Links(n)->next_sibling;
        from = n;
        c->parent = n->parent;
        break;
      }
    }
  }
  // No link is left, so the tree is complete and the body must end exactly here.
  if (link == 0) {
    if (c->cursor != c->body_size) return Fail(c, kActorLoaderFormat);
    c->state = 19;
    return true;
  }
  if (!AlignedTag(c, kTagNode)) return false;
  // The offset is compared, not followed: nodes are read where the cursor arrives, so links cannot
  // lead backwards or in a circle. A link of 104 fits a record at 112.
  if (static_cast<uint64_t>(link) + kNodeLinkBias != c->cursor) return Fail(c, kActorLoaderFormat);
  c->expected_node = c->cursor;
  c->state = child ? 10 : 11;
  // The node to be built remembers where it hangs.
  c->node = from;
  return true;
}

bool AfterName(Kz3DActorLoader* c) {
  // The parts lie in a fixed order, bone before deformer, so a node with both reaches its deformer
  // through state 13.
  const uint32_t flags = c->node->flags;
  if ((flags & kActorIsBone) != 0) {
    if (!AlignedTag(c, kTagBone)) return false;
    c->state = 13;
    return true;
  }
  if ((flags & kActorHasDeformer) != 0) {
    if (!AlignedTag(c, kTagDeformer)) return false;
    c->state = 14;
    return true;
  }
  return NextNode(c);
}

// One parse action: checks the next section's tag and moves on. `end_step`
// asks the step to end after the build of the state entered.
bool Parse(Kz3DActorLoader* c, bool* end_step) {
  // From state 2 to 18 the state names the section whose data the cursor is on, its tag already
  // passed. Parse skips that data using sizes that earlier builds have stored or checked, so a
  // section must be built before it is parsed.
  switch (c->state) {
    case 0:
      if (!Tag(c, kTagActor)) return false;
      c->state = 1;
      return true;
    case 1:
      // The copy leaves out the 4-byte tag. Init has refused bodies below 4 bytes, so the
      // subtraction cannot wrap.
      if (c->copied < c->body_size - 4) {
        *end_step = true;
        return true;
      }
      c->state = 2;
      return true;
    case 2: {
      if (!Has(c, c->cursor, kActorRecordSize)) return Fail(c, kActorLoaderFormat);
      const uint32_t table = Word(c, c->cursor + 8);
      if (!Advance(c, kActorRecordSize) || !Tag(c, kTagWeightTable)) return false;
      if (table != c->cursor) return Fail(c, kActorLoaderFormat);
      c->state = 3;
      return true;
    }
    case 3: {
      if (!Has(c, c->cursor, kWeightTableRecordSize)) return Fail(c, kActorLoaderFormat);
      const uint32_t lists = Word(c, c->cursor + 4);
      if (!Advance(c, kWeightTableRecordSize) || !Tag(c, kTagWeightArray)) return false;
      if (lists != c->cursor) return Fail(c, kActorLoaderFormat);
      // Kept because the list offsets are read from here long after the cursor has moved on.
      c->weight_table = c->cursor;
      SetBudget(c, kListBudget);
      c->state = 4;
      return true;
    }
    case 4: {
      const auto count = static_cast<uint32_t>(c->actor->weights->count);
      if (!Advance(c, uint64_t{4} * count) || !Tag(c, kTagWeightData)) return false;
      c->section_index = NextListWithData(c, 0);
      if (c->section_index >= 0) {
        c->state = 5;
        return true;
      }
      // Without a list holding data, state 5 is skipped and the skeleton's tag follows at once.
      if (!Tag(c, kTagSkeleton)) return false;
      c->state = 6;
      return true;
    }
    case 5: {
      const Kz3DWeight* list = c->actor->weights->lists[c->section_index];
      // The closing pair takes up space as well: three entries advance the cursor by 24 bytes.
      // BuildWeightList has made sure that the -1 is there.
      int32_t pairs = 1;
      while (list[pairs - 1].bone != -1) ++pairs;
      if (!Advance(c, uint64_t{kWeightPairSize} * static_cast<uint32_t>(pairs))) return false;
      *end_step = CountUnit(c);
      c->section_index = NextListWithData(c, c->section_index + 1);
      if (c->section_index >= 0) return true;  // the next list, still state 5
      if (!Tag(c, kTagSkeleton)) return false;
      c->state = 6;
      return true;
    }
    case 6:
      if (!Advance(c, kSkeletonHeaderSize) || !Tag(c, kTagNodeTable)) return false;
      c->state = 7;
      return true;
    case 7:
      if (!Advance(c, uint64_t{4} * c->node_table_count) || !Tag(c, kTagDeformerTable)) return false;
      c->state = 8;
      return true;
    case 8:
      if (!Advance(c, uint64_t{4} * c->deformer_count) || !AlignedTag(c, kTagNode)) return false;
      // The root's offset from the skeleton header must agree with where the first node actually
      // begins.
      if (c->cursor != c->expected_node) return Fail(c, kActorLoaderFormat);
      SetBudget(c, kNodeBudget);
      c->node = nullptr;
      c->state = 9;
      return true;
    // Root, first child and next sibling are parsed alike; the three states differ in where
    // BuildNode hangs the node.
    case 9:
    case 10:
    case 11: {
      if (!Has(c, c->cursor, kNodeRecordSize)) return Fail(c, kActorLoaderFormat);
      const uint32_t name = Word(c, c->cursor + kNodeName);
      if (!Advance(c, kNodeRecordSize)) return false;
      *end_step = CountUnit(c);
      if (name != 0) {
        if (!Tag(c, kTagName)) return false;
        c->state = 12;
        return true;
      }
      return AfterName(c);
    }
    case 12:
      // section_count holds the padded name size left by BuildNodeName.
      if (!Advance(c, c->section_count)) return false;
      return AfterName(c);
    case 13:
      if (!Advance(c, kBoneRecordSize)) return false;
      if ((c->node->flags & kActorHasDeformer) != 0) {
        if (!AlignedTag(c, kTagDeformer)) return false;
        c->state = 14;
        return true;
      }
      return NextNode(c);
    case 14:
      if (!Advance(c, kDeformerRecordSize) || !Tag(c, kTagBoneList)) return false;
      c->state = 15;
      return true;
    case 15:
      if (!Advance(c, uint64_t{4} * static_cast<uint32_t>(c->node->deformer->bone_count))) return false;
      // From here on section_index counts the deformer's envelopes; earlier it counted weight
      // lists.
      c->section_index = 0;
      if (c->node->deformer->envelope_count > 0) {
        if (!Tag(c, kTagEnvelope)) return false;
        c->state = 16;
        return true;
      }
      return NextNode(c);
    case 16: {
      if (!Has(c, c->cursor, kEnvelopeRecordSize)) return Fail(c, kActorLoaderFormat);
      const uint32_t name = Word(c, c->cursor);
      if (!Advance(c, kEnvelopeRecordSize)) return false;
      if (name != 0) {
        if (!Tag(c, kTagName)) return false;
        c->state = 17;
        return true;
      }
      if (!Tag(c, kTagVertices)) return false;
      c->state = 18;
      return true;
    }
    case 17:
      if (!Advance(c, c->section_count) || !Tag(c, kTagVertices)) return false;
      c->state = 18;
      return true;
    case 18: {
      const Kz3DEnvelope* envelope = c->node->deformer->envelopes[c->section_index];
      if (!Advance(c, uint64_t{kSkinVertexSize} * static_cast<uint32_t>(envelope->vertex_count)))
        return false;
      if (++c->section_index < c->node->deformer->envelope_count) {
        if (!Tag(c, kTagEnvelope)) return false;
        c->state = 16;
        return true;
      }
      return NextNode(c);
    }
    case 19:
      c->state = kActorLoaderParsed;
      c->flags |= kFinished;
      return true;
    default:
      return Fail(c, kActorLoaderFormat);
  }
}

// The records are built from the body itself, not from this copy, so the body must stay in place
// until parsing ends.
bool BuildCopy(Kz3DActorLoader* c) {
  const uint32_t total = c->body_size - 4;
  if (c->destination == nullptr) {
    c->destination = static_cast<uint8_t*>(KzModelAlloc(total > 0 ? total : 1));
    if (c->destination == nullptr) return Fail(c, kActorLoaderNoMemory);
  }
  // A body of 40004 bytes has 40000 to copy, in pieces of 16384, 16384 and 7232.
  const uint32_t piece = std::min(kCopyPiece, total - c->copied);
  if (piece > 0) std::memcpy(c->destination + c->copied, c->body + 4 + c->copied, piece);
  c->copied += piece;
  return true;
}

bool BuildActor(Kz3DActorLoader* c) {
  if (!Has(c, c->cursor, kActorRecordSize)) return Fail(c, kActorLoaderFormat);
  // The arena's own record lies on the heap and is deleted separately after the arena's contents
  // are freed.
  c->arena = KzModelNew<KzArena>();
  if (c->arena == nullptr) return Fail(c, kActorLoaderNoMemory);
  auto* actor = static_cast<Kz3DActor*>(New(c, sizeof(Kz3DActor)));
  auto* skeleton = static_cast<Kz3DSkeleton*>(New(c, sizeof(Kz3DSkeleton)));
  auto* weights = static_cast<Kz3DWeightTable*>(New(c, sizeof(Kz3DWeightTable)));
  if (actor == nullptr || skeleton == nullptr || weights == nullptr) return false;
  c->actor = new (actor) Kz3DActor();
  actor->skeleton = new (skeleton) Kz3DSkeleton();
  actor->weights = new (weights) Kz3DWeightTable();
  actor->block = c->arena;
  // The file cannot decide who owns the block: both bits are dropped, and kActorBlockGiven is set
  // from the capacity given to Init.
  const uint32_t flags = Word(c, c->cursor) & ~(kActorBlockGiven | kActorBlockKept);
  actor->flags = flags | kActorLoadedImage | (c->capacity != 0 ? kActorBlockGiven : 0);
  c->expected_node = 0;
  return true;
}

bool BuildWeightTable(Kz3DActorLoader* c) {
  if (!Has(c, c->cursor, kWeightTableRecordSize)) return Fail(c, kActorLoaderFormat);
  const auto count = static_cast<int32_t>(Word(c, c->cursor));
  // Tested before allocating, so that a huge count fails here instead of asking for its memory.
  // Parse checks the exact range later.
  if (count < 0 || !Has(c, c->cursor, uint64_t{4} * static_cast<uint32_t>(count)))
    return Fail(c, kActorLoaderFormat);
  Kz3DWeightTable* table = c->actor->weights;
  table->count = count;
  if (count > 0) {
    table->lists = static_cast<Kz3DWeight**>(New(c, sizeof(Kz3DWeight*) * static_cast<size_t>(count)));
    if (table->lists == nullptr) return false;
  }
  return true;
}

bool BuildWeightList(Kz3DActorLoader* c) {
  const uint32_t offset = Word(c, c->weight_table + 4 * static_cast<uint32_t>(c->section_index));
  // Lists lie one behind the other, so a list's offset must equal the cursor left by the one
  // before.
  if (offset != c->cursor) return Fail(c, kActorLoaderFormat);
  uint32_t pairs = 0;
  for (;;) {
    // Checks one pair further in each round until -1 turns up; a list that runs off the body fails
    // here.
    if (!Has(c, c->cursor + uint64_t{kWeightPairSize} * pairs, kWeightPairSize))
      return Fail(c, kActorLoaderFormat);
    ++pairs;
    if (static_cast<int32_t>(Word(c, c->cursor + kWeightPairSize * (pairs - 1))) == -1) break;
  }
  auto* list = static_cast<Kz3DWeight*>(New(c, sizeof(Kz3DWeight) * pairs));
  if (list == nullptr) return false;
  for (uint32_t i = 0; i < pairs; ++i) {
    list[i] = {static_cast<int32_t>(Word(c, c->cursor + 8 * i)), Float(c, c->cursor + 8 * i + 4)};
  }
  c->actor->weights->lists[c->section_index] = list;
  return true;
}

bool BuildSkeleton(Kz3DActorLoader* c) {
  if (!Has(c, c->cursor, kSkeletonHeaderSize)) return Fail(c, kActorLoaderFormat);
  const uint32_t root = Word(c, c->cursor);
  const auto nodes = static_cast<int32_t>(Word(c, c->cursor + 4));
  const uint32_t node_table = Word(c, c->cursor + 8);
  const auto deformers = static_cast<int32_t>(Word(c, c->cursor + 12));
  const uint32_t deformer_table = Word(c, c->cursor + 16);
  // With the cursor at 200 and 3 nodes, the node table must be at 224 and the deformer table at
  // 240, 12 bytes of entries and a 4-byte tag later.
  const uint64_t node_table_at = uint64_t{c->cursor} + kSkeletonHeaderSize + 4;
  // The root node's record lies in the body: its offset plus the bias cannot wrap.
  const uint64_t root_record = uint64_t{root} + kNodeLinkBias;
  if (nodes < 0 || deformers < 0 || node_table != node_table_at || root_record > c->body_size ||
      deformer_table != node_table_at + 4 * uint64_t(static_cast<uint32_t>(nodes)) + 4 ||
      !Has(c, deformer_table, 4 * uint64_t(static_cast<uint32_t>(deformers)))) {
    return Fail(c, kActorLoaderFormat);
  }
  c->node_table_count = static_cast<uint32_t>(nodes);
  c->deformer_count = static_cast<uint32_t>(deformers);
  c->expected_node = static_cast<uint32_t>(root_record);
  Kz3DSkeleton* skeleton = c->actor->skeleton;
  skeleton->node_count = nodes;
  skeleton->deformer_count = deformers;
  if (nodes > 0)
    skeleton->nodes = static_cast<Kz3DActorNode**>(New(c, sizeof(void*) * static_cast<size_t>(nodes)));
  if (deformers > 0) {
    skeleton->deformers =
        static_cast<Kz3DActorNode**>(New(c, sizeof(void*) * static_cast<size_t>(deformers)));
  }
  // New records a failure in the loader, so this one test covers both tables.
  return c->error == 0;
}

// The file leaves the tables' entries to the loader: they must be 0.
bool CheckEmptyTable(Kz3DActorLoader* c, uint32_t count) {
  if (!Has(c, c->cursor, uint64_t{4} * count)) return Fail(c, kActorLoaderFormat);
  for (uint32_t i = 0; i < count; ++i) {
    if (Word(c, c->cursor + 4 * i) != 0) return Fail(c, kActorLoaderFormat);
  }
  return true;
}

bool BuildNode(Kz3DActorLoader* c) {
  // expected_node keeps this record's offset until the next node, so the bone, deformer and
  // envelope builds can read the record's offsets after the cursor has moved on.
  if (!Has(c, c->cursor, kNodeRecordSize) || c->cursor != c->expected_node)
    return Fail(c, kActorLoaderFormat);
  auto* links = static_cast<LoaderNode*>(New(c, sizeof(LoaderNode)));
  if (links == nullptr) return false;
  new (links) LoaderNode();
  Kz3DActorNode* node = &links->node;
  const uint32_t r = c->cursor;
  node->local = MatrixAt(c, r + kNodeLocal);
  // kActorInImage makes FreeNodeTree leave the node to the arena, whatever the file says.
  node->flags = (Word(c, r + kNodeFlags) & ~0x20000000u) | kActorInImage | 0x40000000u;
  node->translation2 = Vector(c, r + kNodeSecond);
  node->rotation2 = Vector(c, r + kNodeSecond + 12);
  node->scale2 = Vector(c, r + kNodeSecond + 24);
  node->translation = Vector(c, r + kNodeTranslation);
  node->rotation = Vector(c, r + kNodeRotation);
  node->scale = Vector(c, r + kNodeScale);
  node->child_count = static_cast<int32_t>(Word(c, r + kNodeChildCount));
  node->matrix_changes = static_cast<int16_t>(ReadLe16(c->body + r + kNodeMatrixChanges));
  node->scale_changes = static_cast<int16_t>(ReadLe16(c->body + r + kNodeScaleChanges));
  node->extra = Word(c, r + kNodeExtra);
  links->first_child = Word(c, r + kNodeFirstChild);
  links->next_sibling = Word(c, r + kNodeNextSibling);
  // Where the named parts must lie is checked when they are reached.
  const uint32_t name = Word(c, r + kNodeName);
  // A name must follow directly behind its tag: for a record at 112 the offset is 112 + 192 + 4 =
  // 308.
  if (name != 0 && name != r + kNodeRecordSize + 4) return Fail(c, kActorLoaderFormat);
  node->parent = c->parent;
  // Provisional; SetRoots puts in the real root once the tree is complete.
  node->root = node;
  // c->node is still the node this one hangs from: the parent in state 10, the earlier sibling in
  // state 11.
  if (c->state == 9) {
    c->actor->skeleton->root = node;
  } else if (c->state == 10) {
    c->node->child = node;
  } else {
    c->node->sibling = node;
  }
  // The bone and deformer offsets name the records behind their tags.
  links->previous = c->node;
  c->node = node;
  return true;
}

bool BuildNodeName(Kz3DActorLoader* c) {
  uint32_t padded = 0;
  c->node->name = TakeName(c, c->cursor, &padded);
  // An error set by New is kept; otherwise the name did not fit within the body.
  if (c->node->name == nullptr) return c->error != 0 ? false : Fail(c, kActorLoaderFormat);
  c->section_count = static_cast<int32_t>(padded);
  return true;
}

bool BuildBone(Kz3DActorLoader* c) {
  const uint32_t r = c->cursor;
  if (!Has(c, r, kBoneRecordSize)) return Fail(c, kActorLoaderFormat);
  const uint32_t record = Word(c, c->expected_node + kNodeBone);
  const auto index = static_cast<int32_t>(Word(c, r + kBoneIndex));
  if (record != r || index < 0 || static_cast<uint32_t>(index) >= c->node_table_count) {
    return Fail(c, kActorLoaderFormat);
  }
  auto* bone = static_cast<Kz3DBone*>(New(c, sizeof(Kz3DBone)));
  if (bone == nullptr) return false;
  new (bone) Kz3DBone();
  bone->bind = MatrixAt(c, r + kBoneBind);
  bone->inverse_bind = MatrixAt(c, r + kBoneInverseBind);
  bone->world = MatrixAt(c, r + kBoneWorld);
  bone->inverse_world = MatrixAt(c, r + kBoneInverseWorld);
  bone->index = index;
  bone->fixed = c->body[r + kBoneFixed];
  bone->bind_scale = Vector(c, r + kBoneBindScale);
  bone->current_scale = Vector(c, r + kBoneCurrentScale);
  c->node->bone = bone;
  c->actor->skeleton->nodes[index] = c->node;
  return true;
}

bool BuildDeformer(Kz3DActorLoader* c) {
  const uint32_t r = c->cursor;
  if (!Has(c, r, kDeformerRecordSize)) return Fail(c, kActorLoaderFormat);
  const auto index = static_cast<int32_t>(Word(c, r + kDeformerIndex));
  const auto bones = static_cast<int32_t>(Word(c, r + kDeformerBoneCount));
  const auto envelopes = static_cast<int32_t>(Word(c, r + kDeformerEnvelopeCount));
  // The bone table must lie right behind the record and its tag, and the envelope limit protects
  // the fixed array in Kz3DDeformer.
  if (Word(c, c->expected_node + kNodeDeformer) != r || index < 0 ||
      static_cast<uint32_t>(index) >= c->deformer_count || bones < 0 || envelopes < 0 ||
      envelopes > kMaxEnvelopes || Word(c, r + kDeformerBoneTable) != r + kDeformerRecordSize + 4) {
    return Fail(c, kActorLoaderFormat);
  }
  auto* deformer = static_cast<Kz3DDeformer*>(New(c, sizeof(Kz3DDeformer)));
  if (deformer == nullptr) return false;
  new (deformer) Kz3DDeformer();
  deformer->base = MatrixAt(c, r + kDeformerBase);
  deformer->base2 = MatrixAt(c, r + kDeformerBase2);
  deformer->index = index;
  deformer->scale = Vector(c, r + kDeformerScale);
  deformer->bone_count = bones;
  deformer->envelope_mask = Word(c, r + kDeformerEnvelopeMask);
  deformer->envelope_count = envelopes;
  c->node->deformer = deformer;
  c->actor->skeleton->deformers[index] = c->node;
  return true;
}

bool BuildBoneList(Kz3DActorLoader* c) {
  Kz3DDeformer* deformer = c->node->deformer;
  const auto count = static_cast<uint32_t>(deformer->bone_count);
  if (!Has(c, c->cursor, uint64_t{4} * count)) return Fail(c, kActorLoaderFormat);
  if (count > 0) {
    deformer->bones = static_cast<int32_t*>(New(c, sizeof(int32_t) * count));
    if (deformer->bones == nullptr) return false;
    for (uint32_t i = 0; i < count; ++i)
      deformer->bones[i] = static_cast<int32_t>(Word(c, c->cursor + 4 * i));
  }
  return true;
}

// The deformer record's offset of envelope `index`.
uint32_t EnvelopeOffset(const Kz3DActorLoader* c, int32_t index) {
  // BuildDeformer has matched this offset with the record's real place, so it can be used without
  // another check.
  const uint32_t deformer = Word(c, c->expected_node + kNodeDeformer);
  return Word(c, deformer + kDeformerEnvelopes + 4 * static_cast<uint32_t>(index));
}

bool BuildEnvelope(Kz3DActorLoader* c) {
  const uint32_t r = c->cursor;
  if (!Has(c, r, kEnvelopeRecordSize) || EnvelopeOffset(c, c->section_index) != r) {
    return Fail(c, kActorLoaderFormat);
  }
  const uint32_t name = Word(c, r);
  const auto vertices = static_cast<int32_t>(Word(c, r + 4));
  if ((name != 0 && name != r + kEnvelopeRecordSize + 4) || vertices < 0) return Fail(c, kActorLoaderFormat);
  auto* envelope = static_cast<Kz3DEnvelope*>(New(c, sizeof(Kz3DEnvelope)));
  if (envelope == nullptr) return false;
  new (envelope) Kz3DEnvelope();
  envelope->vertex_count = vertices;
  c->node->deformer->envelopes[c->section_index] = envelope;
  return true;
}

bool BuildEnvelopeName(Kz3DActorLoader* c) {
  uint32_t padded = 0;
  Kz3DEnvelope* envelope = c->node->deformer->envelopes[c->section_index];
  envelope->name = TakeName(c, c->cursor, &padded);
  if (envelope->name == nullptr) return c->error != 0 ? false : Fail(c, kActorLoaderFormat);
  c->section_count = static_cast<int32_t>(padded);
  return true;
}

bool BuildVertices(Kz3DActorLoader* c) {
  Kz3DEnvelope* envelope = c->node->deformer->envelopes[c->section_index];
  const uint32_t record = EnvelopeOffset(c, c->section_index);
  const auto count = static_cast<uint32_t>(envelope->vertex_count);
  // The third word of the envelope record holds the vertex table's offset.
  if (Word(c, record + 8) != c->cursor || !Has(c, c->cursor, uint64_t{kSkinVertexSize} * count)) {
    return Fail(c, kActorLoaderFormat);
  }
  if (count == 0) return true;
  envelope->vertices = static_cast<Kz3DSkinVertex*>(New(c, sizeof(Kz3DSkinVertex) * count));
  if (envelope->vertices == nullptr) return false;
  for (uint32_t v = 0; v < count; ++v) {
    const uint32_t at = c->cursor + kSkinVertexSize * v;
    Kz3DSkinVertex& vertex = envelope->vertices[v];
    vertex.reserved = 0;
    vertex.match_count = static_cast<int32_t>(Word(c, at + 4));
    vertex.weight_list = static_cast<int32_t>(Word(c, at + 8));
    vertex.source_position = Vector(c, at + 12);
    vertex.source_normal = Vector(c, at + 24);
    vertex.position = Vector(c, at + 36);
    vertex.normal = Vector(c, at + 48);
  }
  return true;
}

void SetRoots(Kz3DActorNode* node, Kz3DActorNode* root) {
  // Recursion goes down through children only, so its depth stays within the limit NextNode
  // enforces.
  for (; node != nullptr; node = node->sibling) {
    node->root = root;
    SetRoots(node->child, root);
  }
}

// The build action of the state just entered. Sections are built once: the
// second build of the same section (the caller's Build after a step) does
// nothing, except for the copy, which goes on piece by piece.
bool BuildSection(Kz3DActorLoader* c) {
  if (c->error != 0) return false;
  // The copy is exempt from the check below, since state and cursor stay the same from piece to
  // piece.
  if (c->state == 1) return c->copied < c->body_size - 4 ? BuildCopy(c) : true;
  const auto state = static_cast<uint32_t>(c->state);
  // The state alone would not do, because it repeats for lists, nodes and envelopes; the cursor
  // tells them apart.
  if (state == c->built_state && c->cursor == c->built_cursor) return true;
  c->built_state = state;
  c->built_cursor = c->cursor;
  switch (c->state) {
    case 2:
      return BuildActor(c);
    case 3:
      return BuildWeightTable(c);
    case 4:
      return true;  // the list offsets are checked list by list
    case 5:
      return BuildWeightList(c);
    case 6:
      return BuildSkeleton(c);
    case 7:
      return CheckEmptyTable(c, c->node_table_count);
    case 8:
      return CheckEmptyTable(c, c->deformer_count);
    case 9:
    case 10:
    case 11:
      return BuildNode(c);
    case 12:
      return BuildNodeName(c);
    case 13:
      return BuildBone(c);
    case 14:
      return BuildDeformer(c);
    case 15:
      return BuildBoneList(c);
    case 16:
      return BuildEnvelope(c);
    case 17:
      return BuildEnvelopeName(c);
    case 18:
      return BuildVertices(c);
    case 19:
      SetRoots(c->actor->skeleton->root, c->actor->skeleton->root);
      return true;
    default:
      return true;
  }
}

void FreeCopy(Kz3DActorLoader* c) {
  // A buffer supplied by the caller, marked by a capacity other than 0, is forgotten but not
  // freed.
  if (c->capacity == 0) KzModelFree(c->destination);
  c->destination = nullptr;
}

}  // namespace

int32_t Kz3DActorCheckHeader(std::span<const uint8_t> image, uint32_t* body_length) {
  return CheckImageHeader(image, body_length, kActorImageDescriptor);
}

size_t Kz3DActorLoaderSize() { return sizeof(Kz3DActorLoader); }

// Bad arguments are recorded as an error rather than returned: the result is true in either case,
// and the first step then gives false. The body is borrowed and read in place.
bool Kz3DActorLoaderInit(Kz3DActorLoader* context, uint8_t* destination, uint32_t capacity,
                         const uint8_t* body, uint32_t body_size) {
  *context = Kz3DActorLoader{};
  context->flags = kBlockMode;
  context->destination = capacity != 0 ? destination : nullptr;
  context->capacity = capacity;
  context->body = body;
  context->body_size = body_size;
  if (body == nullptr || body_size < 4) {
    Fail(context, kActorLoaderFormat);
  } else if (capacity != 0 && capacity < body_size - 4) {
    Fail(context, kActorLoaderTooSmall);
  }
  return true;
}

// True means call again; false means finished or failed, which Kz3DActorLoaderIsParsed and
// Kz3DActorLoaderFailed tell apart. The caller must call Build between steps while the body is
// being copied, because a step that finds the copy incomplete returns without adding to it.
bool Kz3DActorLoaderStep(Kz3DActorLoader* context) {
  if (context->error != 0 || context->state == kActorLoaderParsed) return false;
  for (;;) {
    bool end_step = false;
    const int32_t before = context->state;
    if (!Parse(context, &end_step)) return false;
    if (context->state == kActorLoaderParsed) {
      FreeCopy(context);
      return false;
    }
    // State 1 ends the step until its copy is complete; Build copies on.
    if (before == 1 && context->state == 1) return true;
    if (!BuildSection(context)) return false;
    // Tested after the build, so a step ends with the section just entered already in place.
    if (end_step) return true;
  }
}

bool Kz3DActorLoaderFailed(const Kz3DActorLoader* context) { return context->error != 0; }

bool Kz3DActorLoaderIsParsed(const Kz3DActorLoader* context) { return context->state == kActorLoaderParsed; }

bool Kz3DActorLoaderBuild(Kz3DActorLoader* context) { return BuildSection(context); }

bool Kz3DActorLoaderGetResult(Kz3DActorLoader* context, Kz3DActor** actor, uint32_t* bytes_read) {
  *actor = nullptr;
  *bytes_read = context->cursor;
  if (context->error != 0 || context->state != kActorLoaderParsed) return false;
  *actor = context->actor;
  // Ownership passes to the caller, who releases the arena through the actor; clearing both
  // pointers keeps a later Discard from freeing it.
  context->actor = nullptr;
  context->arena = nullptr;
  return true;
}

void Kz3DActorLoaderDiscard(Kz3DActorLoader* context) {
  FreeCopy(context);
  if (context->arena != nullptr) {
    KzArenaFreeAll(context->arena);
    KzModelDelete(context->arena);
  }
  context->arena = nullptr;
  context->actor = nullptr;
}

Kz3DActor* LoadActorImage(std::span<const uint8_t> image) {
  uint32_t length = 0;
  if (Kz3DActorCheckHeader(image, &length) != kImageAccepted) return nullptr;
  Kz3DActorLoader loader;
  Kz3DActorLoaderInit(&loader, nullptr, 0, image.data() + kImageHeaderSize, length);
  while (Kz3DActorLoaderStep(&loader)) Kz3DActorLoaderBuild(&loader);
  Kz3DActor* actor = nullptr;
  uint32_t bytes = 0;
  // If the parse succeeded but the length differs, the actor is already out of the loader and
  // Kz3DActorFree releases it; if the parse failed, `actor` is null and Discard gives the arena
  // back.
  if (!Kz3DActorLoaderGetResult(&loader, &actor, &bytes) || bytes != length) {
    Kz3DActorLoaderDiscard(&loader);
    Kz3DActorFree(actor);
    // Keeps a more exact code recorded earlier.
    if (Kz3DNoError()) Kz3DSetLastError(kActorLoaderFormat);
    return nullptr;
  }
  return actor;
}

}  // namespace kwal
