#pragma once
// The one game record of the running program and its save file. The entry
// loads it first thing (after the data folder's key file, see seal_keys.h);
// the scene machine saves it at every scene change and the profile screens
// after creating or deleting a profile.

#include <filesystem>

#include "gamestate/start_switches.h"
#include "gamestate/user_data.h"
#include "gamestate/user_data_store.h"

namespace kwal {

UserDataStore& GetUserDataStore();

// The record; all zero until `loadUserData` has run.
UserData& GetUserData();

// The default image built by the last `loadUserData`.
const UserData& GetDefaultUserData();

// Reads "USER.BIN" from the per-user folder: true when it was loaded, false
// when the record holds the defaults.
bool loadUserData(const std::filesystem::path& user_folder, const StartSwitches& switches);

// Writes "USER.BIN" when the record differs from the copy last read or
// written: true when written; false when unchanged or the write failed.
bool saveUserData();

// Whether the record differs from the copy last read or written.
bool HasUnsavedUserData();

// True when "/offline" was given: the online features stay off.
bool IsOfflineMode();

// Saved profile `slot` (0 to 3); any other slot gives the guest profile.
PlayerData& GetSlotPlayerData(int slot);
PlayerData& GetGuestPlayerData();
OptionBlock& GetGlobalOptionSettings();
NetworkIdentityBlock& GetNetworkRecord();

}  // namespace kwal
