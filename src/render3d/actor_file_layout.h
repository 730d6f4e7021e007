#pragma once
// The layout of actor files (".kak"), shared by the loader and the data
// generator's writer. After the 16-byte image header ("LDAK", version 7.2)
// comes the body; every offset in it counts from the body's first byte, and
// every word and float is little-endian.
//
// Body, in order: "ACTR" and the actor record {flags, skeleton header offset,
// weight-list table offset}; "WLST" and the weight-list table {count n,
// offset of the list-offset table}; "WARY" and n list offsets (0 = no list);
// "WDAT" and the lists present, one after another in table order, each a run
// of {bone, weight} pairs up to and including bone -1; "AMDL" and the
// skeleton header {root offset, node count m, node table offset, deformer
// count k, deformer table offset}; "LSKL" and m words, "LDFM" and k words
// (all 0 in the file: the loader fills them); then the node blocks depth
// first (a node, its first child's subtree, its next sibling's).
//
// Node block: its record starts at the first multiple of 16 that is at least
// 4 bytes after the previous data, with "MDLI" just before it; when named,
// "NAME" and the name padded to (length rounded down to 4) + 4; a bone: its
// record aligned the same way behind "SKEL"; a deformer: its record aligned
// the same way behind "DEFM", then "LMDF" and its bone index table, then per
// envelope "ENVD", the envelope record, when named "NAME" and the padded
// name, "VTXD" and the skin vertices. Offsets that name a node (the root, a
// first child, a next sibling) point 8 bytes before its record; every other
// offset points at the data it names. The body ends after the last node.

#include <cstdint>

#include "render3d/model_image_header.h"

namespace kwal::actor_file {

inline constexpr ImageDescriptor kActorImageDescriptor = {{'L', 'D', 'A', 'K'}, 7, 2};

// Tags, compared as 32-bit values.
inline constexpr uint32_t kTagActor = 0x41435452;          // ACTR
inline constexpr uint32_t kTagWeightTable = 0x574C5354;    // WLST
inline constexpr uint32_t kTagWeightArray = 0x57415259;    // WARY
inline constexpr uint32_t kTagWeightData = 0x57444154;     // WDAT
inline constexpr uint32_t kTagSkeleton = 0x414D444C;       // AMDL
inline constexpr uint32_t kTagNodeTable = 0x4C534B4C;      // LSKL
inline constexpr uint32_t kTagDeformerTable = 0x4C44464D;  // LDFM
inline constexpr uint32_t kTagNode = 0x4D444C49;           // MDLI
inline constexpr uint32_t kTagName = 0x4E414D45;           // NAME
inline constexpr uint32_t kTagBone = 0x534B454C;           // SKEL
inline constexpr uint32_t kTagDeformer = 0x4445464D;       // DEFM
inline constexpr uint32_t kTagBoneList = 0x4C4D4446;       // LMDF
inline constexpr uint32_t kTagEnvelope = 0x454E5644;       // ENVD
inline constexpr uint32_t kTagVertices = 0x56545844;       // VTXD

inline constexpr uint32_t kActorRecordSize = 12;
inline constexpr uint32_t kWeightTableRecordSize = 8;
inline constexpr uint32_t kSkeletonHeaderSize = 20;
inline constexpr uint32_t kNodeLinkBias = 8;  // node offsets point this far before the record

// Node record (192 bytes).
inline constexpr uint32_t kNodeRecordSize = 192;
inline constexpr uint32_t kNodeLocal = 0;
inline constexpr uint32_t kNodeName = 64;
inline constexpr uint32_t kNodeFlags = 68;
inline constexpr uint32_t kNodeSecond = 80;  // translation, rotation, scale: nine floats
inline constexpr uint32_t kNodeTranslation = 116;
inline constexpr uint32_t kNodeRotation = 128;
inline constexpr uint32_t kNodeScale = 140;
inline constexpr uint32_t kNodeDeformer = 152;
inline constexpr uint32_t kNodeBone = 156;
inline constexpr uint32_t kNodeChildCount = 160;
inline constexpr uint32_t kNodeFirstChild = 164;
inline constexpr uint32_t kNodeNextSibling = 168;
inline constexpr uint32_t kNodeMatrixChanges = 172;
inline constexpr uint32_t kNodeScaleChanges = 174;
inline constexpr uint32_t kNodeExtra = 176;

// Bone record (288 bytes).
inline constexpr uint32_t kBoneRecordSize = 288;
inline constexpr uint32_t kBoneBind = 0;
inline constexpr uint32_t kBoneInverseBind = 64;
inline constexpr uint32_t kBoneWorld = 128;
inline constexpr uint32_t kBoneInverseWorld = 192;
inline constexpr uint32_t kBoneIndex = 256;
inline constexpr uint32_t kBoneFixed = 260;
inline constexpr uint32_t kBoneBindScale = 264;
inline constexpr uint32_t kBoneCurrentScale = 276;

// Deformer record (192 bytes).
inline constexpr uint32_t kDeformerRecordSize = 192;
inline constexpr uint32_t kDeformerBase = 0;
inline constexpr uint32_t kDeformerBase2 = 64;
inline constexpr uint32_t kDeformerIndex = 128;
inline constexpr uint32_t kDeformerScale = 132;
inline constexpr uint32_t kDeformerBoneCount = 144;
inline constexpr uint32_t kDeformerBoneTable = 148;
inline constexpr uint32_t kDeformerEnvelopeMask = 152;
inline constexpr uint32_t kDeformerEnvelopeCount = 156;
inline constexpr uint32_t kDeformerEnvelopes = 160;  // 8 offsets

// Envelope record (12 bytes): name offset, vertex count, vertex table offset.
inline constexpr uint32_t kEnvelopeRecordSize = 12;
inline constexpr uint32_t kSkinVertexSize = 60;
inline constexpr uint32_t kWeightPairSize = 8;

// Where a record goes when the previous data ends at `end`: the first
// multiple of 16 at least 4 bytes further (its tag takes the 4 bytes before).
inline uint32_t AlignedRecord(uint32_t end) { return (end + 4 + 15) & ~15u; }

}  // namespace kwal::actor_file
