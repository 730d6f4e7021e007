// Texture archives: offset texts, entry addresses with the language variants
// of the common archive, and member reads by offset and by name.
#include "render3d/texture_archive.h"

#include <gtest/gtest.h>

#include "gamestate/game_record.h"
#include "render3d/texture_fixture.h"
#include "render3d/texture_loaders.h"
#include "zip_writer.h"

namespace kwal {
namespace {

using platform::D3DFMT_DXT1;
using testing::MakeDds;

// An address such as "archive.zip/:92,141e.dds" is followed from its text to the bytes of a
// member. The resolver splits it at the slash and may swap both halves for a language variant,
// then the hex number after the colon leads to the member whose local header lies near that
// offset. The tests check these steps on their own, then together through real files in a data
// folder, and last the member readers on an archive held in memory. Failed reads are expected to
// leave the output vector empty.
struct OffsetCase {
  const char* text;
  uint32_t offset;
};

// Each character shifts the value by four bits and adds its digit, so "14da" grows 0x1, 0x14,
// 0x14D, 0x14DA. Lower-case letters subtract 0x57, which makes 'a' 10. What follows the comma
// plays no part in the offset.
TEST(ArchiveOffset, ReadsLowerCaseHexUpToTheComma) {
  const OffsetCase cases[] = {
      {":4,60.dds", 0x4},
      {":14da,15ff.dds", 0x14DA},
      {"4c3", 0x4C3},
      {":1:2", 0x12},  // colons are skipped anywhere
      {"", 0},
      {":A", 0xFFFFFFEA},          // 'A' is no digit here: 0x41 - 0x57
      {":ffffffff1", 0xFFFFFFF1},  // 32-bit arithmetic
  };
  for (const OffsetCase& c : cases) EXPECT_EQ(ParseArchiveOffset(c.text), c.offset) << c.text;
}

struct EntryCase {
  const char* address;
  uint8_t language;
  const char* archive;
  const char* member;
};

// Values 1 to 7 each pick their own archive suffix, 0 keeps the common archive, and values above 7
// fall back to the variant of 1. The member text is translated together with the archive, because
// the same picture can sit at another offset there: 2b03 becomes 2ace for language 2. Some
// members, such as ":4,60.dds", keep their text and change only the archive.
TEST(ArchiveEntry, TheLanguageByteChoosesTheCommonArchiveVariant) {
  const EntryCase cases[] = {
      {".\\fs2\\ktk_common.zip/:92,141e.dds", 0, ".\\fs2\\ktk_common.zip", ":92,141e.dds"},
      {".\\fs2\\ktk_common.zip/:92,141e.dds", 3, ".\\fs2\\ktk_common_d.zip", ":92,1302.dds"},
      {".\\fs2\\ktk_common.zip/:92,141e.dds", 1, ".\\fs2\\ktk_common_g.zip", ":92,1495.dds"},
      {".\\fs2\\ktk_common.zip/:92,141e.dds", 8, ".\\fs2\\ktk_common_g.zip", ":92,1495.dds"},
      {".\\fs2\\ktk_common.zip/:92,141e.dds", 255, ".\\fs2\\ktk_common_g.zip", ":92,1495.dds"},
      {".\\fs2\\ktk_common.zip/:2b03,1735.dds", 2, ".\\fs2\\ktk_common_b.zip", ":2ace,1714.dds"},
      {".\\fs2\\ktk_common.zip/:4262,6e.dds", 4, ".\\fs2\\ktk_common_l.zip", ":4379,6e.dds"},
      {".\\fs2\\ktk_common.zip/:14da,15ff.dds", 5, ".\\fs2\\ktk_common_o.zip", ":154c,168c.dds"},
      {".\\fs2\\ktk_common.zip/:4,60.dds", 6, ".\\fs2\\ktk_common_p.zip", ":4,60.dds"},
      {".\\fs2\\ktk_common.zip/:92,141e.dds", 7, ".\\fs2\\ktk_common_y.zip", ":92,149f.dds"},
      // A member the table does not know stays in the common archive.
      {".\\fs2\\ktk_common.zip/:5000,10.dds", 3, ".\\fs2\\ktk_common.zip", ":5000,10.dds"},
      // Only the common archive has variants; the path's first five characters become ".\fs2".
      {".\\fs2\\tex_common.zip/:92,141e.dds", 3, ".\\fs2\\tex_common.zip", ":92,141e.dds"},
      {"xxxxx\\ktk_common.zip/:4,60.dds", 3, ".\\fs2\\ktk_common_d.zip", ":4,60.dds"},
  };
  for (const EntryCase& c : cases) {
    TextureArchiveEntry entry;
    ASSERT_TRUE(ResolveTextureArchiveEntry(c.address, c.language, &entry)) << c.address;
    EXPECT_EQ(entry.archive_path, c.archive) << c.address << " language " << int{c.language};
    EXPECT_EQ(entry.member_text, c.member) << c.address << " language " << int{c.language};
  }
  TextureArchiveEntry entry;
  // Without a slash there is nothing to split the address at.
  EXPECT_FALSE(ResolveTextureArchiveEntry(".\\fs2\\ktk_common.zip:4,60.dds", 0, &entry));
  // The path before the slash has only three characters, fewer than the five that are replaced.
  EXPECT_FALSE(ResolveTextureArchiveEntry(".\\f/:4,60.dds", 0, &entry));
}

// Two archives whose member at header offset 0x8e differ in size: the common
// archive's is 8 x 8, variant d's 16 x 8.
class ArchiveEntryTest : public testing::TextureTest {
 protected:
  // Addresses in these tests say 0x92, four bytes past the header at 0x8E, so they also rely on
  // the lookup accepting an offset slightly beyond the header.
  ArchiveEntryTest() {
    WriteDataFile("fs2/ktk_common.zip", ArchiveWithMemberAt(0x8E, MakeDds(8, 8, D3DFMT_DXT1)));
    WriteDataFile("fs2/ktk_common_d.zip", ArchiveWithMemberAt(0x8E, MakeDds(16, 8, D3DFMT_DXT1)));
  }

  static std::vector<uint8_t> ArchiveWithMemberAt(uint32_t offset, const std::vector<uint8_t>& image) {
    datagen::ZipWriter writer;
    // A 4 x 4 image comes first so that picking the wrong member would show in the width.
    writer.Add("first.dds", MakeDds(4, 4, D3DFMT_DXT1));
    writer.Add("second.dds", image, {.local_header_offset = offset});
    return writer.Finish();
  }
};

TEST_F(ArchiveEntryTest, LanguageThreeReadsTheMemberAtItsOffsetInVariantD) {
  const char* address = ".\\fs2\\ktk_common.zip/:92,141e.dds";
  // The language is read from the user data at load time, so it must be set before the call. The
  // address text is the same in both halves of the test, and only the width tells which archive
  // was read.
  GetUserData().texture_language = 3;
  KzTexture* variant = KzLoadArchiveTexture(address);
  ASSERT_NE(variant, nullptr);
  EXPECT_EQ(KzTextureGetWidth(variant), 16);
  // Released before the same address is loaded again, so no record still in use can answer for the
  // common archive.
  KzTextureRelease(variant);

  GetUserData().texture_language = 0;
  KzTexture* common = KzLoadArchiveTexture(address);
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(KzTextureGetWidth(common), 8);
  KzTextureRelease(common);
}

TEST_F(ArchiveEntryTest, OpenTextureArchiveEntryReadsTheWholeMember) {
  std::vector<uint8_t> member;
  ASSERT_TRUE(OpenTextureArchiveEntry(".\\fs2\\ktk_common.zip/:92,141e.dds", &member));
  EXPECT_EQ(member, MakeDds(8, 8, D3DFMT_DXT1));
  // No header lies near 0x200. The vector still holds the member read above, so the check that
  // follows proves that a failure clears it.
  EXPECT_FALSE(OpenTextureArchiveEntry(".\\fs2\\ktk_common.zip/:200,10.dds", &member));
  EXPECT_TRUE(member.empty());
  EXPECT_FALSE(OpenTextureArchiveEntry(".\\fs2\\missing.zip/:92,10.dds", &member));
  EXPECT_FALSE(OpenTextureArchiveEntry("no slash", &member));
}

TEST_F(ArchiveEntryTest, AddressesThatLeaveTheDataFolderAreRefused) {
  const std::vector<uint8_t> outside = ArchiveWithMemberAt(0x8E, MakeDds(8, 8, D3DFMT_DXT1));
  // The archive is valid and has a member near the requested offset, so a missing file cannot be
  // why the loads below fail.
  ASSERT_TRUE(folder().Write("outside.zip", std::string(outside.begin(), outside.end())));
  std::vector<uint8_t> member;
  EXPECT_FALSE(OpenTextureArchiveEntry(".\\fs2\\..\\..\\outside.zip/:92,10.dds", &member));
  EXPECT_EQ(KzLoadArchiveTexture(".\\fs2\\..\\..\\outside.zip/:92,10.dds"), nullptr);
  EXPECT_TRUE(TextureRecords().empty());
}

// Three members in memory, far enough apart that an offset near one header
// is near no other.
class ArchiveImageTest : public ::testing::Test {
 protected:
  // The member initialisers below have run by the time this body starts, so names_ and datas_ are
  // already filled. Each offset is the one the writer reports, so the tests need not know the
  // layout.
  ArchiveImageTest() {
    datagen::ZipWriter writer;
    for (int i = 0; i < 3; ++i) {
      offsets_[i] = writer.Add(names_[i], datas_[i], {.gap_before = i == 0 ? 0u : 64u}).value();
    }
    image_ = writer.Finish();
  }

  // Writes the offset in lower case, the only form of hex letters the parser reads as digits. The
  // longest text is 12 characters and fits the buffer.
  static std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, ":%x,10", value);
    return text;
  }

  const char* names_[3] = {"a.dds", "b.dds", "c.dds"};
  std::string datas_[3] = {"first member", std::string(300, 'b'), "third"};
  uint32_t offsets_[3] = {};
  std::vector<uint8_t> image_;
};

TEST_F(ArchiveImageTest, MembersAreFoundNearTheirLocalHeaderOffset) {
  std::vector<uint8_t> member;
  ASSERT_TRUE(KzReadArchiveMemberAt(image_, Hex(offsets_[1]), &member));
  EXPECT_EQ(std::string(member.begin(), member.end()), datas_[1]);
  // Four bytes past the header still finds the member, while sixteen bytes past is too far.
  ASSERT_TRUE(KzReadArchiveMemberAt(image_, Hex(offsets_[2] + 4), &member));
  EXPECT_EQ(std::string(member.begin(), member.end()), datas_[2]);
  EXPECT_FALSE(KzReadArchiveMemberAt(image_, Hex(offsets_[2] + 16), &member));
  EXPECT_TRUE(member.empty());
  // An empty image must fail cleanly even for offset 0.
  EXPECT_FALSE(KzReadArchiveMemberAt({}, Hex(0), &member));
}

TEST_F(ArchiveImageTest, MembersAreFoundByTheirExactName) {
  std::vector<uint8_t> member;
  ASSERT_TRUE(KzReadArchiveMember(image_, "c.dds", &member));
  EXPECT_EQ(std::string(member.begin(), member.end()), datas_[2]);
  EXPECT_FALSE(KzReadArchiveMember(image_, "C.DDS", &member));
  ASSERT_TRUE(KzReadArchiveMember(image_, "a.dds", &member));
  // The result is false even though the image is released, so it must not be taken for a failure.
  EXPECT_FALSE(KzFreeFileImage(&member));
  EXPECT_TRUE(member.empty());
}

TEST_F(ArchiveImageTest, ADamagedArchiveImageGivesNoMember) {
  // A zip end record is at least 22 bytes long, so this cut leaves it incomplete. The members' own
  // headers are intact, yet both readers must refuse: neither falls back to scanning for them.
  std::vector<uint8_t> cut(image_.begin(), image_.end() - 10);  // no end record
  std::vector<uint8_t> member;
  EXPECT_FALSE(KzReadArchiveMember(cut, "a.dds", &member));
  EXPECT_FALSE(KzReadArchiveMemberAt(cut, Hex(offsets_[0]), &member));
}

}  // namespace
}  // namespace kwal
