#pragma once
// Device textures of the texture records: the device they live on, the
// creation of empty (render-target) textures through the application's
// resource registry so that they come back after a device reset, and the
// creation and release of a record's device textures.
//
// The registry belongs to the application shell, above this library; the
// shell hands its two operations in with the device (SetTextureDevice).

#include <cstdint>
#include <functional>

#include "platform/gfx/gfx_device.h"
#include "render3d/texture.h"

namespace kwal {

struct TextureDevice {
  platform::GfxDevice* device = nullptr;
  // Creates an empty texture into `*holder` and registers it, so that a
  // device reset rebuilds it into the same variable (RegisterTexture). Left
  // empty, the texture is created directly and does not survive a reset.
  std::function<platform::HRESULT(platform::GfxTexture** holder, uint32_t width, uint32_t height,
                                  uint32_t levels, uint32_t usage, platform::D3DFORMAT format)>
      create_registered;
  // Drops one reference of a device texture, under the registry's lock when
  // the registry knows it (ReleaseThroughRegistry). Left empty, the texture
  // is released directly.
  std::function<uint32_t(platform::GfxResource* resource)> release;
  // The record that holds `holder` lets go of its device texture for good;
  // the registry must forget the variable before the record is freed
  // (ForgetRegisteredHolder). Left empty, nothing is registered to forget.
  std::function<void(platform::GfxTexture** holder)> forget_holder;
};

// Set when the device is created (and cleared, with an empty record, when it goes).
void SetTextureDevice(TextureDevice device);
const TextureDevice& GetTextureDevice();

// The device format of a record's creation flags (format code in bits 4-7,
// used when bit 0 is set and the kind in bits 1-3 is 0 or 1).
platform::D3DFORMAT TextureFormatFromFlags(uint32_t creation_flags);

// `KzCreateTexture`: an empty one-level render-target texture, registered so
// that it survives device loss; the record is not cached (creation bit 9),
// has source kind -1 and one reference. Null when the device refuses it.
KzTexture* KzCreateTexture(int32_t width, int32_t height, uint32_t creation_flags);

// `KzCreateBackBufferTexture`: KzCreateTexture in the format of the back
// buffer (A8R8G8B8 for back-buffer formats without a code of their own); null
// when the back buffer cannot be obtained.
KzTexture* KzCreateBackBufferTexture(int32_t width, int32_t height);

// `KzTextureCreateDevice`: creates the record's device texture from its CPU
// data when it has none (cube, mip-chain or plain). False when the device
// refuses or there is nothing to fill the top level from.
bool KzTextureCreateDevice(KzTexture* record);

// `KzTextureReleaseDevice`: releases the device textures of a non-static
// record, keeping the record and its CPU data. A registered texture is
// forgotten by the registry as well, so a later device reset does not bring
// it back into a record that may be gone by then.
void KzTextureReleaseDevice(KzTexture* record);

// `KzReleaseDeviceTextures`: KzTextureReleaseDevice for every record (game shut-down).
void KzReleaseDeviceTextures();

// `KzTextureGrabBackBuffer`: copies the back buffer into the texture's top
// surface (face 4 of a cube). False when either surface is missing or the
// copy is refused (sizes or formats differ).
bool KzTextureGrabBackBuffer(KzTexture* record);

}  // namespace kwal
