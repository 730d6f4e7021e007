/*
 * Exercises the registry that lets textures be dropped before a device reset and created again
 * afterwards. Textures are registered through the address of the caller's pointer: the release
 * pass sets that pointer to null, and the rebuild pass fills it with a new texture holding the
 * earlier reference count. The fixture's recording device and registry are shared by the steps of
 * a test, and a loss runs in the order release, reset, rebuild.
 */
#include "app/display/resource_registry.h"

#include <gtest/gtest.h>

#include "platform/gfx/recording_device.h"

namespace kwal {
namespace {

using namespace platform;

// Release returns the count that is left, so the pair reads the count without changing it: a
// texture with 3 references goes to 4 and the call returns 3.
uint32_t References(GfxResource* resource) {
  resource->AddRef();
  return resource->Release();
}

class ResourceRegistryTest : public ::testing::Test {
 protected:
  ResourceRegistryTest() {
    D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 640;
    parameters.BackBufferHeight = 480;
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.EnableAutoDepthStencil = 1;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.Windowed = 1;
    device_ = RecordingDevice::Create(parameters, D3DCAPS8{});
  }
  ~ResourceRegistryTest() override { device_->Release(); }

  // The loss as the application sees it: lost, then resettable; the registry
  // releases, the device resets, the registry rebuilds.
  void LoseAndReset() {
    // With 1, the first poll still answers that the device is lost and the second that it can be
    // reset, which is the state Reset needs.
    device_->SimulateDeviceLoss(1);
    ASSERT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
    ASSERT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    ReleaseRegisteredResources(&registry_);
    D3DPRESENT_PARAMETERS parameters = device_->parameters();
    ASSERT_EQ(device_->Reset(&parameters), D3D_OK);
    ASSERT_EQ(RebuildRegisteredResources(&registry_, device_), D3D_OK);
  }

  RecordingDevice* device_;
  // Holds the addresses of the tests' local texture pointers, so those variables must stay in
  // scope through every release and rebuild pass.
  ResourceRegistry registry_;
};

TEST_F(ResourceRegistryTest, RenderTargetsGoToTheDefaultPoolOtherTexturesToTheManagedPool) {
  GfxTexture* target = nullptr;
  GfxTexture* plain = nullptr;
  // No pool is passed in; it follows from the usage, since Direct3D 9 accepts render targets only
  // in the default pool.
  ASSERT_EQ(RegisterTexture(device_, &target, &registry_, 256, 64, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                            false),
            D3D_OK);
  ASSERT_EQ(RegisterTexture(device_, &plain, &registry_, 32, 32, 1, 0, D3DFMT_A4R4G4B4, false), D3D_OK);
  D3DSURFACE_DESC desc{};
  target->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
  EXPECT_EQ(desc.Width, 256u);
  plain->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
  EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
  EXPECT_TRUE(IsRegisteredResource(&registry_, target));
  EXPECT_EQ(registry_.size(), 2u);
  ReleaseThroughRegistry(&registry_, target);
  ReleaseThroughRegistry(&registry_, plain);
}

TEST_F(ResourceRegistryTest, KeepCreatesNothing) {
  GfxTexture* texture = nullptr;
  // With the last argument true the call returns 1 instead of D3D_OK, leaves the pointer null and
  // never reaches the device.
  EXPECT_EQ(RegisterTexture(device_, &texture, &registry_, 16, 16, 1, 0, D3DFMT_A8R8G8B8, true), 1);
  EXPECT_EQ(texture, nullptr);
  EXPECT_EQ(device_->CountCalls("CreateTexture("), 0u);
}

TEST_F(ResourceRegistryTest, LossAndResetGiveHeldTexturesBackWithTheirReferenceCounts) {
  GfxTexture* word_box = nullptr;
  GfxTexture* atlas = nullptr;
  GfxTexture* dropped = nullptr;
  ASSERT_EQ(RegisterTexture(device_, &word_box, &registry_, 1024, 128, 1, D3DUSAGE_RENDERTARGET,
                            D3DFMT_A8R8G8B8, false),
            D3D_OK);
  ASSERT_EQ(RegisterTexture(device_, &atlas, &registry_, 512, 512, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A4R4G4B4,
                            false),
            D3D_OK);
  ASSERT_EQ(RegisterTexture(device_, &dropped, &registry_, 64, 64, 1, 0, D3DFMT_A8R8G8B8, false), D3D_OK);
  // Two extra references bring the count to 3, so the rebuild has more than the initial single
  // reference to restore.
  word_box->AddRef();
  word_box->AddRef();
  // Giving up the last reference also removes the entry, taking the registry from 3 to 2. The
  // pointer is then cleared by hand, so the later null check shows that the rebuild did not write
  // to it.
  EXPECT_EQ(ReleaseThroughRegistry(&registry_, dropped), 0u);
  dropped = nullptr;
  EXPECT_EQ(registry_.size(), 2u);

  // Direct3D refuses to reset while the default-pool textures live.
  device_->SimulateDeviceLoss(0);
  D3DPRESENT_PARAMETERS parameters = device_->parameters();
  EXPECT_EQ(device_->Reset(&parameters), D3DERR_INVALIDCALL);

  LoseAndReset();
  ASSERT_NE(word_box, nullptr);
  ASSERT_NE(atlas, nullptr);
  EXPECT_EQ(dropped, nullptr);
  EXPECT_EQ(References(word_box), 3u);
  EXPECT_EQ(References(atlas), 1u);
  D3DSURFACE_DESC desc{};
  atlas->GetLevelDesc(0, &desc);
  EXPECT_EQ(desc.Format, D3DFMT_A4R4G4B4);
  EXPECT_EQ(desc.Pool, D3DPOOL_DEFAULT);
  EXPECT_EQ(registry_.size(), 2u);
  EXPECT_TRUE(IsRegisteredResource(&registry_, word_box));
  // The arguments are width, height, levels, usage 1 (render target), format 21 (A8R8G8B8) and
  // pool 0 (default). The two calls are the registration and the rebuild.
  EXPECT_EQ(device_->CountCalls("CreateTexture(1024, 128, 1, 1, 21, 0)"), 2u);

  // One release for each of the 3 restored references; the entry goes with the last one.
  for (int i = 0; i < 3; ++i) ReleaseThroughRegistry(&registry_, word_box);
  ReleaseThroughRegistry(&registry_, atlas);
  EXPECT_EQ(registry_.size(), 0u);
  EXPECT_EQ(device_->live_resources(), 2u);  // the back buffer and the depth buffer
}

TEST_F(ResourceRegistryTest, FailedRebuildKeepsTheRestForTheNextPass) {
  GfxTexture* first = nullptr;
  GfxTexture* second = nullptr;
  ASSERT_EQ(RegisterTexture(device_, &first, &registry_, 32, 32, 1, 0, D3DFMT_A8R8G8B8, false), D3D_OK);
  ASSERT_EQ(RegisterTexture(device_, &second, &registry_, 64, 64, 1, 0, D3DFMT_A8R8G8B8, false), D3D_OK);
  second->AddRef();
  ReleaseRegisteredResources(&registry_);
  // Both textures are in the managed pool, so the release pass is not limited to default-pool
  // textures.
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  // The error makes the first rebuild pass return early with that code. The second pass still ends
  // with both textures, at counts 1 and 2, so neither the entries nor their saved counts are lost
  // by a failed pass.
  device_->FailNextCreate(D3DERR_OUTOFVIDEOMEMORY);
  EXPECT_EQ(RebuildRegisteredResources(&registry_, device_), D3DERR_OUTOFVIDEOMEMORY);
  ASSERT_EQ(RebuildRegisteredResources(&registry_, device_), D3D_OK);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(References(first), 1u);
  EXPECT_EQ(References(second), 2u);
  ReleaseThroughRegistry(&registry_, first);
  ReleaseThroughRegistry(&registry_, second);
  ReleaseThroughRegistry(&registry_, second);
}

TEST_F(ResourceRegistryTest, UnregisteredResourcesAreReleasedDirectly) {
  GfxTexture* texture = nullptr;
  // Created on the device directly, so the registry has no entry for it and the release falls
  // through to the texture itself, returning what is left: 2 references become 1, then 0.
  ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  texture->AddRef();
  EXPECT_FALSE(IsRegisteredResource(&registry_, texture));
  EXPECT_EQ(ReleaseThroughRegistry(&registry_, texture), 1u);
  EXPECT_EQ(ReleaseThroughRegistry(&registry_, texture), 0u);
}

}  // namespace
}  // namespace kwal
