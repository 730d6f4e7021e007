/*
 * Each kit-named call goes to one program-wide kit, and calls that find no kit give a fixed
 * answer. Player calls go through WithPlayer, which looks the handle up among the kit's players
 * before using it; file and partition calls go to the kit's file system. The device and the
 * settings for polls and the server live outside the kit, so they can be set before setup and
 * carry over to a kit made after ADXT_Finish.
 */
#include "platform/adx_kit_calls.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/game_path.h"

namespace kwal::platform {

// Its address is the token handed to the game; the folder path is stored with it.
struct AdxFolderCache {
  std::filesystem::path folder;
};

namespace {

std::unique_ptr<AdxKit> g_kit;
SoundDevice* g_device = nullptr;
bool g_reads_settle_when_polled = false;
AdxFileSystem::LatePolls g_settling_reads_late_polls;
bool g_server_on_calls_only = false;
// Held by pointer, so tokens already handed out stay valid when the vector grows.
std::vector<std::unique_ptr<AdxFolderCache>> g_folder_caches;

}  // namespace

AdxKit* GetAdxKit() { return g_kit.get(); }

void ADXPC_SetupFileSystem(const char* root) {
  if (!g_kit) {
    g_kit = std::make_unique<AdxKit>(GetDataFolder());
    // A new kit takes over the remembered device and settling choices before it gets its root, so
    // no load can run without them.
    g_kit->SetDevice(g_device);
    g_kit->file_system().SetSettleWhenPolled(g_reads_settle_when_polled);
    g_kit->file_system().SetSettleLatePolls(g_settling_reads_late_polls);
  }
  g_kit->file_system().SetRootFolder(root == nullptr ? "" : root);
}

void SetArchiveReadsSettleWhenPolled(bool settle) {
  g_reads_settle_when_polled = settle;
  if (g_kit) g_kit->file_system().SetSettleWhenPolled(settle);
}

bool ArchiveReadsSettleWhenPolled() { return g_reads_settle_when_polled; }

void SetSettlingArchiveReadsLate(std::function<int()> late_polls) {
  g_settling_reads_late_polls = std::move(late_polls);
  if (g_kit) g_kit->file_system().SetSettleLatePolls(g_settling_reads_late_polls);
}

void ADXPC_SetDsound(SoundDevice* device) {
  g_device = device;
  if (g_kit) g_kit->SetDevice(device);
}

// Works without a kit. Two calls for the same folder give two different tokens, and both last
// until ADXT_Finish.
AdxFolderCache* wxFicCreate(const char* folder, std::int32_t, std::int32_t, std::int32_t) {
  if (folder == nullptr) return nullptr;
  const std::optional<std::filesystem::path> path = ResolveDataPath(folder);
  // With an error code, a folder that cannot be examined gives null instead of an exception.
  std::error_code error;
  if (!path || !std::filesystem::is_directory(*path, error)) return nullptr;
  g_folder_caches.push_back(std::make_unique<AdxFolderCache>(AdxFolderCache{*path}));
  return g_folder_caches.back().get();
}

void SetAdxServerOnCallsOnly(bool on_calls_only) { g_server_on_calls_only = on_calls_only; }

bool AdxServerOnCallsOnly() { return g_server_on_calls_only; }

// Has to come after ADXPC_SetupFileSystem: with no kit yet, nothing is started and the request is
// not remembered.
void ADXT_Init() {
  if (g_kit && !g_server_on_calls_only) g_kit->StartServerThread();
}

void ADXT_Finish() {
  // After this, player and file handles from the old kit must not be used; the device and the
  // settings stay for the next setup.
  g_kit.reset();
  g_folder_caches.clear();
}

void SVM_SetCbErr(void (*callback)(void* object, const char* message), void* object) {
  // Unlike the device, a callback is not kept for a later kit, so it is set after setup and again
  // after each finish.
  if (g_kit) g_kit->SetErrorCallback(callback, object);
}

ADXT ADXT_Create(std::int32_t max_channels, void* work, std::int32_t work_size) {
  return g_kit ? g_kit->CreatePlayer(max_channels, work_size) : nullptr;
}

void ADXT_Destroy(ADXT player) {
  if (g_kit) g_kit->DestroyPlayer(player);
}

void ADXT_SetReloadSct(ADXT player, std::int32_t sectors) {
  if (g_kit) g_kit->WithPlayer(player, [&](AdxStreamPlayer& p) { p.SetReloadSectors(sectors); });
}

void ADXT_SetOutVol(ADXT player, std::int32_t volume) {
  if (g_kit) g_kit->WithPlayer(player, [&](AdxStreamPlayer& p) { p.SetOutputVolume(volume); });
}

std::int32_t ADXT_GetOutVol(ADXT player) {
  // Stays 0 for a handle that is not a player, which is also the value of full volume.
  std::int32_t volume = 0;
  if (g_kit) g_kit->WithPlayer(player, [&](AdxStreamPlayer& p) { volume = p.GetOutputVolume(); });
  return volume;
}

void ADXT_StartAfs(ADXT player, std::int32_t partition, std::int32_t file) {
  if (g_kit) g_kit->WithPlayer(player, [&](AdxStreamPlayer& p) { p.StartAfs(partition, file); });
}

void ADXT_Stop(ADXT player) {
  if (g_kit) g_kit->WithPlayer(player, [](AdxStreamPlayer& p) { p.Stop(); });
}

void ADXT_Pause(ADXT player, std::int32_t on) {
  if (g_kit) g_kit->WithPlayer(player, [&](AdxStreamPlayer& p) { p.Pause(on != 0); });
}

std::int32_t ADXT_GetStat(ADXT player) {
  // The error state stands unless WithPlayer finds the player and overwrites it.
  std::int32_t state = ADXT_STAT_ERROR;
  if (g_kit) g_kit->WithPlayer(player, [&](AdxStreamPlayer& p) { state = p.GetState(); });
  return state;
}

void ADXT_ExecServer() {
  if (g_kit) g_kit->ExecServer();
}

std::int32_t ADXF_LoadPartitionNw(std::int32_t partition, const char* name, void*, void*) {
  if (!g_kit || name == nullptr) return kAdxfErrorParameter;
  return g_kit->file_system().LoadPartition(partition, name);
}

std::int32_t ADXF_GetPtStat(std::int32_t partition) {
  return g_kit ? g_kit->file_system().GetPartitionState(partition) : ADXF_STAT_ERROR;
}

ADXF ADXF_Open(const char* path, void*) {
  if (!g_kit || path == nullptr) return nullptr;
  return g_kit->file_system().Open(path);
}

ADXF ADXF_OpenAfs(std::int32_t partition, std::int32_t file) {
  return g_kit ? g_kit->file_system().OpenAfs(partition, file) : nullptr;
}

std::int32_t ADXF_GetFsizeSct(ADXF file) { return g_kit ? g_kit->file_system().GetFileSectors(file) : 0; }

std::uint64_t AdxFileBytes(ADXF file) { return g_kit ? g_kit->file_system().GetFileBytes(file) : 0; }

std::int32_t ADXF_ReadNw(ADXF file, std::int32_t sectors, void* buffer) {
  return g_kit ? g_kit->file_system().Read(file, sectors, buffer) : kAdxfErrorParameter;
}

std::int32_t ADXF_GetStat(ADXF file) { return g_kit ? g_kit->file_system().GetState(file) : ADXF_STAT_ERROR; }

void ADXF_Close(ADXF file) {
  if (g_kit) g_kit->file_system().Close(file);
}

}  // namespace kwal::platform
