/*
 * Flattens a tree of 3D nodes into one byte image: a header, then a body of records joined by
 * offsets. WriteObjectImage starts the walk, WriteChain goes along the siblings and calls itself
 * for children, and WriteNode appends one node with its name and models. All of them append to one
 * growing buffer, so a link is stored as an offset from the start of the body and filled in once
 * its target's position is known. A model that fails to write ends the walk, and the result is
 * then empty.
 */
#include "render3d/object_image_writer.h"

#include <cstring>

#include "render3d/image_bytes.h"
#include "render3d/model_image_header.h"
#include "render3d/model_image_writer.h"
#include "render3d/object_image_layout.h"

namespace kwal {

using namespace object_image;

namespace {

class BodyWriter {
 public:
  // The node, its models and its subtree, then its siblings.
  bool WriteChain(const Kz3DNode* node);
  std::vector<uint8_t>& body() { return body_; }

 private:
  uint32_t Size() const { return static_cast<uint32_t>(body_.size()); }
  uint8_t* At(uint32_t offset) { return body_.data() + offset; }
  // Appends zeroed bytes and returns where they begin. Growing may move the buffer, so a pointer
  // from At is stale after the next call: keep offsets across calls. Links that are not filled in
  // later stay 0.
  uint32_t Grow(size_t size) {
    const uint32_t offset = Size();
    body_.resize(body_.size() + size, 0);
    return offset;
  }
  bool WriteNode(const Kz3DNode& node, uint32_t* record);

  std::vector<uint8_t> body_;
};

void WriteVec3(uint8_t* p, const Vec3& v) {
  WriteLeFloat(p, v.x);
  WriteLeFloat(p + 4, v.y);
  WriteLeFloat(p + 8, v.z);
}

void WriteMatrix(uint8_t* p, const Matrix4& m) {
  for (int i = 0; i < 16; ++i) WriteLeFloat(p + 4 * i, m.m[i / 4][i % 4]);
}

bool BodyWriter::WriteNode(const Kz3DNode& node, uint32_t* record) {
  std::memcpy(At(Grow(4)), kNodeTag, 4);
  *record = Grow(kNodeRecordSize);
  // The capped count is both stored in the record and used for the loop below, so the two agree.
  const int32_t model_count = node.model_count < kNodeModelSlots ? node.model_count : kNodeModelSlots;
  {
    uint8_t* r = At(*record);
    WriteMatrix(r + kNodeLocal, node.local);
    WriteMatrix(r + kNodeWorld, node.world);
    WriteLe32(r + kNodeName, node.name != nullptr ? 1 : 0);
    WriteLe32(r + kNodeFlags, node.flags & ~(kNodeStorageMask | kNodeModelNotOwnedMask));
    WriteLe32(r + kNodeModelCount, static_cast<uint32_t>(model_count));
    WriteLe32(r + kNodeTransformFlags, node.transform_flags);
    WriteVec3(r + kNodeTranslation, node.translation);
    WriteVec3(r + kNodeRotation, node.rotation);
    WriteVec3(r + kNodeSubtreeScale, node.subtree_scale);
    WriteVec3(r + kNodeTranslation2, node.translation2);
    WriteVec3(r + kNodeRotation2, node.rotation2);
    WriteVec3(r + kNodeScale, node.scale);
    WriteLe32(r + kNodeUserValue, node.user_value);
    WriteLe32(r + kNodeUserIndex, static_cast<uint32_t>(node.user_index));
  }
  if (node.name != nullptr) {
    Grow(4);
    const size_t length = std::strlen(node.name);
    std::memcpy(At(Grow(PaddedTextSize(static_cast<uint32_t>(length)))), node.name, length);
  }
  for (int32_t i = 0; i < model_count; ++i) {
    // An empty slot below the count is written as an empty model.
    Kz3DModel empty;
    const Kz3DModel* model = node.models[i] != nullptr ? node.models[i] : &empty;
    const uint32_t entry = Grow(4);
    // The entry points at the size word, and the model's bytes follow it: with the word at 200,
    // the chunk starts at 204.
    WriteLe32(At(*record + kNodeModelEntries + 4 * i), entry);
    const uint64_t size = GetModelImageSize(model, true);
    const uint32_t chunk = Grow(size);
    if (WriteModelImage(std::span<uint8_t>(At(chunk), size), model) != size) return false;
    WriteLe32(At(entry), static_cast<uint32_t>(size));
  }
  return true;
}

bool BodyWriter::WriteChain(const Kz3DNode* node) {
  uint32_t previous = 0;
  for (bool first = true; node != nullptr; node = node->sibling, first = false) {
    // Size() is where the next node's tag will go, so a link names the tag, 4 bytes before the
    // record. The first node has its tag at 0 and its record at 4.
    if (!first) WriteLe32(At(previous + kNodeNextSibling), Size());
    uint32_t record = 0;
    if (!WriteNode(*node, &record)) return false;
    if (node->child != nullptr) {
      WriteLe32(At(record + kNodeFirstChild), Size());
      if (!WriteChain(node->child)) return false;
    }
    previous = record;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> WriteObjectImage(const Kz3DNode* root) {
  if (root == nullptr) return {};
  BodyWriter writer;
  // The root's own siblings are not part of its tree.
  Kz3DNode alone = *root;
  // Cut in the copy alone; the caller's node keeps its link.
  alone.sibling = nullptr;
  if (!writer.WriteChain(&alone)) return {};
  std::vector<uint8_t> image(kImageHeaderSize);
  WriteImageHeader(image.data(), kObjectImageDescriptor, static_cast<uint32_t>(writer.body().size()));
  image.insert(image.end(), writer.body().begin(), writer.body().end());
  return image;
}

}  // namespace kwal
