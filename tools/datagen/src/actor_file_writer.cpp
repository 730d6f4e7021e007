/*
 * Turns an actor in memory into the bytes of an actor image: a header followed by a body of tagged
 * records. The body grows at its end through BodyBuilder, and records refer to each other by
 * offsets from the start of the body, not by pointers. WriteActorImage lays down the actor, the
 * weight lists and the skeleton header, then lets WriteChain walk the node tree, which calls
 * WriteDeformer where a node has one. A link is filled in once its target's offset is known; until
 * then it is zero.
 */
#include "actor_file_writer.h"

#include <cstring>
#include <span>

#include "render3d/actor_file_layout.h"
#include "render3d/image_bytes.h"
#include "render3d/model_image_header.h"

namespace kwal::datagen {

using namespace actor_file;

namespace {

// A byte buffer that grows at the end and can be patched at earlier offsets. Callers keep offsets
// and not pointers, because growing may move the buffer.
class BodyBuilder {
 public:
  // Room for a small body from the start: growing a vector whose buffer is
  // exactly its first word made GCC 12 see the zero fill outside that buffer.
  BodyBuilder() { bytes_.reserve(kFirstRoom); }
  uint32_t Size() const { return static_cast<uint32_t>(bytes_.size()); }
  // New bytes are zero, so a field that nobody writes reads as zero in the image.
  uint32_t Grow(size_t size) {
    const uint32_t at = Size();
    bytes_.resize(bytes_.size() + size, 0);
    return at;
  }
  // The pointer is good only until the next growth; use it at once.
  uint8_t* At(uint32_t offset) { return bytes_.data() + offset; }
  void Word(uint32_t value) { WriteLe32(At(Grow(4)), value); }
  void Put(uint32_t offset, uint32_t value) { WriteLe32(At(offset), value); }
  void PutFloat(uint32_t offset, float value) { WriteLeFloat(At(offset), value); }
  void PutVec3(uint32_t offset, const Vec3& v) {
    PutFloat(offset, v.x);
    PutFloat(offset + 4, v.y);
    PutFloat(offset + 8, v.z);
  }
  void PutMatrix(uint32_t offset, const Matrix4& m) {
    // Stored row by row: i = 6 is m[1][2] and lands 24 bytes after the start.
    for (int i = 0; i < 16; ++i) PutFloat(offset + 4 * i, m.m[i / 4][i % 4]);
  }
  // A record behind its tag, aligned as the layout asks; answers the record.
  uint32_t AlignedRecord(uint32_t tag, uint32_t size) {
    // The layout's function of the same name picks the offset, hence the qualified call. It must
    // leave four bytes before the record for the tag; the gap in front of that is zero.
    const uint32_t record = actor_file::AlignedRecord(Size());
    bytes_.resize(record, 0);
    Put(record - 4, tag);
    Grow(size);
    return record;
  }
  // "NAME" and the padded name; answers where the name starts.
  uint32_t Name(const char* name) {
    Word(kTagName);
    const auto length = static_cast<uint32_t>(std::strlen(name));
    // Only the characters are copied. The padding after them comes from the zero fill of Grow.
    const uint32_t at = Grow(PaddedTextSize(length));
    std::memcpy(At(at), name, length);
    return at;
  }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  static constexpr size_t kFirstRoom = 4096;
  std::vector<uint8_t> bytes_;
};

void WriteDeformer(BodyBuilder& out, uint32_t node_record, const Kz3DDeformer& deformer) {
  const uint32_t r = out.AlignedRecord(kTagDeformer, kDeformerRecordSize);
  // The node's record already exists, so it can be linked as soon as this offset is known.
  out.Put(node_record + kNodeDeformer, r);
  out.PutMatrix(r + kDeformerBase, deformer.base);
  out.PutMatrix(r + kDeformerBase2, deformer.base2);
  out.Put(r + kDeformerIndex, static_cast<uint32_t>(deformer.index));
  out.PutVec3(r + kDeformerScale, deformer.scale);
  out.Put(r + kDeformerBoneCount, static_cast<uint32_t>(deformer.bone_count));
  out.Put(r + kDeformerEnvelopeMask, deformer.envelope_mask);
  out.Put(r + kDeformerEnvelopeCount, static_cast<uint32_t>(deformer.envelope_count));
  out.Word(kTagBoneList);
  // Taken after the tag and before the entries, so it is the offset at which the first entry will
  // land.
  out.Put(r + kDeformerBoneTable, out.Size());
  for (int32_t i = 0; i < deformer.bone_count; ++i) out.Word(static_cast<uint32_t>(deformer.bones[i]));
  for (int32_t i = 0; i < deformer.envelope_count && i < kMaxEnvelopes; ++i) {
    const Kz3DEnvelope& envelope = *deformer.envelopes[i];
    out.Word(kTagEnvelope);
    const uint32_t record = out.Grow(kEnvelopeRecordSize);
    out.Put(r + kDeformerEnvelopes + 4 * static_cast<uint32_t>(i), record);
    out.Put(record + 4, static_cast<uint32_t>(envelope.vertex_count));
    // Name grows the buffer, but Put looks up its address only after its arguments are evaluated,
    // so the write goes to the current buffer.
    if (envelope.name != nullptr) out.Put(record, out.Name(envelope.name));
    out.Word(kTagVertices);
    out.Put(record + 8, out.Size());
    for (int32_t v = 0; v < envelope.vertex_count; ++v) {
      const Kz3DSkinVertex& vertex = envelope.vertices[v];
      const uint32_t at = out.Grow(kSkinVertexSize);
      // The first word of the vertex is left zero.
      out.Put(at + 4, static_cast<uint32_t>(vertex.match_count));
      out.Put(at + 8, static_cast<uint32_t>(vertex.weight_list));
      out.PutVec3(at + 12, vertex.source_position);
      out.PutVec3(at + 24, vertex.source_normal);
      out.PutVec3(at + 36, vertex.position);
      out.PutVec3(at + 48, vertex.normal);
    }
  }
}

// The node, its parts and its subtree, then its siblings; answers the first
// record of the chain.
uint32_t WriteChain(BodyBuilder& out, const Kz3DActorNode* node) {
  // Zero can stand for "no record" because the body begins with a tag, so no record starts there.
  uint32_t first = 0;
  uint32_t previous = 0;
  for (; node != nullptr; node = node->sibling) {
    const uint32_t r = out.AlignedRecord(kTagNode, kNodeRecordSize);
    if (first == 0) first = r;
    // The previous node's subtree lies between the two records, so this link can be set only now.
    // Links between nodes are stored less kNodeLinkBias, whereas bone and deformer links are plain
    // offsets.
    if (previous != 0) out.Put(previous + kNodeNextSibling, r - kNodeLinkBias);
    out.PutMatrix(r + kNodeLocal, node->local);
    // These bits are cleared, so the image does not carry them whatever the node held in memory.
    out.Put(r + kNodeFlags, node->flags & ~(kActorInImage | kActorNotOwnedMask | kActorValuesStale));
    out.PutVec3(r + kNodeSecond, node->translation2);
    out.PutVec3(r + kNodeSecond + 12, node->rotation2);
    out.PutVec3(r + kNodeSecond + 24, node->scale2);
    out.PutVec3(r + kNodeTranslation, node->translation);
    out.PutVec3(r + kNodeRotation, node->rotation);
    out.PutVec3(r + kNodeScale, node->scale);
    out.Put(r + kNodeChildCount, static_cast<uint32_t>(node->child_count));
    WriteLe16(out.At(r + kNodeMatrixChanges), static_cast<uint16_t>(node->matrix_changes));
    WriteLe16(out.At(r + kNodeScaleChanges), static_cast<uint16_t>(node->scale_changes));
    out.Put(r + kNodeExtra, node->extra);
    if (node->name != nullptr) out.Put(r + kNodeName, out.Name(node->name));
    if ((node->flags & kActorIsBone) != 0 && node->bone != nullptr) {
      const Kz3DBone& bone = *node->bone;
      const uint32_t b = out.AlignedRecord(kTagBone, kBoneRecordSize);
      out.Put(r + kNodeBone, b);
      out.PutMatrix(b + kBoneBind, bone.bind);
      out.PutMatrix(b + kBoneInverseBind, bone.inverse_bind);
      out.PutMatrix(b + kBoneWorld, bone.world);
      out.PutMatrix(b + kBoneInverseWorld, bone.inverse_world);
      out.Put(b + kBoneIndex, static_cast<uint32_t>(bone.index));
      *out.At(b + kBoneFixed) = bone.fixed;
      out.PutVec3(b + kBoneBindScale, bone.bind_scale);
      out.PutVec3(b + kBoneCurrentScale, bone.current_scale);
    }
    if ((node->flags & kActorHasDeformer) != 0 && node->deformer != nullptr)
      WriteDeformer(out, r, *node->deformer);
    // Recurses for children and loops for siblings, so the call depth follows the depth of the
    // tree and not its width. A node without children keeps a zero link.
    if (node->child != nullptr) out.Put(r + kNodeFirstChild, WriteChain(out, node->child) - kNodeLinkBias);
    previous = r;
  }
  return first;
}

}  // namespace

std::vector<uint8_t> WriteActorImage(const Kz3DActor* actor) {
  // The empty result has no header either, so a caller can tell it from an image.
  if (actor == nullptr || actor->skeleton == nullptr) return {};
  BodyBuilder out;
  out.Word(kTagActor);
  const uint32_t actor_record = out.Grow(kActorRecordSize);
  out.Put(actor_record, actor->flags & ~(kActorLoadedImage | kActorBlockGiven | kActorBlockKept));
  out.Word(kTagWeightTable);
  const uint32_t table = out.Size();
  out.Put(actor_record + 8, table);
  out.Grow(kWeightTableRecordSize);
  const int32_t lists = actor->weights != nullptr ? actor->weights->count : 0;
  out.Put(table, static_cast<uint32_t>(lists));
  out.Word(kTagWeightArray);
  const uint32_t offsets = out.Grow(4 * static_cast<size_t>(lists));
  out.Put(table + 4, offsets);
  out.Word(kTagWeightData);
  for (int32_t j = 0; j < lists; ++j) {
    const Kz3DWeight* list = actor->weights->lists[j];
    // A missing list keeps its place in the table with a zero offset, so the indices of the lists
    // after it do not shift.
    if (list == nullptr) continue;
    out.Put(offsets + 4 * static_cast<uint32_t>(j), out.Size());
    for (;; ++list) {
      const uint32_t at = out.Grow(kWeightPairSize);
      out.Put(at, static_cast<uint32_t>(list->bone));
      out.PutFloat(at + 4, list->weight);
      // The test comes after the write, so the closing pair with bone -1 is stored too. The source
      // list must have that pair, since nothing else ends the loop.
      if (list->bone == -1) break;
    }
  }
  out.Word(kTagSkeleton);
  const uint32_t header = out.Grow(kSkeletonHeaderSize);
  out.Put(actor_record + 4, header);
  const Kz3DSkeleton& skeleton = *actor->skeleton;
  out.Put(header + 4, static_cast<uint32_t>(skeleton.node_count));
  out.Put(header + 12, static_cast<uint32_t>(skeleton.deformer_count));
  out.Word(kTagNodeTable);
  out.Put(header + 8, out.Size());
  // Reserves one zero word per node; three nodes take 12 bytes. The entries are not filled in
  // here.
  out.Grow(4 * static_cast<size_t>(skeleton.node_count));
  out.Word(kTagDeformerTable);
  out.Put(header + 16, out.Size());
  out.Grow(4 * static_cast<size_t>(skeleton.deformer_count));
  if (skeleton.root != nullptr) {
    // The root's own siblings are not part of the skeleton.
    Kz3DActorNode alone = *skeleton.root;
    // Cleared on a copy, so the caller's tree stays as it was. The copy still points to the same
    // children, which WriteChain only reads.
    alone.sibling = nullptr;
    out.Put(header, WriteChain(out, &alone) - kNodeLinkBias);
  }
  std::vector<uint8_t> image(kImageHeaderSize);
  // The header needs the final body size, so it is made last and put in front. Offsets in the body
  // therefore do not count the header.
  WriteImageHeader(image.data(), kActorImageDescriptor, out.Size());
  image.insert(image.end(), out.bytes().begin(), out.bytes().end());
  return image;
}

}  // namespace kwal::datagen
