// Sealing and opening the 2,617,000-byte game record, and the whole save file
// written to and read from disk (temporary file, flush, rename, backup). Next
// to the seal: its two parts alone (the counter mode and SHA-1) and the
// library's own AES-128-CTR over the same bytes, the speed the counter mode
// can reach. Last, the record's start-up: the store built and loaded, with
// and without a save file.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gamestate/seal_keys.h"
#include "gamestate/sealed_file.h"
#include "gamestate/sha1.h"
#include "gamestate/user_data.h"
#include "gamestate/user_data_store.h"

namespace kwal {
namespace {

// Returns the raw bytes of a default record as a copy, which stays valid after the record itself
// is freed on return. The record is made on the heap because more than 2 MB is a lot to put on a
// stack.
std::vector<std::uint8_t> RecordBytes() {
  auto record = std::make_unique<UserData>();
  BuildDefaultUserData(*record);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(record.get());
  return {bytes, bytes + sizeof(UserData)};
}

// Owns a uniquely named folder under the system's temporary directory from construction to
// destruction, so runs neither see each other's save files nor leave any behind.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kwal-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why it is given the string's own
    // writable buffer and the path is taken from that string afterwards.
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code error;
    // The error_code overload reports a failed removal through its argument instead of throwing a
    // filesystem error out of the destructor. The result is ignored.
    std::filesystem::remove_all(path_, error);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The output buffer is allocated once at the sealed size, which the payload length determines, and
// is overwritten each pass. Throughput counts payload bytes, so it compares directly with the
// counter mode and SHA-1 figures.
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

void BM_SealCounterModeOfRecord(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = RecordBytes();
  std::vector<std::uint8_t> encrypted(payload.size());
  for (auto _ : state) {
    // Set up again each pass so that each one encrypts from the same starting block: 1, 2, 3, then
    // thirteen zero bytes. The library benchmark starts from the same block.
    std::uint8_t counter[16] = {1, 2, 3};
    if (SealCtrCrypt(encrypted.data(), payload.data(), payload.size(), counter) != 0) {
      state.SkipWithError("counter mode failed");
    }
    benchmark::DoNotOptimize(encrypted.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_SealCounterModeOfRecord)->Unit(benchmark::kMillisecond);

// Uses the active seal key and the same starting counter as the benchmark above, so the two differ
// only in the implementation. The context is reused across passes and freed after the loop.
void BM_LibraryAes128CtrOfRecord(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = RecordBytes();
  std::vector<std::uint8_t> encrypted(payload.size());
  const SealKeys& keys = ActiveSealKeys();
  const std::uint8_t counter[16] = {1, 2, 3};
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  for (auto _ : state) {
    int written = 0;
    // Initialising again each pass restarts the key stream; without it the update would carry on
    // from the previous pass's counter. Key set-up is therefore timed too. Counter mode needs no
    // padding, so the update alone delivers the full length and no final call follows.
    if (EVP_EncryptInit_ex(context, EVP_aes_128_ctr(), nullptr, keys.cipher.data(), counter) != 1 ||
        EVP_EncryptUpdate(context, encrypted.data(), &written, payload.data(),
                          static_cast<int>(payload.size())) != 1) {
      state.SkipWithError("library counter mode failed");
    }
    benchmark::DoNotOptimize(encrypted.data());
  }
  EVP_CIPHER_CTX_free(context);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_LibraryAes128CtrOfRecord)->Unit(benchmark::kMillisecond);

void BM_Sha1OfRecord(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = RecordBytes();
  Sha1DigestBytes digest;
  for (auto _ : state) {
    if (!Sha1Digest(digest, payload.data(), payload.size())) state.SkipWithError("digest failed");
    benchmark::DoNotOptimize(digest.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * payload.size()));
}
BENCHMARK(BM_Sha1OfRecord)->Unit(benchmark::kMillisecond);

void BM_OpenSealedRecord(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = RecordBytes();
  std::vector<std::uint8_t> image(SealedFileSize(payload.size()));
  // Sealed once before timing; the loop opens this same image again and again into one buffer of
  // the payload's size.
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
  // Declared before the store, so it is destroyed after it and the folder outlives its user.
  BenchFolder folder;
  UserDataStore store;
  // The folder is still empty here, so there is no save file to find and the result is not
  // checked.
  store.Load(folder.path(), {});
  std::uint32_t change = 0;
  for (auto _ : state) {
    store.record().profiles[0].play_time_ms = ++change;  // every save has something to write
    if (!store.Save()) state.SkipWithError("save failed");
  }
  // Counts the sealed file's size, not the bare record's, since that is what goes to disk.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SealedFileSize(sizeof(UserData))));
}
BENCHMARK(BM_SaveUserDataToDisk)->Unit(benchmark::kMillisecond);

void BM_LoadUserDataFromDisk(benchmark::State& state) {
  BenchFolder folder;
  UserDataStore writer;
  writer.Load(folder.path(), {});
  if (!writer.Save()) state.SkipWithError("save failed");
  // A second store does the loading, so the data has to come from the file and not from what the
  // writer holds. It is built once, outside the loop, unlike in the start-up benchmark below.
  UserDataStore reader;
  for (auto _ : state) {
    if (!reader.Load(folder.path(), {})) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * SealedFileSize(sizeof(UserData))));
}
BENCHMARK(BM_LoadUserDataFromDisk)->Unit(benchmark::kMillisecond);

// Arg 0: a new installation (no save file); 1: a save file to load.
void BM_StartUpRecord(benchmark::State& state) {
  BenchFolder folder;
  // The writer lives only in this block and is gone before timing starts. With argument 0 the
  // block is skipped and the folder stays empty.
  if (state.range(0) == 1) {
    UserDataStore writer;
    writer.Load(folder.path(), {});
    if (!writer.Save()) state.SkipWithError("save failed");
  }
  for (auto _ : state) {
    // Built inside the loop so that constructing and destroying the store count as part of the
    // start-up. The load's result is only kept alive, not checked, because the run without a file
    // goes through here too.
    UserDataStore store;
    benchmark::DoNotOptimize(store.Load(folder.path(), {}));
  }
}
BENCHMARK(BM_StartUpRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kwal
