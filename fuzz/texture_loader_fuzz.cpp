// Arbitrary bytes as a texture image: the DDS and TGA readers, D3DX texture
// creation at the image's own size and at a reduced one, and the game's image
// loader (reduced-size DDS loads through the name cache), all on a recording
// device so that every texel written lands in checked memory. libFuzzer hands
// over a block of exactly the input's size, so AddressSanitizer catches any
// read outside it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gfx/d3dx_dds.h"
#include "platform/gfx/d3dx_texture.h"
#include "platform/gfx/d3dx_tga.h"
#include "fuzz_recording_device.h"
#include "platform/gfx/recording_device.h"
#include "platform/log.h"
#include "render3d/texture.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"

namespace {

using namespace kwal::platform;

RecordingDevice* Device() {
  static RecordingDevice* device = [] {
    SetLogSink([](LogLevel, std::string_view) {});  // every refusal would be logged
    RecordingDevice* created = kwal::fuzz::CreateSmallRecordingDevice();
    kwal::TextureDevice texture_device;
    texture_device.device = created;
    kwal::SetTextureDevice(texture_device);
    return created;
  }();
  return device;
}

void CreateAndRelease(const std::uint8_t* data, std::size_t size, std::uint32_t width, std::uint32_t height,
                      std::uint32_t levels, D3DFORMAT format) {
  GfxTexture* texture = nullptr;
  if (Succeeded(D3DXCreateTextureFromFileInMemoryEx(Device(), data, static_cast<std::uint32_t>(size), width,
                                                    height, levels, 0, format, D3DPOOL_MANAGED, nullptr,
                                                    &texture))) {
    texture->Release();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  RecordingDevice* device = Device();
  device->ClearCalls();
  const std::span<const std::uint8_t> file(data, size);

  DdsImage dds;
  ParseDds(file, &dds, nullptr);
  TgaInfo info;
  std::vector<std::uint32_t> texels;
  DecodeTga(file, &info, &texels, nullptr);

  D3DXIMAGE_INFO image_info;
  if (Succeeded(D3DXGetImageInfoFromFileInMemory(data, static_cast<std::uint32_t>(size), &image_info))) {
    CreateAndRelease(data, size, 0, 0, 0, D3DFMT_UNKNOWN);  // own size, full chain
    CreateAndRelease(data, size, (image_info.Width + 1) / 2, (image_info.Height + 3) / 4, 1, D3DFMT_DXT5);
    CreateAndRelease(data, size, image_info.Width, image_info.Height, 1, D3DFMT_A1R5G5B5);
  }

  kwal::KzTextureDetail = static_cast<std::int32_t>(size % 3);
  kwal::KzTextureImageSize = static_cast<std::int32_t>(size);
  kwal::KzTexture* record = kwal::KzLoadTextureImage(data, "fuzz.dds");
  kwal::KzTextureRelease(record);
  // Each input frees what it made: otherwise libFuzzer suspects a leak and
  // scans the whole heap after every input.
  device->ClearCalls();
  device->ForgetNames();
  return 0;
}
