// Loading 256 x 256 textures from zip members, as the screen sheets (whole
// member by name from an archive file), the model textures (member at an
// offset of an archive file) and the sprite banks (member at an offset of an
// archive image in memory) do, on the recording device (the loader's own
// work) and on the OpenGL device (upload included). A load from the archive
// file should cost about what the same load from memory does.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dds_writer.h"
#include "platform/game_path.h"
#include "platform/gfx/gl_system.h"
#include "platform/gfx/recording_device.h"
#include "render3d/texture_archive.h"
#include "render3d/texture_device.h"
#include "render3d/texture_loaders.h"
#include "texture_pictures.h"
#include "zip_writer.h"

namespace kwal {
namespace {

namespace fs = std::filesystem;
using platform::D3DFORMAT;

struct Archive {
  std::vector<uint8_t> bytes;
  std::string dxt5_offset;
  std::string argb_offset;
};

// Two members, deflated as the demo data stores them: a DXT5 and an
// A8R8G8B8 picture of the same gradient.
const Archive& TestArchive() {
  static const Archive archive = [] {
    const datagen::Picture picture = datagen::GradientPicture(256, 256, 0x60, 96);
    datagen::ZipWriter writer;
    Archive made;
    const uint32_t dxt5 =
        writer.Add("dxt5.dds", datagen::WriteDds(picture, platform::D3DFMT_DXT5).value()).value();
    const uint32_t argb =
        writer.Add("argb.dds", datagen::WriteDds(picture, platform::D3DFMT_A8R8G8B8).value()).value();
    made.bytes = writer.Finish();
    char text[16];
    std::snprintf(text, sizeof text, ":%x", dxt5);
    made.dxt5_offset = text;
    std::snprintf(text, sizeof text, ":%x", argb);
    made.argb_offset = text;
    return made;
  }();
  return archive;
}

// A data folder of this process holding the archive as "fs2\bench.zip" (a
// shared one could be rewritten under a load by another run).
class ArchiveFolder {
 public:
  ArchiveFolder() {
    std::string pattern = (fs::temp_directory_path() / "kwal-texture-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directories(root_ / "fs2");
    std::FILE* out = std::fopen((root_ / "fs2" / "bench.zip").c_str(), "wb");
    if (out == nullptr) std::abort();
    std::fwrite(TestArchive().bytes.data(), 1, TestArchive().bytes.size(), out);
    std::fclose(out);
  }
  ~ArchiveFolder() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  const fs::path& root() const { return root_; }

 private:
  fs::path root_;
};

const fs::path& DataFolder() {
  static const ArchiveFolder folder;
  return folder.root();
}

struct Devices {
  platform::RecordingDevice* recording = nullptr;
  platform::HeadlessDevice headless;
  bool has_headless = false;

  Devices() {
    platform::D3DPRESENT_PARAMETERS parameters{};
    parameters.BackBufferWidth = 64;
    parameters.BackBufferHeight = 64;
    parameters.BackBufferFormat = platform::D3DFMT_X8R8G8B8;
    recording = platform::RecordingDevice::Create(parameters, platform::D3DCAPS8{});
    std::string error;
    has_headless = platform::Succeeded(platform::CreateHeadlessDevice(64, 64, &headless, &error));
  }
};

Devices& TheDevices() {
  static Devices devices;
  return devices;
}

bool UseDevice(benchmark::State& state, bool open_gl) {
  Devices& devices = TheDevices();
  if (open_gl && !devices.has_headless) {
    state.SkipWithError("no headless OpenGL device");
    return false;
  }
  TextureDevice device;
  device.device = open_gl ? devices.headless.device : devices.recording;
  SetTextureDevice(device);
  platform::SetDataFolder(DataFolder());
  return true;
}

// Args: 0 DXT5, 1 A8R8G8B8; 0 recording device, 1 OpenGL.
void BM_LoadTextureFile(benchmark::State& state) {
  if (!UseDevice(state, state.range(1) == 1)) return;
  const char* member = state.range(0) == 0 ? "dxt5.dds" : "argb.dds";
  for (auto _ : state) {
    KzTexture* record = LoadTextureFile(".\\fs2\\bench.zip", member);
    if (record == nullptr) {
      state.SkipWithError("load failed");
      break;
    }
    KzTextureRelease(record);  // the last reference: the next load starts afresh
    TheDevices().recording->ClearCalls();
  }
}
BENCHMARK(BM_LoadTextureFile)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_LoadTextureImageFromArchiveImage(benchmark::State& state) {
  if (!UseDevice(state, state.range(1) == 1)) return;
  const Archive& archive = TestArchive();
  const std::string& offset = state.range(0) == 0 ? archive.dxt5_offset : archive.argb_offset;
  std::vector<uint8_t> member;
  for (auto _ : state) {
    if (!KzReadArchiveMemberAt(archive.bytes, offset, &member)) {
      state.SkipWithError("no member");
      break;
    }
    KzTextureImageSize = static_cast<int32_t>(member.size());
    KzTexture* record = KzLoadTextureImage(member.data(), ".\\FS\\spr_j_bench.zip/:4,1.dds");
    KzFreeFileImage(&member);
    if (record == nullptr) {
      state.SkipWithError("load failed");
      break;
    }
    KzTextureRelease(record);
    TheDevices().recording->ClearCalls();
  }
}
BENCHMARK(BM_LoadTextureImageFromArchiveImage)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_LoadArchiveTextureFromArchiveFile(benchmark::State& state) {
  if (!UseDevice(state, state.range(1) == 1)) return;
  const Archive& archive = TestArchive();
  const std::string address =
      ".\\fs2\\bench.zip/" + (state.range(0) == 0 ? archive.dxt5_offset : archive.argb_offset) + ",1.dds";
  for (auto _ : state) {
    KzTexture* record = KzLoadArchiveTexture(address);
    if (record == nullptr) {
      state.SkipWithError("load failed");
      break;
    }
    KzTextureRelease(record);
    TheDevices().recording->ClearCalls();
  }
}
BENCHMARK(BM_LoadArchiveTextureFromArchiveFile)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kwal
