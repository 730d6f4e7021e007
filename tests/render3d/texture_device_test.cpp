// Device textures of the records: empty textures by creation flags, device
// textures made from CPU data, release of device textures, and the rebuild of
// registered textures after a device loss.
#include "render3d/texture_device.h"

#include <gtest/gtest.h>

#include "app/display/resource_registry.h"
#include "render3d/texture_fixture.h"
#include "render3d/texture_loaders.h"

namespace kwal {
namespace {

using namespace platform;

// Release returns the count that is left, so the pair reads the current count and leaves it
// unchanged. The resource must still be alive.
uint32_t References(GfxResource* resource) {
  resource->AddRef();
  return resource->Release();
}

struct FlagsCase {
  uint32_t flags;
  D3DFORMAT format;
};

TEST(TextureFormatFromFlags, TheFormatCodeCountsOnlyWhenGivenForKindsZeroAndOne) {
  // Bit 0 says that a format is given, bits 1 and 2 hold the kind, and the code starts at bit 4.
  // So 0x043 is code 4 with kind 1 and gives A4R4G4B4, while 0x045 has the same code with kind 2
  // and falls back to A8R8G8B8.
  const FlagsCase cases[] = {
      {0x000, D3DFMT_A8R8G8B8}, {0x100, D3DFMT_A8R8G8B8}, {0x011, D3DFMT_A8R8G8B8}, {0x021, D3DFMT_A1R5G5B5},
      {0x031, D3DFMT_R5G6B5},   {0x041, D3DFMT_A4R4G4B4}, {0x051, D3DFMT_X8R8G8B8}, {0x061, D3DFMT_A8R8G8B8},
      {0x040, D3DFMT_A8R8G8B8},  // code without the format-given bit
      {0x043, D3DFMT_A4R4G4B4},  // kind 1
      {0x045, D3DFMT_A8R8G8B8},  // kind 2
      {0x141, D3DFMT_A4R4G4B4},  // bit 8 is kept and changes nothing
  };
  for (const FlagsCase& c : cases)
    EXPECT_EQ(TextureFormatFromFlags(c.flags), c.format) << std::hex << c.flags;
}

class TextureDeviceTest : public testing::TextureTest {};

TEST_F(TextureDeviceTest, CreatedTexturesAreUncachedRenderTargetsWithOneReference) {
  KzTexture* record = KzCreateTexture(512, 128, 0x100);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->reference_count, 1);
  // The caller passed 0x100; creation adds the 0x200 bit and keeps the rest.
  EXPECT_EQ(record->creation_flags, 0x300u);
  EXPECT_EQ(record->image.source, kTextureSourceEmpty);
  EXPECT_EQ(KzTextureGetWidth(record), 512);
  EXPECT_EQ(KzTextureGetHeight(record), 128);
  D3DSURFACE_DESC desc{};
  ASSERT_NE(record->image.texture, nullptr);
  record->image.texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Usage, D3DUSAGE_RENDERTARGET);
  // Direct3D 8 allows render targets only in the default pool, and resources of that pool must be
  // gone before a device reset. That is why created textures need the registry used further down.
  EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
  EXPECT_EQ(desc.Format, D3DFMT_A8R8G8B8);
  EXPECT_EQ(TextureNameCache().size(), 0u);
  const size_t live = device()->live_resources();
  EXPECT_TRUE(KzTextureRelease(record));
  EXPECT_EQ(device()->live_resources(), live - 1);
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(TextureDeviceTest, ARefusedCreationGivesNull) {
  // Null has two causes here: the device refuses the creation, or a side is 0. In both cases no
  // record may stay on the ring.
  device()->FailNextCreate(D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(KzCreateTexture(64, 64, 0), nullptr);
  EXPECT_EQ(KzCreateTexture(0, 64, 0), nullptr);
  EXPECT_TRUE(TextureRecords().empty());
}

TEST_F(TextureDeviceTest, BackBufferTexturesTakeTheBackBufferFormat) {
  KzTexture* record = KzCreateBackBufferTexture(64, 32);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->image.format, D3DFMT_X8R8G8B8);
  // Clearing the log leaves the grab as the only source of the CopyRects call counted below.
  device()->ClearCalls();
  EXPECT_TRUE(KzTextureGrabBackBuffer(record));
  EXPECT_EQ(device()->CountCalls("CopyRects("), 1u);
  KzTextureRelease(record);
  EXPECT_FALSE(KzTextureGrabBackBuffer(nullptr));
}

// A record made by hand, as the model code makes records from its own pixels.
KzTexture* HandMadeRecord(int32_t width, int32_t height, D3DFORMAT format, uint32_t state_flags) {
  // The caller owns the single reference and gives it back with KzTextureRelease. The image has no
  // pixels yet, so a test must fill them before it asks for a device texture.
  auto* record = new KzTexture;
  record->creation_flags = kTextureNotCached;
  record->state_flags = state_flags;
  record->reference_count = 1;
  record->image.format = format;
  record->image.width = width;
  record->image.height = height;
  // Being on the ring lets the fixture's destructor find the record when a test stops half-way.
  LinkTextureRecord(record);
  return record;
}

// Gives opaque texels that differ from their neighbours: with seed 1, texel 0 is 0xFF010305 and
// texel 1 is 38 * 0x010305, that is 0xFF2672BE. Carries into the top byte vanish under the OR, so
// alpha stays 0xFF.
std::vector<uint32_t> Ramp(size_t count, uint32_t seed) {
  std::vector<uint32_t> pixels(count);
  for (size_t i = 0; i < count; ++i)
    pixels[i] = 0xFF000000u | static_cast<uint32_t>((i * 37 + seed) * 0x010305);
  return pixels;
}

TEST_F(TextureDeviceTest, PlainTexturesAreMadeFromTheCpuCopy) {
  KzTexture* record = HandMadeRecord(4, 2, D3DFMT_A8R8G8B8, 0);
  EXPECT_FALSE(KzTextureCreateDevice(record));  // nothing to fill it from
  record->image.pixels = Ramp(8, 1);
  ASSERT_TRUE(KzTextureCreateDevice(record));
  EXPECT_EQ(testing::ReadLevelTexels(record->image.texture, 0), record->image.pixels);
  // A second call must succeed without replacing the texture, because pointers to the first one
  // may be in use.
  GfxTexture* first = record->image.texture;
  EXPECT_TRUE(KzTextureCreateDevice(record));
  EXPECT_EQ(record->image.texture, first);

  KzTextureReleaseDevice(record);
  EXPECT_EQ(record->image.texture, nullptr);
  ASSERT_TRUE(KzTextureCreateDevice(record));  // the CPU copy is still there
  EXPECT_EQ(testing::ReadLevelTexels(record->image.texture, 0), record->image.pixels);
  KzTextureRelease(record);
}

TEST_F(TextureDeviceTest, MipLevelsWithoutPixelsAreFilteredFromTheLevelAbove) {
  // The level sizes are filled in by hand; a level with empty pixels asks to be filtered, and one
  // with pixels is uploaded as it is.
  KzTexture* record = HandMadeRecord(4, 4, D3DFMT_A8R8G8B8, kTextureMipChain);
  record->image.level_count = 3;
  record->image.levels[0] = {4, 4, {}};
  record->image.levels[1] = {2, 2, {}};
  record->image.levels[2] = {1, 1, {}};
  EXPECT_FALSE(KzTextureCreateDevice(record));  // the top level has nothing above it
  record->image.levels[0].pixels.assign(16, 0xFF204060);
  // Indices 0, 1, 4 and 5 form the top left 2 x 2 block of the 4 x 4 level. Each block has a
  // single colour, so its average is exact and level 1 can be compared without rounding.
  for (int i : {0, 1, 4, 5}) record->image.levels[0].pixels[i] = 0xFFA0C0E0;
  // Filtering level 1 would give 0xFF406080 here, so finding 0xFF010203 on the device shows that a
  // level's own pixels win over the filter.
  record->image.levels[2].pixels = {0xFF010203};
  ASSERT_TRUE(KzTextureCreateDevice(record));
  ASSERT_NE(record->image.mip_texture, nullptr);
  EXPECT_EQ(record->image.mip_texture->GetLevelCount(), 3u);
  EXPECT_EQ(testing::ReadLevelTexels(record->image.mip_texture, 1),
            (std::vector<uint32_t>{0xFFA0C0E0, 0xFF204060, 0xFF204060, 0xFF204060}));
  EXPECT_EQ(testing::ReadLevelTexels(record->image.mip_texture, 2), (std::vector<uint32_t>{0xFF010203}));
  EXPECT_EQ(KzTextureGetDeviceTexture(record), record->image.mip_texture);
  KzTextureRelease(record);
}

TEST_F(TextureDeviceTest, CubeFacesAreFilledInTheRecordsFormat) {
  KzTexture* record = HandMadeRecord(2, 2, D3DFMT_R5G6B5, kTextureCube);
  // A cube needs width * height texels for each of six faces, 24 in all; 20 must be refused rather
  // than read past the end.
  record->image.pixels = Ramp(4 * 5, 3);
  EXPECT_FALSE(KzTextureCreateDevice(record));  // five faces only
  record->image.pixels = std::vector<uint32_t>(4 * 6, 0xFFFF0000);
  // Index 20 is the first texel of the sixth face, which is negative Z in the Direct3D face order.
  // Marking it blue shows both that the faces are stored one after another and that the last one
  // lands in its place.
  record->image.pixels[4 * 5] = 0xFF0000FF;
  ASSERT_TRUE(KzTextureCreateDevice(record));
  ASSERT_NE(record->image.cube_texture, nullptr);
  D3DLOCKED_RECT locked{};
  ASSERT_EQ(record->image.cube_texture->LockRect(D3DCUBEMAP_FACE_NEGATIVE_Z, 0, &locked, nullptr, 0), D3D_OK);
  // The CPU copy has 32 bits a texel but the locked face has 16, so the texels are read as
  // uint16_t.
  const auto* texels = static_cast<const uint16_t*>(locked.pBits);
  EXPECT_EQ(texels[0], 0x001F);  // blue in R5G6B5
  EXPECT_EQ(texels[1], 0xF800);  // red
  record->image.cube_texture->UnlockRect(D3DCUBEMAP_FACE_NEGATIVE_Z, 0);
  EXPECT_EQ(KzTextureGetDeviceTexture(record), record->image.cube_texture);
  KzTextureRelease(record);
}

TEST_F(TextureDeviceTest, ReleasingDeviceTexturesKeepsRecordsAndSparesStaticOnes) {
  KzTexture* loaded = nullptr;
  {
    // The file's bytes are freed at the end of this block, while the record lives on.
    const std::vector<uint8_t> image = testing::MakeDds(8, 8, D3DFMT_DXT1);
    // The loader receives only a pointer, so the length travels in this global and has to be set
    // before the call.
    KzTextureImageSize = static_cast<int32_t>(image.size());
    loaded = KzLoadTextureImage(image.data(), "a.dds");
  }
  ASSERT_NE(loaded, nullptr);
  KzTexture* created = KzCreateTexture(16, 16, 0);
  KzTexture* fixed = HandMadeRecord(2, 2, D3DFMT_A8R8G8B8, kTextureStatic);
  fixed->image.pixels = Ramp(4, 9);
  ASSERT_TRUE(KzTextureCreateDevice(fixed));

  // The loaded and the created record lose their device textures but stay on the ring with their
  // references, so their owners' pointers remain valid.
  KzReleaseDeviceTextures();
  EXPECT_EQ(loaded->image.texture, nullptr);
  EXPECT_EQ(created->image.texture, nullptr);
  EXPECT_NE(fixed->image.texture, nullptr);
  EXPECT_EQ(TextureRecords().size(), 3u);
  EXPECT_EQ(loaded->reference_count, 1);

  // The static record stays allocated and keeps its device texture after its
  // last release; it only leaves the ring.
  EXPECT_TRUE(KzTextureRelease(fixed));
  EXPECT_NE(fixed->image.texture, nullptr);
  EXPECT_EQ(TextureRecords().size(), 2u);
  // The record holds the pointer to the texture, so the texture is released before the record is
  // deleted. The fixture can't do either, since the record has left the ring.
  fixed->image.texture->Release();
  delete fixed;
  KzTextureRelease(loaded);
  KzTextureRelease(created);
}

// The texture device wired to the application's resource registry, as the
// shell wires it.
class DeviceLossTest : public testing::TextureTest {
 protected:
  // The base constructor has already installed a device without hooks; this replaces it. The
  // create hook passes the address of the record's texture pointer, which lets the registry null
  // it on a loss and fill it again on the rebuild.
  DeviceLossTest() {
    TextureDevice hooks;
    hooks.device = device();
    hooks.create_registered = [this](GfxTexture** holder, uint32_t width, uint32_t height, uint32_t levels,
                                     uint32_t usage, D3DFORMAT format) {
      return RegisterTexture(device(), holder, &registry_, width, height, levels, usage, format, false);
    };
    hooks.release = [this](GfxResource* resource) { return ReleaseThroughRegistry(&registry_, resource); };
    hooks.forget_holder = [this](GfxTexture** holder) { ForgetRegisteredHolder(&registry_, holder); };
    SetTextureDevice(hooks);
  }
  // Whatever is left is released directly, before the registry goes.
  ~DeviceLossTest() override {
    // The hooks capture registry_, a member that is destroyed before the base destructor drops
    // leftover records. Without this swap those releases would call into a dead registry.
    TextureDevice plain;
    plain.device = device();
    SetTextureDevice(plain);
  }

  ResourceRegistry registry_;
};

TEST_F(DeviceLossTest, ARebuildKeepsEveryReferenceCount) {
  // Flags 0x31 are code 3 with the format-given bit, so R5G6B5; the rebuild has to bring back this
  // format and not the default.
  KzTexture* target = KzCreateTexture(128, 64, 0x31);
  ASSERT_NE(target, nullptr);
  target->image.texture->AddRef();  // as a binding would
  const std::vector<uint8_t> image = testing::MakeDds(8, 8, D3DFMT_DXT5);
  KzTextureImageSize = static_cast<int32_t>(image.size());
  KzTexture* loaded = KzLoadTextureImage(image.data(), "shared.dds");
  // The same name finds the cached record, so this adds a second reference instead of a second
  // texture.
  KzLoadTextureImage(image.data(), "shared.dds");
  GfxTexture* managed = loaded->image.texture;
  // Only the created render target is registered; the loaded texture is in the managed pool and
  // needs no rebuild.
  EXPECT_EQ(registry_.size(), 1u);

  device()->SimulateDeviceLoss(0);
  ASSERT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  // The order matters: Reset fails while default-pool resources exist, and the rebuild can create
  // textures only once Reset has succeeded.
  ReleaseRegisteredResources(&registry_);
  EXPECT_EQ(target->image.texture, nullptr);
  D3DPRESENT_PARAMETERS parameters = device()->parameters();
  ASSERT_EQ(device()->Reset(&parameters), D3D_OK);
  ASSERT_EQ(RebuildRegisteredResources(&registry_, device()), D3D_OK);

  ASSERT_NE(target->image.texture, nullptr);
  // One reference belongs to the record and one to the AddRef above. The new texture must carry
  // both, or the later releases would free it too early.
  EXPECT_EQ(References(target->image.texture), 2u);
  D3DSURFACE_DESC desc{};
  target->image.texture->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_R5G6B5);
  EXPECT_EQ(desc.Width, 128u);
  EXPECT_EQ(target->reference_count, 1);
  EXPECT_EQ(loaded->reference_count, 2);
  EXPECT_EQ(loaded->image.texture, managed);  // the managed pool survives a reset

  // Releases go through the registry, which forgets the texture with its last reference.
  target->image.texture->Release();
  KzTextureRelease(target);
  EXPECT_EQ(registry_.size(), 0u);
  // Two releases, one for each load of the name.
  KzTextureRelease(loaded);
  KzTextureRelease(loaded);
}

// The record's owner lets go while the device is lost (as a shut-down does
// after the resources were dropped): the rebuild must not write into the
// freed record.
TEST_F(DeviceLossTest, ARecordFreedWhileTheDeviceIsLostIsNotRebuilt) {
  KzTexture* target = KzCreateTexture(64, 64, 0x11);
  ASSERT_NE(target, nullptr);
  device()->SimulateDeviceLoss(0);
  ASSERT_EQ(device()->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  ReleaseRegisteredResources(&registry_);
  // The texture pointer is already null, so there is no resource to release; the registry must be
  // told to forget the holder's address, which lies inside the record being freed.
  KzTextureRelease(target);
  EXPECT_EQ(registry_.size(), 0u);

  D3DPRESENT_PARAMETERS parameters = device()->parameters();
  ASSERT_EQ(device()->Reset(&parameters), D3D_OK);
  // Counted after the reset, so that a difference can come only from the rebuild, which must
  // succeed with nothing to do.
  const size_t creations = device()->CountCalls("CreateTexture(");
  ASSERT_EQ(RebuildRegisteredResources(&registry_, device()), D3D_OK);
  EXPECT_EQ(device()->CountCalls("CreateTexture("), creations);
}

}  // namespace
}  // namespace kwal
