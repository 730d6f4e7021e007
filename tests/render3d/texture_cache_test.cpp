// Loading through the name cache: shared records, reference counts, release
// and reload, and the names that cannot load.
#include <gtest/gtest.h>

#include <string>

#include "render3d/texture_device.h"
#include "render3d/texture_fixture.h"
#include "render3d/texture_loaders.h"
#include "texture_pictures.h"
#include "tga_writer.h"

namespace kwal {
namespace {

using platform::D3DFMT_A4R4G4B4;
using platform::D3DFMT_A8R8G8B8;
using platform::D3DFMT_DXT1;
using platform::D3DFMT_R5G6B5;
using testing::ArchiveMember;
using testing::MakeArchive;
using testing::MakeDds;

// Loads go through a name cache that maps a name to one shared texture record, and the tests watch
// the cache, the record list, the reference counts and the device's live resources together. A
// first load creates the record and its device texture, and further loads of that name only raise
// the count. The release that uses up the count removes the cache node and the record, so a later
// load starts afresh. Each load therefore needs its own release.
constexpr const char* kSheet = ".\\fs2\\sheet.zip";

class TextureCacheTest : public testing::TextureTest {
 protected:
  TextureCacheTest() {
    // One picture is written at three depths to get three TGA formats. The .bmp and .png members
    // hold valid DDS data, so only their extension can be the reason they do not load.
    const datagen::Picture disk = datagen::DiskPicture(8, 4, 0xFF40A0F0);
    WriteDataFile("fs2/sheet.zip",
                  MakeArchive({{"a.dds", MakeDds(16, 8, D3DFMT_DXT1)},
                               {"b.tga", datagen::WriteTga(disk, {.bits_per_pixel = 32}).value()},
                               {"c.tga", datagen::WriteTga(disk, {.bits_per_pixel = 24}).value()},
                               {"d.tga", datagen::WriteTga(disk, {.bits_per_pixel = 8}).value()},
                               {"e.bmp", MakeDds(4, 4, D3DFMT_DXT1)},
                               {"f.png", MakeDds(4, 4, D3DFMT_DXT1)}}));
  }
};

TEST_F(TextureCacheTest, TheSameMemberTwiceSharesOneRecordUntilBothAreReleased) {
  KzTexture* first = LoadTextureFile(kSheet, "a.dds");
  ASSERT_NE(first, nullptr);
  // The second load returns the same pointer and creates no device texture, which the count of one
  // call below confirms.
  EXPECT_EQ(LoadTextureFile(kSheet, "a.dds"), first);
  EXPECT_EQ(first->reference_count, 2);
  EXPECT_EQ(device()->CountCalls("CreateTexture("), 1u);
  EXPECT_EQ(first->name, "a.dds");
  EXPECT_NE(first->state_flags & kTextureOwnsName, 0u);
  EXPECT_EQ(first->image.source, kTextureSourceDds);
  EXPECT_EQ(KzTextureGetWidth(first), 16);
  EXPECT_EQ(KzTextureGetHeight(first), 8);

  EXPECT_TRUE(KzTextureRelease(first));
  EXPECT_EQ(first->reference_count, 1);
  EXPECT_EQ(TextureNameCache().size(), 1u);
  // Taken while the texture still exists, so that the last release must lower it by exactly one.
  const size_t live_with_texture = device()->live_resources();
  // From here on the pointer dangles, so the checks look only at the cache, the list and the
  // device.
  EXPECT_TRUE(KzTextureRelease(first));  // frees the record
  EXPECT_EQ(TextureNameCache().size(), 0u);
  EXPECT_TRUE(TextureRecords().empty());
  EXPECT_EQ(device()->live_resources(), live_with_texture - 1);

  KzTexture* again = LoadTextureFile(kSheet, "a.dds");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->reference_count, 1);
  // A second creation shows that nothing of the freed texture was kept for reuse.
  EXPECT_EQ(device()->CountCalls("CreateTexture("), 2u);
  KzTextureRelease(again);
}

TEST_F(TextureCacheTest, ReleasingARecordWhoseCountIsZeroFreesItAtOnce) {
  EXPECT_FALSE(KzTextureRelease(nullptr));
  KzTexture* record = LoadTextureFile(kSheet, "a.dds");
  ASSERT_NE(record, nullptr);
  LoadTextureFile(kSheet, "a.dds");
  // Two loads left the count at 2. Forcing it to 0 shows that a release at zero frees the record
  // instead of counting below zero and keeping it.
  record->reference_count = 0;
  EXPECT_TRUE(KzTextureRelease(record));
  EXPECT_TRUE(TextureRecords().empty());
  EXPECT_EQ(TextureNameCache().size(), 0u);
}

TEST_F(TextureCacheTest, ARecordKnownByANumberLeavesItsNumberKeysNode) {
  EXPECT_EQ(TextureNumberKey(0x12345678), std::string("\x79\x2D\x52\x12\x02"));
  // Allocated with new because the release frees a record that is not marked static. It has a
  // number and no name, so its cache node must be found through the number key.
  auto* record = new KzTexture;
  record->name_number = 0x12345678;
  record->reference_count = 1;
  LinkTextureRecord(record);
  // Looking up an unknown key adds a node for it, and the node stores the record's address as an
  // integer.
  KzNameCacheFind(TextureNumberKey(0x12345678), &TextureNameCache())->value =
      reinterpret_cast<uint64_t>(record);
  // An unrelated node that must survive the release. Its value 1 is no real record, so the cache
  // is cleared by hand at the end.
  KzNameCacheFind("other", &TextureNameCache())->value = 1;
  EXPECT_TRUE(KzTextureRelease(record));
  EXPECT_EQ(TextureNameCache().size(), 1u);
  KzNameCacheClear(&TextureNameCache());
}

TEST_F(TextureCacheTest, AStaticRecordOutlivesItsReleasesWithoutTouchingANewerRecord) {
  KzTexture fixed;  // static records are not allocated by the loaders
  // The static flag keeps the release from freeing this record, which lives on the stack.
  fixed.state_flags = kTextureOwnsName | kTextureStatic;
  fixed.name = "a.dds";
  fixed.reference_count = 1;
  LinkTextureRecord(&fixed);
  KzNameCacheFind("a.dds", &TextureNameCache())->value = reinterpret_cast<uint64_t>(&fixed);
  EXPECT_TRUE(KzTextureRelease(&fixed));
  EXPECT_EQ(TextureNameCache().size(), 0u);

  // The name is free again, so this load makes a new record under the key the static one used.
  KzTexture* newer = LoadTextureFile(kSheet, "a.dds");
  ASSERT_NE(newer, nullptr);
  // The static record still carries the name "a.dds". Removing the node by name alone would drop
  // the newer record from the cache, and the next load would then create a second one.
  EXPECT_TRUE(KzTextureRelease(&fixed));  // count 0: released again at once
  EXPECT_EQ(LoadTextureFile(kSheet, "a.dds"), newer);
  // Two loads returned this record, so it takes two releases.
  KzTextureRelease(newer);
  KzTextureRelease(newer);
}

TEST_F(TextureCacheTest, NamesThatCannotLoadLeaveNothingBehind) {
  // The baseline for the final check: a failed load must not leave a device resource behind, nor a
  // cache node or a record.
  const size_t live = device()->live_resources();
  const std::pair<const char*, const char*> cases[] = {
      {kSheet, "e.bmp"},              // never loaded
      {kSheet, "f.png"},              // unknown extension
      {kSheet, "missing.dds"},        // no such member
      {kSheet, "A.DDS"},              // member names are case-sensitive
      {".\\fs2\\none.zip", "a.dds"},  // no such archive
  };
  for (const auto& [archive, member] : cases) {
    EXPECT_EQ(LoadTextureFile(archive, member), nullptr) << member;
  }
  EXPECT_EQ(TextureNameCache().size(), 0u);
  EXPECT_TRUE(TextureRecords().empty());
  EXPECT_EQ(device()->live_resources(), live);
}

TEST_F(TextureCacheTest, ArchiveNamesOutsideTheDataFolderAreRefused) {
  // A real archive sits just outside the data folder, so only the refusal
  // keeps it from loading.
  const std::vector<uint8_t> outside = MakeArchive({{"a.dds", MakeDds(8, 8, D3DFMT_DXT1)}});
  ASSERT_TRUE(folder().Write("outside.zip", std::string(outside.begin(), outside.end())));
  // Four ways out of the folder: directly upwards, upwards after entering a subfolder, an absolute
  // path of the host, and a path with a drive letter.
  const std::vector<std::string> archives = {"..\\outside.zip", ".\\fs2\\..\\..\\outside.zip",
                                             (folder().path() / "outside.zip").string(), "C:\\outside.zip"};
  for (const std::string& archive : archives) {
    EXPECT_EQ(LoadTextureFile(archive, "a.dds"), nullptr) << archive;
  }
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(TextureCacheTest, TgaMembersLoadInTheirOwnFormat) {
  KzTexture* record = LoadTextureFile(kSheet, "b.tga");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->image.source, kTextureSourceTga);
  // A file with 32 bits per pixel keeps its alpha channel in an eight-bit format.
  EXPECT_EQ(record->image.format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(record->state_flags & kTextureMipChain, 0u);
  EXPECT_EQ(KzTextureGetWidth(record), 8);
  EXPECT_EQ(KzTextureGetHeight(record), 4);
  KzTextureRelease(record);
}

struct FallbackCase {
  const char* member;
  platform::D3DFORMAT expected;  // null record when D3DFMT_UNKNOWN
};

TEST_F(TextureCacheTest, ATgaTheDeviceRefusesFallsBackThroughItsFormatList) {
  const FallbackCase cases[] = {
      {"b.tga", D3DFMT_A4R4G4B4},           // A8R8G8B8 files try A4R4G4B4 first
      {"c.tga", D3DFMT_R5G6B5},             // R8G8B8 files try R5G6B5 first
      {"d.tga", platform::D3DFMT_UNKNOWN},  // L8 files are not retried
  };
  for (const FallbackCase& c : cases) {
    // Only the next creation fails. The attempt in the file's own format uses that up, so the
    // first format of the fallback list succeeds and is the one recorded.
    device()->FailNextCreate(platform::D3DERR_OUTOFVIDEOMEMORY);
    KzTexture* record = LoadTextureFile(kSheet, c.member);
    if (c.expected == platform::D3DFMT_UNKNOWN) {
      EXPECT_EQ(record, nullptr) << c.member;
      // There is no record to release, and the single failure has been spent, so nothing carries
      // over to another load.
      continue;
    }
    ASSERT_NE(record, nullptr) << c.member;
    EXPECT_EQ(record->image.format, c.expected) << c.member;
    KzTextureRelease(record);
  }
}

TEST_F(TextureCacheTest, ImagesInMemoryAreCachedUnderTheirName) {
  const std::vector<uint8_t> image = MakeDds(8, 8, D3DFMT_A8R8G8B8);
  // The loader takes a pointer and a name but no length, so the size must be put in this global
  // before the call.
  KzTextureImageSize = static_cast<int32_t>(image.size());
  KzTexture* first = KzLoadTextureImage(image.data(), ".\\FS\\spr_j_common.zip/:4,4c3.dds");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(KzLoadTextureImage(image.data(), ".\\FS\\spr_j_common.zip/:4,4c3.dds"), first);
  // The bytes are the same but the name differs, so this gets a record of its own: the cache
  // compares names, not contents.
  KzTexture* other = KzLoadTextureImage(image.data(), ".\\FS\\spr_j_common.zip/:4c8,4c3.dds");
  EXPECT_NE(other, first);
  EXPECT_EQ(first->reference_count, 2);
  EXPECT_EQ(other->reference_count, 1);
  EXPECT_EQ(first->image.source, kTextureSourceDds);
  // Creating the device texture again is a no-op for a loaded record.
  EXPECT_TRUE(KzTextureCreateDevice(first));
  // One creation for each of the two names. Neither the repeated load nor the explicit call above
  // added another.
  EXPECT_EQ(device()->CountCalls("CreateTexture("), 2u);
  KzTextureRelease(first);
  KzTextureRelease(first);
  KzTextureRelease(other);
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(TextureCacheTest, AnImageWithoutItsSizeIsRefused) {
  const std::vector<uint8_t> image = MakeDds(8, 8, D3DFMT_A8R8G8B8);
  // The pointer is good and the size is not; below it is the other way round, so each condition is
  // tested alone.
  KzTextureImageSize = 0;
  EXPECT_EQ(KzLoadTextureImage(image.data(), "x.dds"), nullptr);
  KzTextureImageSize = static_cast<int32_t>(image.size());
  EXPECT_EQ(KzLoadTextureImage(nullptr, "x.dds"), nullptr);
  // A refused image must not leave a node under its name, since a later load would find it.
  EXPECT_EQ(TextureNameCache().size(), 0u);
}

}  // namespace
}  // namespace kwal
