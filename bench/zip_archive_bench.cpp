// The zip reader on the texture loader's paths: opening an archive (an image
// held in memory, or a file as the sheets and model textures are read) and
// finding a member by its local header offset (every model texture is
// addressed that way) at the front, middle and end of archives of 200 and
// 450 members (a sheet archive's size); and reading a large deflated member
// whole.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/zip_archive.h"
#include "platform/game_path.h"
#include "zip_writer.h"

namespace kwal {
namespace {

struct ManyMembers {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> offsets;

  explicit ManyMembers(int count) {
    datagen::ZipWriter writer;
    for (int i = 0; i < count; ++i) {
      const std::string name = "tex_" + std::to_string(i) + ".dds";
      const std::string data(64 + i % 7, static_cast<char>('a' + i % 26));
      offsets.push_back(writer.Add(name, data).value());
    }
    bytes = writer.Finish();
  }
};

// A data folder holding the archive as "fs2\many.zip".
class ArchiveFolder {
 public:
  explicit ArchiveFolder(const std::vector<std::uint8_t>& bytes) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwal-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    std::filesystem::create_directories(root_ / "fs2");
    std::FILE* out = std::fopen((root_ / "fs2" / "many.zip").c_str(), "wb");
    if (out == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size()) std::abort();
    std::fclose(out);
  }
  ~ArchiveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// Texture-like content: rows of a smooth gradient with some noise, which
// deflate shrinks to roughly a third.
std::string TextureLikeBytes(std::size_t size) {
  std::string bytes(size, '\0');
  std::uint32_t noise = 12345;
  for (std::size_t i = 0; i < size; ++i) {
    noise = noise * 1103515245u + 12345u;
    bytes[i] = static_cast<char>((i % 256) / 4 + ((noise >> 16) & 15));
  }
  return bytes;
}

void BM_OpenZipFromMemory(benchmark::State& state) {
  const ManyMembers archive(200);
  for (auto _ : state) {
    ZipArchivePtr opened = OpenZipFromMemory(archive.bytes.data(), archive.bytes.size());
    benchmark::DoNotOptimize(opened.get());
  }
}
BENCHMARK(BM_OpenZipFromMemory);

// Args: the archive's member count, the position of the member sought.
void BM_OpenAndGoToMemberAtOffset(benchmark::State& state) {
  const ManyMembers archive(static_cast<int>(state.range(0)));
  const std::uint32_t offset = archive.offsets[static_cast<std::size_t>(state.range(1))];
  for (auto _ : state) {
    ZipArchivePtr opened = OpenZipFromMemory(archive.bytes.data(), archive.bytes.size());
    if (ZipGoToMemberAtOffset(opened.get(), offset) != kZipOk) state.SkipWithError("member not found");
  }
}
BENCHMARK(BM_OpenAndGoToMemberAtOffset)
    ->Args({200, 0})
    ->Args({200, 100})
    ->Args({200, 199})
    ->Args({450, 0})
    ->Args({450, 449});

// The same from the archive file, as a texture address is read.
void BM_OpenFileAndGoToMemberAtOffset(benchmark::State& state) {
  const ManyMembers archive(450);
  const ArchiveFolder folder(archive.bytes);
  platform::SetDataFolder(folder.root());
  const std::uint32_t offset = archive.offsets[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    ZipArchivePtr opened = rwops_open_file(".\\fs2\\many.zip");
    if (ZipGoToMemberAtOffset(opened.get(), offset) != kZipOk) state.SkipWithError("member not found");
  }
}
BENCHMARK(BM_OpenFileAndGoToMemberAtOffset)->Arg(0)->Arg(449);

void BM_ReadWholeDeflatedMember(benchmark::State& state) {
  const std::string data = TextureLikeBytes(256 * 1024);
  datagen::ZipWriter writer;
  writer.Add("ktk_large.dds", data).value();
  const std::vector<std::uint8_t> bytes = writer.Finish();
  ZipArchivePtr archive = OpenZipFromMemory(bytes.data(), bytes.size());
  std::vector<std::uint8_t> member;
  for (auto _ : state) {
    ZipGoToFirstMember(archive.get());
    if (ZipReadWholeCurrentMember(archive.get(), member) != kZipOk) state.SkipWithError("member unreadable");
    benchmark::DoNotOptimize(member.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(data.size()));
  state.counters["archive_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_ReadWholeDeflatedMember);

}  // namespace
}  // namespace kwal
