// The zip reader on the texture loader's paths: opening an archive image held
// in memory and finding a member by its local header offset (every model
// texture is addressed that way), and reading a large deflated member whole.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/zip_archive.h"
#include "zip_writer.h"

namespace kwal {
namespace {

constexpr int kMemberCount = 200;

struct ManyMembers {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint32_t> offsets;

  ManyMembers() {
    datagen::ZipWriter writer;
    for (int i = 0; i < kMemberCount; ++i) {
      const std::string name = "tex_" + std::to_string(i) + ".dds";
      const std::string data(64 + i % 7, static_cast<char>('a' + i % 26));
      offsets.push_back(writer.Add(name, data).value());
    }
    bytes = writer.Finish();
  }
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
  const ManyMembers archive;
  for (auto _ : state) {
    ZipArchivePtr opened = OpenZipFromMemory(archive.bytes.data(), archive.bytes.size());
    benchmark::DoNotOptimize(opened.get());
  }
}
BENCHMARK(BM_OpenZipFromMemory);

void BM_OpenAndGoToMemberAtOffset(benchmark::State& state) {
  const ManyMembers archive;
  const std::uint32_t offset = archive.offsets[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    ZipArchivePtr opened = OpenZipFromMemory(archive.bytes.data(), archive.bytes.size());
    benchmark::DoNotOptimize(ZipGoToMemberAtOffset(opened.get(), offset));
  }
}
BENCHMARK(BM_OpenAndGoToMemberAtOffset)->Arg(0)->Arg(kMemberCount / 2)->Arg(kMemberCount - 1);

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
