#pragma once
// Object images ("OD3K"): a node tree after the 16-byte image header. Body,
// depth first: for each node the tag "3JBO", the 288-byte node record
// (object_image_layout.h), its name (a word and the padded name) when the
// record names one, its model entries (a 32-bit chunk length and a model
// chunk each), its child subtree, then its sibling subtree. The header's
// length is the bytes of the whole body.
//
// Every offset the record stores (model entries, first child, next sibling)
// counts from the first byte of the body and must name the part that comes
// next in this order; anything else is a damaged image. The reader is
// incremental: one node, one model slot or one link per call, so that a large
// tree can be read over several frames.

#include <cstdint>
#include <span>
#include <vector>

#include "render3d/node_tree.h"

namespace kwal {

struct ObjectReader;

// `CreateObjectReader`: a reader over the body (flags 1); null when memory
// is short.
ObjectReader* CreateObjectReader(std::span<const uint8_t> body);
// `ObjectReaderFailed`: true for null or a failed reader.
bool ObjectReaderFailed(const ObjectReader* reader);
// `ObjectReaderHasData`: true while bytes remain.
bool ObjectReaderHasData(const ObjectReader* reader);
// `ReadNodeChunk`: the tag at the position and a new node; the reader fails
// on a wrong tag.
bool ReadNodeChunk(ObjectReader* reader);
// `ReadNodeRecord`: the record into the node, then its name.
bool ReadNodeRecord(ObjectReader* reader);
// `ReadNodeModel`: model slot `slot`: cleared at or above the model count,
// else the model entry read into it.
bool ReadNodeModel(ObjectReader* reader, int32_t slot);
// `OpenChildReader` / `OpenSiblingReader`: a reader over the subtree the node
// links to; null when there is none (or the link is damaged: the reader then
// fails).
ObjectReader* OpenChildReader(ObjectReader* reader);
ObjectReader* OpenSiblingReader(ObjectReader* reader);
// `CloseChildReader` / `CloseSiblingReader`: the finished subtree becomes the
// first child (next sibling) of the opening reader's node, whose position
// advances by the bytes read; a failure passes up; the finished reader is freed.
void CloseChildReader(ObjectReader* parent, ObjectReader* finished);
void CloseSiblingReader(ObjectReader* parent, ObjectReader* finished);
// `FinishObjectReader`: the root node (matrices computed) and the bytes read;
// the reader is freed.
void FinishObjectReader(ObjectReader* reader, Kz3DNode** tree, uint32_t* bytes_read);

// The reading of a whole tree one step per call, as a loader spreads it over
// frames: each Step reads one node, one model slot, or follows one link.
class ObjectTreeLoad {
 public:
  explicit ObjectTreeLoad(std::span<const uint8_t> body);
  ~ObjectTreeLoad();
  ObjectTreeLoad(const ObjectTreeLoad&) = delete;
  ObjectTreeLoad& operator=(const ObjectTreeLoad&) = delete;

  // False once finished.
  bool Step();
  // Runs the remaining steps; then the tree when the whole body was read without
  // failure (ownership passes to the caller), else null (the partial tree is
  // released, last error 6).
  Kz3DNode* Take();

 private:
  enum class Next { kNode, kModels, kChild, kSibling, kPop, kDone };
  void Pop();

  std::span<const uint8_t> body_;
  // The open readers: each child or sibling reader above the one that opened it.
  std::vector<ObjectReader*> stack_;
  Next next_ = Next::kNode;
  int32_t slot_ = 0;
  Kz3DNode* tree_ = nullptr;
  uint32_t bytes_read_ = 0;
  bool failed_ = false;
  int32_t error_ = 0;
};

// A whole object image (header checked): its tree, or null with the last
// error set (the header's code, 6 for a damaged body, 2 without memory).
Kz3DNode* LoadObjectImage(std::span<const uint8_t> image);

}  // namespace kwal
