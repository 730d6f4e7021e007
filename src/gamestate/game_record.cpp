#include "gamestate/game_record.h"

namespace kwal {

UserDataStore& GetUserDataStore() {
  static UserDataStore store;
  return store;
}

UserData& GetUserData() { return GetUserDataStore().record(); }

const UserData& GetDefaultUserData() { return GetUserDataStore().default_image(); }

bool loadUserData(const std::filesystem::path& user_folder, const StartSwitches& switches) {
  return GetUserDataStore().Load(user_folder, switches);
}

bool saveUserData() { return GetUserDataStore().Save(); }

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
