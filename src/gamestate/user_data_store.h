#pragma once
// The game record with its save file "USER.BIN" in the per-user folder: the
// record, the copy last read or written (a save writes only when the record
// differs from it) and the default image that a new installation starts from.
//
// Saving never loses the player's data: the sealed image is written to
// "USER.BIN.tmp", flushed and renamed over "USER.BIN", and the previous file
// is kept as "USER.BIN.bak". A save file that exists but cannot be used
// (unreadable, wrong size, damaged, sealed with other keys, another version)
// is moved aside as "USER.BIN.damaged" (".damaged.1", ... when taken). When
// the save file is missing or unusable the backup is loaded in its place if
// it is good, and the game starts from the defaults only when it is not (an
// unusable backup is moved aside as well, as "USER.BIN.bak.damaged"), so no
// save destroys either file: a record of defaults never replaces a backup.
// Temporary files of a save that was interrupted are removed when the record
// is loaded.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "gamestate/start_switches.h"
#include "gamestate/user_data.h"
#include "platform/atomic_file.h"
#include "platform/zero_page_block.h"

namespace kwal {

inline constexpr std::string_view kSaveFileName = "USER.BIN";
inline constexpr std::string_view kSaveBackupSuffix = ".bak";
inline constexpr std::string_view kSaveDamagedSuffix = ".damaged";

class UserDataStore {
 public:
  UserDataStore();

  // Builds the default image, then reads the save file of `user_folder`
  // (or its backup when the save file is missing or unusable). Returns true when a save
  // was loaded, false when the record now holds the defaults (no save, or
  // unusable ones, which are moved aside).
  bool Load(const std::filesystem::path& user_folder, const StartSwitches& switches);

  // Load's checks on a save image already in memory (its payload length,
  // its seal and the record's version), without the files: true when the
  // record now holds the image's record, with the start switches applied;
  // false when it holds the defaults. Save writes nothing after it.
  bool LoadFromImage(std::span<const std::uint8_t> image, const StartSwitches& switches);

  // Writes the save file when the record differs from the last written copy.
  // Returns true when it was written; false when nothing changed or the write
  // failed (the copy is then left alone, so the next call tries again).
  bool Save();

  bool HasUnsavedChanges() const;

  UserData& record() { return *record_; }
  const UserData& record() const { return *record_; }
  const UserData& default_image() const { return *default_image_; }
  bool offline() const { return offline_; }
  const std::filesystem::path& save_path() const { return save_path_; }

  // Test seam: interrupts the next writes at a chosen step.
  void set_write_fault(platform::AtomicWriteFault fault) { write_fault_ = std::move(fault); }

 private:
  enum class ReadOutcome { kLoaded, kNoFile, kUnusable };

  ReadOutcome ReadSaveFile(const std::filesystem::path& path);
  ReadOutcome OpenImage(std::span<const std::uint8_t> image);
  bool LoadBackupInstead();
  std::filesystem::path BackupPath() const;
  void ApplyStartSwitches(const StartSwitches& switches);
  static bool MoveUnusableFileAside(const std::filesystem::path& path);

  // The records live in blocks of the system's zero pages: of the 2.6 MB
  // only the pages a record writes are cleared and resident, and a record
  // goes back to the defaults by giving its pages back and writing the few
  // values that are not zero, not by a pass over all of it.
  class RecordBlock {
   public:
    RecordBlock() : block_(sizeof(UserData)) {}
    UserData& operator*() const { return *static_cast<UserData*>(block_.data()); }
    UserData* operator->() const { return &**this; }
    UserData* get() const { return &**this; }
    void ResetToDefaults();

   private:
    platform::ZeroPageBlock block_;
  };

  RecordBlock record_;
  // The bytes last read or written; meaningful only with has_last_written_.
  // Before the first Load both records are zero and count as the same.
  RecordBlock last_written_;
  bool has_last_written_ = true;
  RecordBlock default_image_;
  std::filesystem::path save_path_;
  bool offline_ = false;
  // An unusable save file that could not be moved aside yet; it must not be
  // overwritten until it is.
  bool unusable_file_in_place_ = false;
  // False while a backup that the defaults were loaded beside is still in
  // place: the saves of this run then leave it alone.
  bool may_replace_backup_ = true;
  platform::AtomicWriteFault write_fault_;
  // The sealed image of the load or save under way, emptied when it ends:
  // kept, it would hold 2.6 MB for the rest of the run.
  std::vector<std::uint8_t> image_;
};

}  // namespace kwal
