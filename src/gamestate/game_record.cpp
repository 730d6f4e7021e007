/*
 * Owns the program's single UserDataStore, remembers a failed save, and hands out references to
 * parts of the record. Loading forgets an earlier failure, saving records or clears one, and the
 * lost-save functions report what was recorded.
 */
#include "gamestate/game_record.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "gamestate/lost_save.h"

namespace kwal {
namespace {

struct LostSave {
  bool failed = false;
  std::string reason;
};

LostSave& TheLostSave() {
  static LostSave lost;
  return lost;
}

}  // namespace

UserDataStore& GetUserDataStore() {
  static UserDataStore store;
  return store;
}

UserData& GetUserData() { return GetUserDataStore().record(); }

const UserData& GetDefaultUserData() { return GetUserDataStore().default_image(); }

bool loadUserData(const std::filesystem::path& user_folder, const StartSwitches& switches) {
  TheLostSave() = LostSave{};
  return GetUserDataStore().Load(user_folder, switches);
}

bool saveUserData() {
  UserDataStore& store = GetUserDataStore();
  // Cleared first because a save can fail without setting errno, and a stale value would then be
  // reported as the reason.
  errno = 0;
  const bool written = store.Save();
  // Copied at once, since later calls may overwrite errno.
  const int error = errno;
  LostSave& lost = TheLostSave();
  // A save with nothing to write leaves the last outcome as it was.
  if (!written && store.HasUnsavedChanges()) {
    lost.failed = true;
    lost.reason = error != 0 ? std::strerror(error) : "the write was refused";
  } else if (written) {
    lost = LostSave{};
  }
  return written;
}

// A recorded failure counts only while changes are still unwritten; once the record matches the
// stored copy again, nothing is lost.
bool HasLostSave() { return TheLostSave().failed && GetUserDataStore().HasUnsavedChanges(); }

const std::string& LostSaveReason() { return TheLostSave().reason; }

bool HasUnsavedUserData() { return GetUserDataStore().HasUnsavedChanges(); }

bool IsOfflineMode() { return GetUserDataStore().offline(); }

PlayerData& GetSlotPlayerData(int slot) {
  UserData& record = GetUserData();
  if (slot < 0 || slot >= kSavedProfileCount) return record.guest;
  return record.profiles[slot];
}

PlayerData& GetGuestPlayerData() { return GetUserData().guest; }

OptionBlock& GetGlobalOptionSettings() { return GetUserData().options; }

NetworkIdentityBlock& GetNetworkRecord() { return GetUserData().network_identity; }

}  // namespace kwal
