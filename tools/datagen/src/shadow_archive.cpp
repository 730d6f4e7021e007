/*
 * Builds one zip per shadow group and packs them all into a single archive. For each kind of a
 * group, a bone of the box figure is looked up and its box turned into a shadow block, or a block
 * without pieces is used. The block is then padded to its fixed length and placed at its fixed
 * offset. Offsets inside a block count from the block's start, and BlockHead and ShadowBoxBlock
 * must agree on where the first piece begins.
 */
#include "shadow_archive.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "afs_writer.h"
#include "app/shadows/shadow_tables.h"
#include "app/shadows/svi_shape.h"
#include "boss/boss_frame.h"
#include "box_figure.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

// Overwrites four bytes in the host's byte order and never grows the buffer, so it must already
// reach at + 4.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  std::memcpy(out.data() + at, &value, 4);
}

void PutFloat(std::vector<std::uint8_t>& out, std::size_t at, float value) {
  std::memcpy(out.data() + at, &value, 4);
}

// The header and the shape header of a block of `pieces` pieces.
std::vector<std::uint8_t> BlockHead(std::size_t bytes, std::uint32_t pieces) {
  std::vector<std::uint8_t> out(bytes, 0);
  Put32(out, 0, kSviMagic);
  Put32(out, 4, kSviVersion);
  Put32(out, 12, kSviShapeHeaderOffset);
  for (std::size_t at : {20u, 28u, 36u}) Put32(out, at, kSviShapeHeaderOffset);
  Put32(out, kSviShapeHeaderOffset + 12, pieces);
  // The first piece starts right after the 20 bytes of the shape header. In a block without pieces
  // this offset is the block's end.
  Put32(out, kSviShapeHeaderOffset + 16, kSviShapeHeaderOffset + 20);
  return out;
}

struct Address {
  std::uint32_t offset;
  std::uint32_t length;
};

// Both numbers are hexadecimal: ":1a0,400" gives offset 416 and length 1024. The copy into a
// string supplies the terminating zero that sscanf needs and a view may lack. Text that does not
// match leaves zeros.
Address ParseAddress(std::string_view text) {
  Address address{};
  std::sscanf(std::string(text).c_str(), ":%x,%x", &address.offset, &address.length);
  return address;
}

}  // namespace

std::vector<std::uint8_t> EmptyShadowBlock() { return BlockHead(kSviShapeHeaderOffset + 20, 0); }

std::vector<std::uint8_t> ShadowBoxBlock(const float low[3], const float high[3]) {
  // The layout is one piece record, eight vertices of three floats, then twelve triangles. The
  // offsets stored in the piece are these same constants, so a change of layout belongs here.
  constexpr std::size_t kPiece = kSviShapeHeaderOffset + 20;
  constexpr std::size_t kVertices = kPiece + kSviPieceBytes;
  constexpr std::size_t kTriangles = kVertices + 8 * 12;
  std::vector<std::uint8_t> out = BlockHead(kTriangles + 12 * kSviTriangleBytes, 1);
  Put32(out, kPiece + 4, 12);
  Put32(out, kPiece + 8, kVertices);
  Put32(out, kPiece + 12, kTriangles);
  // Vertex i has bit 0 for x, bit 1 for y, bit 2 for z: low when clear.
  for (int i = 0; i < 8; ++i) {
    for (int axis = 0; axis < 3; ++axis) {
      // Vertex 5, binary 101, takes the high x, the low y and the high z.
      PutFloat(out, kVertices + 12 * i + 4 * axis, (i >> axis & 1) != 0 ? high[axis] : low[axis]);
    }
  }
  // Two triangles per face, clockwise seen from outside: the winding whose
  // volume faces the first stencil pass counts up.
  struct Face {
    int v[4];
    float normal[3];
  };
  // The corners run round each face so that the cross product of its first two edges points along
  // the normal.
  constexpr Face kFaces[6] = {
      {{0, 4, 6, 2}, {-1, 0, 0}}, {{1, 3, 7, 5}, {1, 0, 0}},  {{0, 1, 5, 4}, {0, -1, 0}},
      {{2, 6, 7, 3}, {0, 1, 0}},  {{0, 2, 3, 1}, {0, 0, -1}}, {{4, 5, 7, 6}, {0, 0, 1}},
  };
  std::size_t at = kTriangles;
  for (const Face& face : kFaces) {
    // Each face is split along the diagonal from its first to its third corner, with the order
    // reversed. The +x face 1, 3, 7, 5 becomes 1, 7, 3 and 1, 5, 7.
    const int triangles[2][3] = {{face.v[0], face.v[2], face.v[1]}, {face.v[0], face.v[3], face.v[2]}};
    for (const auto& triangle : triangles) {
      for (int k = 0; k < 3; ++k) Put32(out, at + 4 * k, static_cast<std::uint32_t>(triangle[k]));
      for (int k = 0; k < 3; ++k) PutFloat(out, at + 12 + 4 * k, face.normal[k]);
      at += kSviTriangleBytes;
    }
  }
  return out;
}

namespace {

// The first boss's shadow kinds cast the boxes of its bones; -1 for any
// other kind and for a bone without a box.
int Boss1ShadowBone(int kind) {
  for (std::size_t i = 0; i < kBoss1ShadowKinds.size(); ++i) {
    if (kBoss1ShadowKinds[i] != kind) continue;
    const int bone = kBossShadowBones[i];
    // A boss bone beyond the box figure's table has no entry to read, so it counts as a bone
    // without a box.
    if (bone >= kFigureBoneCount) return -1;
    const FigureBone& figure = kFigureBones[bone];
    // Only a bone whose low and high agree on all three axes is boxless; one that is flat along a
    // single axis still casts.
    const bool boxed =
        figure.low.x != figure.high.x || figure.low.y != figure.high.y || figure.low.z != figure.high.z;
    return boxed ? bone : -1;
  }
  return -1;
}

}  // namespace

// The figure's and the enemies' ranges are tested before the boss's table, so they win if a kind
// is in both. Kind 153, for instance, is entry 3 of the enemies' table and uses bone 10.
std::vector<std::uint8_t> ShadowShapeBlock(int kind) {
  int bone_index;
  if (kind >= 0 && kind < kFigureShadowKindCount) {
    bone_index = kFigureShadowBones[kind];
  } else if (kind >= kEnemyShadowFirstKind && kind < kEnemyShadowFirstKind + kEnemyShadowKindCount) {
    bone_index = kEnemyShadowBones[kind - kEnemyShadowFirstKind];
  } else if (const int boss_bone = Boss1ShadowBone(kind); boss_bone >= 0) {
    bone_index = boss_bone;
  } else {
    return EmptyShadowBlock();
  }
  const FigureBone& bone = kFigureBones[bone_index];
  const float low[3] = {bone.low.x, bone.low.y, bone.low.z};
  const float high[3] = {bone.high.x, bone.high.y, bone.high.z};
  return ShadowBoxBlock(low, high);
}

std::vector<std::uint8_t> ShadowGroupFile(int group) {
  const ShadowGroupRow& row = GetShadowGroupRow(group);
  ZipWriter zip;
  for (int i = 0; i < row.members; ++i) {
    const int kind = row.first_kind + i;
    const Address address = ParseAddress(ShadowMemberAddress(kind));
    std::vector<std::uint8_t> block = ShadowShapeBlock(kind);
    // A box too large for its slot is replaced by the empty shape, since cutting it short would
    // lose triangles the piece still counts.
    if (block.size() > address.length) block = EmptyShadowBlock();
    block.resize(address.length, 0);
    char name[16];
    std::snprintf(name, sizeof name, "s%03d.sv", kind);
    ZipMemberOptions options;
    options.method = ZipMethod::kStored;
    // The member has to sit exactly where the address table says, and a refused placement makes
    // the whole group fail through an empty result.
    options.local_header_offset = address.offset;
    if (!zip.Add(name, block, options)) return {};
  }
  return zip.Finish();
}

bool WriteShadowArchive(const DataFolder& data) {
  std::vector<std::vector<std::uint8_t>> files(kShadowGroupCount);
  for (int group = 0; group < kShadowGroupCount; ++group) {
    std::vector<std::uint8_t> file = ShadowGroupFile(group);
    if (file.empty()) return false;
    // The archive position comes from the row's file number, not from the group number. The
    // numbers must be distinct and below the group count, or one file would replace another.
    files[static_cast<std::size_t>(GetShadowGroupRow(group).file)] = std::move(file);
  }
  return data.Write("FS\\SHA.AFS", WriteAfsArchive(files));
}

bool WriteShadowFuzzSeeds(const std::filesystem::path& folder) {
  const DataFolder seeds(folder / "svi_shape_fuzz");
  return seeds.Write("box.svi", ShadowShapeBlock(0)) && seeds.Write("empty.svi", EmptyShadowBlock());
}

}  // namespace kwal::datagen
