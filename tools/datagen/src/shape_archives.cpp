/*
 * Builds two archives of shape banks, one of vertex data with morph targets and one of animation
 * curves. Each bank is a zip of consecutively numbered members, and BankFile calls the member
 * function it is given for each number in the bank's range. A data member starts with two counts
 * and an offset table, followed by the base vertices and one sparse list per target. Table entries
 * are written as zero first and patched once each section's start is known.
 */
#include "shape_archives.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "afs_writer.h"
#include "app/shapes/shape_banks.h"
#include "boss3_models.h"
#include "zip_writer.h"

namespace kwal::datagen {
namespace {

void Append32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  const std::size_t at = out.size();
  out.resize(at + 4);
  std::memcpy(out.data() + at, &value, 4);
}

void AppendFloat(std::vector<std::uint8_t>& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, 4);
  Append32(out, bits);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
  std::memcpy(out.data() + at, &value, 4);
}

// The range includes last. An empty result means that a member could not be placed.
std::vector<std::uint8_t> BankFile(int first, int last, std::vector<std::uint8_t> (*member)(int)) {
  ZipWriter zip;
  for (int index = first; index <= last; ++index) {
    char name[16];
    std::snprintf(name, sizeof name, "m%03d.bin", index);
    ZipMemberOptions options;
    options.method = ZipMethod::kStored;
    // Slots are counted from the bank's own first index, so every bank starts at offset 4. A
    // member and its local header must fit in one slot, because the next header begins where the
    // slot ends.
    options.local_header_offset = 4 + kShapeMemberSlotBytes * static_cast<std::uint32_t>(index - first);
    if (!zip.Add(name, member(index), options)) return {};
  }
  return zip.Finish();
}

}  // namespace

std::vector<std::uint8_t> MorphShapeDataMember(const std::vector<Vec3>& base,
                                               const std::vector<std::vector<Vec3>>& targets) {
  // The base shape is entry 0 of the table, hence the one extra. With one target n is 2 and the
  // base starts at 8 + 2 * 4 = 16; four base vertices of 16 bytes then put the target at 80.
  const auto n = static_cast<std::uint32_t>(targets.size() + 1);
  std::vector<std::uint8_t> out;
  Append32(out, n);
  Append32(out, static_cast<std::uint32_t>(base.size()));
  for (std::uint32_t i = 0; i < n; ++i) Append32(out, 0);  // the offset table, filled below
  Put32(out, 8, static_cast<std::uint32_t>(out.size()));
  for (std::size_t v = 0; v < base.size(); ++v) {
    out.push_back(0);  // mesh
    out.push_back(0);  // group
    // The vertex number is stored low byte first: 300 becomes 44 and 1. Two bytes can tell at most
    // 65,536 vertices apart.
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    AppendFloat(out, base[v].x);
    AppendFloat(out, base[v].y);
    AppendFloat(out, base[v].z);
  }
  for (std::size_t t = 0; t < targets.size(); ++t) {
    Put32(out, 8 + 4 * (t + 1), static_cast<std::uint32_t>(out.size()));
    // Entries are matched to base vertices by index, and any beyond the base are ignored.
    for (std::size_t v = 0; v < targets[t].size() && v < base.size(); ++v) {
      const Vec3& d = targets[t][v];
      // Only vertices that move are listed, which is why each entry carries its own vertex number.
      if (d.x == 0.0f && d.y == 0.0f && d.z == 0.0f) continue;
      Append32(out, static_cast<std::uint32_t>(v));
      AppendFloat(out, d.x);
      AppendFloat(out, d.y);
      AppendFloat(out, d.z);
    }
    // The closing entry has the same 16 bytes as a real one, and a target that moves nothing still
    // gets it.
    Append32(out, 0xFFFFFFFF);
    for (int k = 0; k < 3; ++k) AppendFloat(out, 0.0f);
  }
  return out;
}

std::vector<std::uint8_t> ShapeDataMember(int index) {
  // Every petal index gets the same opening morph, with a single target.
  if (index >= kBoss3FirstPetalShape && index < kBoss3FirstPetalShape + kBoss3PetalCount) {
    const Boss3PetalMorph petal = Boss3PetalOpening();
    return MorphShapeDataMember(petal.base, {petal.open});
  }
  if (index == kBoss3UnderPartShape) {
    const Boss3PetalMorph part = Boss3UnderPartFlinch();
    return MorphShapeDataMember(part.base, {part.open});
  }
  // Index 0 gets three targets after the base, while the remaining plain members have the base
  // alone and skip the target loop. For index 0 the base starts at 24 and the targets at 88, 120
  // and 152.
  const bool morphs = index == 0;
  const std::uint32_t n = morphs ? 4 : 1;
  const std::uint32_t vertices = 4;
  std::vector<std::uint8_t> out;
  Append32(out, n);
  Append32(out, vertices);
  for (std::uint32_t i = 0; i < n; ++i) Append32(out, 0);  // the offset table, filled below
  Put32(out, 8, static_cast<std::uint32_t>(out.size()));
  for (std::uint32_t v = 0; v < vertices; ++v) {
    out.push_back(0);  // mesh
    out.push_back(0);  // group
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(0);
    // The low two bits of v choose the corner of a flat square: vertex 0 is (-1, -1) and vertex 3
    // is (1, 1).
    AppendFloat(out, (v & 1) != 0 ? 1.0f : -1.0f);
    AppendFloat(out, (v & 2) != 0 ? 1.0f : -1.0f);
    AppendFloat(out, 0.0f);
  }
  // Target t lifts vertex t - 1 by t units.
  for (std::uint32_t t = 1; t < n; ++t) {
    Put32(out, 8 + 4 * t, static_cast<std::uint32_t>(out.size()));
    Append32(out, t - 1);
    AppendFloat(out, 0.0f);
    AppendFloat(out, 0.0f);
    AppendFloat(out, static_cast<float>(t));
    Append32(out, 0xFFFFFFFF);
    for (int k = 0; k < 3; ++k) AppendFloat(out, 0.0f);
  }
  return out;
}

// The index is ignored because all frame members hold the same curve; the parameter is there to
// fit BankFile's function pointer.
std::vector<std::uint8_t> ShapeFrameMember(int) {
  std::vector<std::uint8_t> out;
  Append32(out, 1);   // one curve
  Append32(out, 60);  // loop length
  // Three words of four bytes come before the curve, so it begins at 12.
  Append32(out, 12);  // the curve right after the table
  // Three keys: 0 at frame 0, 1 at frame 30, 0 at frame 60, flat slopes.
  out.push_back(3);
  out.push_back(0);
  out.push_back(2);
  out.push_back(0);
  const float keys[3][2] = {{0.0f, 0.0f}, {30.0f, 1.0f}, {60.0f, 0.0f}};
  for (const auto& key : keys) {
    // A key is four floats: the frame, the value and two slopes.
    AppendFloat(out, key[0]);
    AppendFloat(out, key[1]);
    AppendFloat(out, 0.0f);
    AppendFloat(out, 0.0f);
  }
  return out;
}

std::vector<std::uint8_t> ShapeDataBankFile(int bank) {
  const ShapeBankRange range = ShapeDataBankRange(bank);
  return BankFile(range.first, range.last, &ShapeDataMember);
}

std::vector<std::uint8_t> ShapeFrameBankFile(int bank) {
  const ShapeBankRange range = ShapeFrameBankRange(bank);
  return BankFile(range.first, range.last, &ShapeFrameMember);
}

bool WriteShapeArchives(const DataFolder& data) {
  std::vector<std::vector<std::uint8_t>> data_banks;
  for (int bank = 0; bank < kShapeDataBankCount; ++bank) {
    // Banks are appended in number order, so a bank's number is also its position in the archive.
    data_banks.push_back(ShapeDataBankFile(bank));
    if (data_banks.back().empty()) return false;
  }
  std::vector<std::vector<std::uint8_t>> frame_banks;
  for (int bank = 0; bank < kShapeFrameBankCount; ++bank) {
    frame_banks.push_back(ShapeFrameBankFile(bank));
    if (frame_banks.back().empty()) return false;
  }
  // Both sets are complete in memory before anything is written, so a bank that fails to build
  // leaves both archives untouched.
  return data.Write("FS\\SHPDBK.AFS", WriteAfsArchive(data_banks)) &&
         data.Write("FS\\SHPFBK.AFS", WriteAfsArchive(frame_banks));
}

bool WriteShapeFuzzSeeds(const std::filesystem::path& folder) {
  const DataFolder seeds(folder / "shape_member_fuzz");
  return seeds.Write("data0.bin", ShapeDataMember(0)) && seeds.Write("data1.bin", ShapeDataMember(1)) &&
         seeds.Write("frame.bin", ShapeFrameMember(0));
}

}  // namespace kwal::datagen
