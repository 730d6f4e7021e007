#include "gamestate/user_data_store.h"

#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "gamestate/file_read.h"
#include "gamestate/sealed_file.h"
#include "platform/log.h"

namespace kwal {

namespace {

// "セーブデータのバージョンが違います。"
constexpr const char* kWrongVersionMessage =
    "\x83\x5a\x81\x5b\x83\x75\x83\x66\x81\x5b\x83\x5e\x82\xcc\x83\x6f\x81\x5b\x83\x57\x83\x87\x83\x93\x82\xaa"
    "\x88\xe1\x82\xa2\x82\xdc\x82\xb7\x81\x42";

std::span<const std::uint8_t> BytesOf(const UserData& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), sizeof(record)};
}

// Gives the memory back, not just the size.
void ReleaseBytes(std::vector<std::uint8_t>& bytes) { std::vector<std::uint8_t>().swap(bytes); }

}  // namespace

static_assert(std::is_trivial_v<UserData>, "a zeroed block must be a record as it stands");

void UserDataStore::RecordBlock::ResetToDefaults() {
  block_.Zero();
  FillDefaultUserData(**this);
}

UserDataStore::UserDataStore() = default;

bool UserDataStore::Load(const std::filesystem::path& user_folder, const StartSwitches& switches) {
  default_image_.ResetToDefaults();
  has_last_written_ = false;
  offline_ = switches.offline;
  save_path_ = user_folder / kSaveFileName;
  unusable_file_in_place_ = false;
  // A save killed half-way leaves its temporary files; nothing has been
  // saved in this run yet, so none of them is in use.
  platform::RemoveInterruptedWriteFiles(save_path_, kSaveBackupSuffix);

  may_replace_backup_ = true;
  const ReadOutcome outcome = ReadSaveFile(save_path_);
  if (outcome == ReadOutcome::kLoaded) {
    ApplyStartSwitches(switches);
    return true;
  }
  if (outcome == ReadOutcome::kUnusable && !MoveUnusableFileAside(save_path_)) unusable_file_in_place_ = true;
  // A save file that is missing is no proof that the backup is stale: a run
  // killed (or a disk filled) after a damaged save was moved aside and before
  // the new one was written leaves only the backup.
  if (LoadBackupInstead()) {
    ApplyStartSwitches(switches);
    return true;
  }
  // A backup still in place here could be neither read nor moved aside; the
  // defaults must not be saved over it.
  std::error_code error;
  may_replace_backup_ = !std::filesystem::exists(std::filesystem::symlink_status(BackupPath(), error));
  // With no last-written copy, the first save always writes. The record is
  // made as the default image was, which leaves it the same bytes.
  record_.ResetToDefaults();
  MirrorDisplayOptions(*record_);
  return false;
}

std::filesystem::path UserDataStore::BackupPath() const {
  std::filesystem::path backup = save_path_;
  backup += std::string(kSaveBackupSuffix);
  return backup;
}

void UserDataStore::ApplyStartSwitches(const StartSwitches& switches) {
  MirrorDisplayOptions(*record_);
  if (switches.ig) {
    ResetDisplayOptions(record_->options);
    MirrorDisplayOptions(*record_);
    record_->display_setting_2306 = 1;
  }
}

bool UserDataStore::LoadBackupInstead() {
  const std::filesystem::path backup = BackupPath();
  switch (ReadSaveFile(backup)) {
    case ReadOutcome::kLoaded:
      // The save file is gone: the first save must write it, and only that
      // good record may later replace the backup.
      has_last_written_ = false;
      platform::LogWarning("the backup %s is loaded in place of the save file", backup.c_str());
      return true;
    case ReadOutcome::kUnusable:
      // Kept out of the way of the next saves, which would replace it.
      static_cast<void>(MoveUnusableFileAside(backup));
      return false;
    case ReadOutcome::kNoFile:
      return false;
  }
  return false;
}

bool UserDataStore::LoadFromImage(std::span<const std::uint8_t> image, const StartSwitches& switches) {
  default_image_.ResetToDefaults();
  has_last_written_ = false;
  offline_ = switches.offline;
  save_path_.clear();
  unusable_file_in_place_ = false;
  may_replace_backup_ = true;
  if (OpenImage(image) == ReadOutcome::kLoaded) {
    ApplyStartSwitches(switches);
    return true;
  }
  record_.ResetToDefaults();
  MirrorDisplayOptions(*record_);
  return false;
}

UserDataStore::ReadOutcome UserDataStore::ReadSaveFile(const std::filesystem::path& path) {
  switch (ReadFilePrefix(path, SealedFileSize(sizeof(UserData)), image_)) {
    case FileReadStatus::kMissing:
      ReleaseBytes(image_);
      return ReadOutcome::kNoFile;
    case FileReadStatus::kUnreadable:
      ReleaseBytes(image_);
      return ReadOutcome::kUnusable;
    case FileReadStatus::kRead:
      break;
  }
  const ReadOutcome outcome = OpenImage(image_);
  ReleaseBytes(image_);
  return outcome;
}

UserDataStore::ReadOutcome UserDataStore::OpenImage(std::span<const std::uint8_t> image) {
  if (SealedPayloadLength(image) != sizeof(UserData)) return ReadOutcome::kUnusable;

  // Decrypted into the last-written copy, which is what it becomes when it
  // is good; the live record takes the bytes only once their digest and
  // version have been checked.
  const std::span<std::uint8_t> scratch(reinterpret_cast<std::uint8_t*>(last_written_.get()),
                                        sizeof(UserData));
  ReadOutcome outcome = ReadOutcome::kUnusable;
  if (OpenSealedRecord(scratch, image)) {
    if (last_written_->version == kUserDataVersion) {
      outcome = ReadOutcome::kLoaded;
    } else {
      platform::LogDebug("%s", kWrongVersionMessage);
    }
  }
  if (outcome == ReadOutcome::kLoaded) {
    *record_ = *last_written_;
    has_last_written_ = true;
  }
  return outcome;
}

bool UserDataStore::MoveUnusableFileAside(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return !error;
  std::filesystem::path moved_to;
  if (!platform::MoveFileAside(path, kSaveDamagedSuffix, &moved_to)) {
    platform::LogWarning("the save file %s cannot be used and cannot be moved aside", path.c_str());
    return false;
  }
  platform::LogWarning("the save file %s cannot be used; it is kept as %s", path.c_str(), moved_to.c_str());
  return true;
}

bool UserDataStore::HasUnsavedChanges() const {
  return !has_last_written_ || std::memcmp(record_.get(), last_written_.get(), sizeof(UserData)) != 0;
}

bool UserDataStore::Save() {
  if (save_path_.empty() || !HasUnsavedChanges()) return false;
  if (unusable_file_in_place_) {
    if (!MoveUnusableFileAside(save_path_)) return false;
    unusable_file_in_place_ = false;
  }
  image_.resize(SealedFileSize(sizeof(UserData)));
  const bool sealed = SealRecord(image_, BytesOf(*record_));
  platform::AtomicWriteOptions options;
  if (may_replace_backup_) options.backup_suffix = std::string(kSaveBackupSuffix);
  options.fault = write_fault_;
  const bool written = sealed && platform::WriteFileAtomically(save_path_, image_, options);
  ReleaseBytes(image_);
  if (!written) return false;
  *last_written_ = *record_;
  has_last_written_ = true;
  return true;
}

}  // namespace kwal
