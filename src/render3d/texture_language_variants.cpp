/*
 * Turns a language byte into an archive path and a common member text into the text to read there.
 * Both lookups go through VariantFor, so callers must pass the same byte to each for archive and
 * member to match.
 */
#include "render3d/texture_language_variants.h"

namespace kwal {
namespace {

// Variant columns, in the order of the rows below.
enum Variant { kB, kD, kG, kL, kO, kP, kY, kVariantCount };

// Indexed by Variant, so the order of the paths has to follow the enum.
constexpr std::string_view kVariantArchives[kVariantCount] = {
    "\\ktk_common_b.zip", "\\ktk_common_d.zip", "\\ktk_common_g.zip", "\\ktk_common_l.zip",
    "\\ktk_common_o.zip", "\\ktk_common_p.zip", "\\ktk_common_y.zip",
};

// One member of the common archive and its text in each variant; a new row also shows up in
// CommonTextureMemberTexts.
struct MemberRow {
  std::string_view common;
  std::string_view variants[kVariantCount];  // b, d, g, l, o, p, y
};

// clang-format off
constexpr MemberRow kMemberRows[] = {
    {":4,60.dds",     {":4,60.dds",     ":4,60.dds",     ":4,60.dds",     ":4,60.dds",     ":4,60.dds",     ":4,60.dds",     ":4,60.dds"}},
    {":92,141e.dds",  {":92,140b.dds",  ":92,1302.dds",  ":92,1495.dds",  ":92,1493.dds",  ":92,1490.dds",  ":92,148c.dds",  ":92,149f.dds"}},
    {":14da,15ff.dds", {":14c7,15dd.dds", ":13be,14c4.dds", ":1551,1677.dds", ":154f,1637.dds", ":154c,168c.dds", ":1548,1664.dds", ":155b,1673.dds"}},
    {":2b03,1735.dds", {":2ace,1714.dds", ":28ac,160f.dds", ":2bf2,17af.dds", ":2bb0,179f.dds", ":2c02,17e8.dds", ":2bd6,1794.dds", ":2bf8,17c3.dds"}},
    {":4262,6e.dds",  {":420c,6e.dds",  ":3ee5,6e.dds",  ":43cb,6e.dds",  ":4379,6e.dds",  ":4414,6e.dds",  ":4394,6e.dds",  ":43e5,6e.dds"}},
};
// clang-format on

// Byte 250 -> variant; 0 reads the common archive itself (-1 here).
int VariantFor(uint8_t language) {
  // The bytes skip kG: byte 3 gives kD but byte 4 gives kL, so the enum value can't be computed
  // from the byte.
  switch (language) {
    case 0:
      return -1;
    case 2:
      return kB;
    case 3:
      return kD;
    case 4:
      return kL;
    case 5:
      return kO;
    case 6:
      return kP;
    case 7:
      return kY;
    default:  // 1 and 8 to 255
      return kG;
  }
}

}  // namespace

std::vector<std::string_view> CommonTextureMemberTexts() {
  std::vector<std::string_view> texts;
  for (const MemberRow& row : kMemberRows) texts.push_back(row.common);
  return texts;
}

std::string_view CommonTextureArchiveFor(uint8_t language) {
  const int variant = VariantFor(language);
  return variant < 0 ? kCommonTextureArchive : kVariantArchives[variant];
}

std::string_view CommonTextureMemberFor(std::string_view member_text, uint8_t language) {
  const int variant = VariantFor(language);
  if (variant < 0) return member_text;
  // With byte 3, ":92,141e.dds" becomes ":92,1302.dds". The text must match exactly, case
  // included.
  for (const MemberRow& row : kMemberRows) {
    if (row.common == member_text) return row.variants[variant];
  }
  // An empty view tells the caller that the variant's place for this member is unknown.
  return {};
}

}  // namespace kwal
