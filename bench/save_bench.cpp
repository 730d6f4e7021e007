// Sealing and opening the 2,617,000-byte game record, and the whole save file
// written to and read from disk (temporary file, flush, rename, backup).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gamestate/sealed_file.h"
#include "gamestate/user_data.h"
#include "gamestate/user_data_store.h"

namespace kwal {
namespace {

std::vector<std::uint8_t> RecordBytes() {
  auto record = std::make_unique<UserData>();
  BuildDefaultUserData(*record);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.get());
  return {bytes, bytes + sizeof(UserData)};
}

class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwal-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void BM_SealRecord(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = RecordBytes();
  std::vector<std::uint8_t> image(SealedFileSize(payload.size()));
  for (auto _ : state) {
    if (!SealRecord(image, payload)) state.SkipWithError("seal failed");
    benchmark::DoNotOptimize(image.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_SealRecord)->Unit(benchmark::kMillisecond);

void BM_OpenSealedRecord(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = RecordBytes();
  std::vector<std::uint8_t> image(SealedFileSize(payload.size()));
  if (!SealRecord(image, payload)) state.SkipWithError("seal failed");
  std::vector<std::uint8_t> opened(payload.size());
  for (auto _ : state) {
    if (!OpenSealedRecord(opened, image)) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(opened.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_OpenSealedRecord)->Unit(benchmark::kMillisecond);

void BM_SaveUserDataToDisk(benchmark::State& state) {
  BenchFolder folder;
  UserDataStore store;
  store.Load(folder.path(), {});
  std::uint32_t change = 0;
  for (auto _ : state) {
    store.record().profiles[0].play_time_ms = ++change;  // every save has something to write
    if (!store.Save()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SealedFileSize(sizeof(UserData))));
}
BENCHMARK(BM_SaveUserDataToDisk)->Unit(benchmark::kMillisecond);

void BM_LoadUserDataFromDisk(benchmark::State& state) {
  BenchFolder folder;
  UserDataStore writer;
  writer.Load(folder.path(), {});
  if (!writer.Save()) state.SkipWithError("save failed");
  UserDataStore reader;
  for (auto _ : state) {
    if (!reader.Load(folder.path(), {})) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SealedFileSize(sizeof(UserData))));
}
BENCHMARK(BM_LoadUserDataFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kwal
