/*
 * Drives UserDataStore against real files in a temporary folder and compares what it leaves on
 * disk byte for byte. The usual path is Load, a change made straight through record(), Save, then
 * a second store that loads the same folder and shows what reached the disk. The fixture's write
 * hook is shared by the stores of a test: it counts attempted writes and can make one chosen step
 * fail. Damaged, truncated or wrongly versioned files are written around the store, so that its
 * fallback from save file to backup to defaults can be followed.
 */
#include "gamestate/user_data_store.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gamestate/hex_fixture.h"
#include "gamestate/sealed_file.h"
#include "platform/log.h"

namespace kwal {
namespace {

// Reads the whole file as raw bytes. A file that can't be opened gives an empty vector, the same
// result as a file of length zero.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Overwrites the file directly, past the store's stepwise write and its fault hook. Truncation
// matters here: a short damaged image must not keep the tail of the longer save it replaces.
void WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Borrows the record's memory without copying it, so the span is valid only while the record
// lives.
std::span<const std::uint8_t> BytesOf(const UserData& record) {
  return {reinterpret_cast<const std::uint8_t*>(&record), sizeof(record)};
}

// Builds a complete file image with a valid seal, which lets a test change a field and still get
// past the integrity check. It uses EXPECT because gtest's ASSERT macros need a function returning
// void.
std::vector<std::uint8_t> SealImage(const UserData& record) {
  std::vector<std::uint8_t> image(SealedFileSize(sizeof(UserData)));
  EXPECT_TRUE(SealRecord(image, BytesOf(record)));
  return image;
}

class UserDataStoreTest : public ::testing::Test {
 protected:
  // The hook captures the fixture, so the store must not outlive the test. It reads fail_at_ anew
  // at each step, which lets a test switch faults on and off after the store is built.
  std::unique_ptr<UserDataStore> NewStore() {
    auto store = std::make_unique<UserDataStore>();
    store->set_write_fault([this](platform::AtomicWriteStep step) {
      // Creating the temporary file marks the start of a write, so an attempt is counted even when
      // this same step is then made to fail.
      if (step == platform::AtomicWriteStep::kCreateTemporary) ++writes_;
      return step == fail_at_;
    });
    return store;
  }

  // A store loaded from the folder, with one profile in use, saved.
  std::unique_ptr<UserDataStore> SavedStore() {
    // Load comes first because it is what gives the store its folder. Its result is ignored: in a
    // folder still without files it returns false and leaves defaults. The profile marked in use
    // later tells this saved record from plain defaults.
    auto store = NewStore();
    store->Load(folder_.path(), {});
    store->record().profiles[1].in_use = 1;
    EXPECT_TRUE(store->Save());
    return store;
  }

  std::filesystem::path SavePath() const { return folder_.path() / "USER.BIN"; }

  test::TempFolder folder_;
  int writes_ = 0;
  // -1 equals none of the steps the tests name, so no fault is injected until a test picks one.
  platform::AtomicWriteStep fail_at_ = static_cast<platform::AtomicWriteStep>(-1);
};

TEST_F(UserDataStoreTest, NoSaveFileGivesDefaultsWithTheDisplayOptionsMirrored) {
  auto store = NewStore();
  EXPECT_FALSE(store->Load(folder_.path(), {}));
  const UserData& record = store->record();
  // The ranking must come unchanged from the default image; the display options checked below are
  // the part that mirroring fills in.
  EXPECT_EQ(std::memcmp(&record.ranking, &store->default_image().ranking, sizeof(record.ranking)), 0);
  EXPECT_EQ(record.version, kUserDataVersion);
  EXPECT_EQ(record.display_option_0, 1);
  EXPECT_EQ(record.display_option_1, 1);
  EXPECT_EQ(record.display_option_2, 2);
  EXPECT_EQ(record.display_option_3, 3);
  EXPECT_EQ(record.display_setting_2304, 1);
  EXPECT_EQ(record.display_setting_2306, 1);
  // The first save after defaults always writes.
  EXPECT_TRUE(store->HasUnsavedChanges());
}

// Without a save the record and the default image are the image
// BuildDefaultUserData makes over any bytes, the record's display options
// mirrored; so they are when a record that was written in loads again.
TEST_F(UserDataStoreTest, DefaultsWithoutASaveAreTheBuiltImageWholeAlsoAfterChanges) {
  auto built = std::make_unique<UserData>();
  // Filling with 0xAB first exposes any byte the builder fails to set: it would stay 0xAB and
  // break the memcmp with the store's image.
  std::memset(built.get(), 0xAB, sizeof(UserData));
  BuildDefaultUserData(*built);
  // Copied before mirroring, because the two expectations differ: the default image stays
  // unmirrored while the record gets the mirrored options.
  auto expected_record = std::make_unique<UserData>(*built);
  MirrorDisplayOptions(*expected_record);

  auto store = NewStore();
  // The first pass loads into a new store, the second into one whose record was written in at the
  // end of the first pass.
  for (int load = 0; load < 2; ++load) {
    SCOPED_TRACE(load);
    EXPECT_FALSE(store->Load(folder_.path(), {}));
    EXPECT_EQ(std::memcmp(&store->default_image(), built.get(), sizeof(UserData)), 0);
    EXPECT_EQ(std::memcmp(&store->record(), expected_record.get(), sizeof(UserData)), 0);
    // Values the next load must undo, in the header, a profile and the guest.
    store->record().ranking[3].score = 7;
    store->record().profiles[2].experience_points = 500;
    store->record().guest.backpack_item = 9;
    std::memset(&store->record().network_identity, 0x5A, sizeof(store->record().network_identity));
  }
}

TEST_F(UserDataStoreTest, WritesOncePerChange) {
  auto store = NewStore();
  store->Load(folder_.path(), {});
  EXPECT_TRUE(store->Save());
  // Nothing has changed since the save above, so Save returns false and starts no write, which
  // keeps the count at 1.
  EXPECT_FALSE(store->Save());
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(writes_, 1);
  EXPECT_EQ(std::filesystem::file_size(SavePath()), 2617048u);

  // The field is written through a plain reference with no call that marks the record as changed;
  // the store has to notice the difference by itself.
  store->record().profiles[2].experience_points = 500;
  EXPECT_TRUE(store->HasUnsavedChanges());
  EXPECT_TRUE(store->Save());
  EXPECT_FALSE(store->Save());
  // The second save also has an earlier file to keep as backup, yet the count rises by one only:
  // the backup copy doesn't pass through the counted step.
  EXPECT_EQ(writes_, 2);
}

TEST_F(UserDataStoreTest, LoadsWhatWasSavedAndKeepsThePreviousFile) {
  auto first = SavedStore();
  // Read before the second save, since that save moves these exact bytes to the backup name.
  const std::vector<std::uint8_t> first_file = ReadFile(SavePath());
  first->record().profiles[1].experience_points = 1234;
  ASSERT_TRUE(first->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.bak"), first_file);

  auto second = NewStore();
  EXPECT_TRUE(second->Load(folder_.path(), {}));
  EXPECT_EQ(std::memcmp(&second->record(), &first->record(), sizeof(UserData)), 0);
  // A record just loaded from a good save file counts as saved, so the Save below has nothing to
  // write.
  EXPECT_FALSE(second->HasUnsavedChanges());
  EXPECT_FALSE(second->Save());
}

TEST_F(UserDataStoreTest, IgSwitchResetsTheDisplayOptionsOfALoadedSave) {
  auto store = SavedStore();
  // 4, 0, 0, 0 differs from the default 1, 1, 2, 3 in each position, so a reset of any single
  // option shows. Only the stored options are set here; the display_option fields follow at the
  // next load.
  store->record().options.display[0] = 4;
  store->record().options.display[1] = 0;
  store->record().options.display[2] = 0;
  store->record().options.display[3] = 0;
  store->record().display_setting_2306 = 0;
  ASSERT_TRUE(store->Save());

  auto plain = NewStore();
  ASSERT_TRUE(plain->Load(folder_.path(), {}));
  EXPECT_EQ(plain->record().display_option_0, 4);  // mirrored from the stored options
  EXPECT_EQ(plain->record().display_setting_2306, 0);

  // The plain load saved nothing, so this store reads the same file and the switch is the only
  // difference between the two.
  auto ig = NewStore();
  ASSERT_TRUE(ig->Load(folder_.path(), {.offline = false, .ig = true}));
  const UserData& record = ig->record();
  EXPECT_EQ(test::ToHex(record.options.display), "01010203");
  EXPECT_EQ(record.display_option_0, 1);
  EXPECT_EQ(record.display_option_1, 1);
  EXPECT_EQ(record.display_option_2, 2);
  EXPECT_EQ(record.display_option_3, 3);
  EXPECT_EQ(record.display_setting_2306, 1);
  // The reset happens in memory after loading, so the record now differs from the file and a later
  // Save would write it.
  EXPECT_TRUE(ig->HasUnsavedChanges());
}

// The defaults already hold the values that the switch would set, so the two records must match in
// full.
TEST_F(UserDataStoreTest, IgSwitchWithoutASaveChangesNothing) {
  auto plain = NewStore();
  auto ig = NewStore();
  plain->Load(folder_.path(), {});
  ig->Load(folder_.path(), {.offline = false, .ig = true});
  EXPECT_EQ(std::memcmp(&plain->record(), &ig->record(), sizeof(UserData)), 0);
}

TEST_F(UserDataStoreTest, OfflineSwitch) {
  auto store = NewStore();
  store->Load(folder_.path(), {.offline = true, .ig = false});
  EXPECT_TRUE(store->offline());
  // Each Load takes the switches afresh; an earlier offline start doesn't stick to the store.
  store->Load(folder_.path(), {});
  EXPECT_FALSE(store->offline());
}

TEST_F(UserDataStoreTest, UnusableSaveIsMovedAsideAndTheGameStartsFromDefaults) {
  auto reference = SavedStore();
  const std::vector<std::uint8_t> good = ReadFile(SavePath());

  UserData other_version = reference->record();
  // Sealed again below with this version, the image is intact in every other respect, so only the
  // version check can refuse it.
  other_version.version = kUserDataVersion + 1;
  std::vector<std::uint8_t> wrong_length(SealedFileSize(100));
  std::vector<std::uint8_t> hundred(100, 7);
  // A valid seal around 100 bytes: the file is sound in itself, but its payload is not as long as
  // a UserData.
  ASSERT_TRUE(SealRecord(wrong_length, hundred));

  struct Case {
    const char* name;
    std::vector<std::uint8_t> file;
  };
  std::vector<Case> cases = {
      {"empty", {}},
      {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 48)},
      {"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
      {"changed payload byte", good},
      {"other payload length", wrong_length},
      {"other version", SealImage(other_version)},
  };
  // Index 3 is the "changed payload byte" case, so the order of the table matters. The flip
  // changes one bit of payload byte 1000, past the 48 header bytes.
  cases[3].file[48 + 1000] ^= 0x20;

  int damaged_count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(SavePath(), c.file);
    auto store = NewStore();
    EXPECT_FALSE(store->Load(folder_.path(), {}));
    // The reference save had this profile in use, so 0 shows that the record came from the
    // defaults.
    EXPECT_EQ(store->record().profiles[1].in_use, 0);
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    // Kept files must not overwrite each other: the first is USER.BIN.damaged, the second
    // USER.BIN.damaged.1, and the sixth USER.BIN.damaged.5.
    const std::string kept =
        damaged_count == 0 ? "USER.BIN.damaged" : "USER.BIN.damaged." + std::to_string(damaged_count);
    EXPECT_EQ(ReadFile(folder_.path() / kept), c.file);
    ++damaged_count;
    // The save file was moved away, so this save has no predecessor to back up. No backup
    // therefore exists for the next case to fall back on.
    EXPECT_TRUE(store->Save());
  }
}

// The last good save survives a damaged save file: its backup is loaded, the
// first save writes the save file again and leaves the backup alone, and only
// the save after it (of that good record) replaces the backup.
TEST_F(UserDataStoreTest, ADamagedSaveLoadsTheBackupAndKeepsItUntilAGoodRecordIsSavedOverIt) {
  auto first = SavedStore();
  const std::vector<std::uint8_t> good = ReadFile(SavePath());
  // The second save turns the first file, with 0 points, into the backup. The file with 1234
  // points is then damaged, so the points tell which of the two was loaded.
  first->record().profiles[1].experience_points = 1234;
  ASSERT_TRUE(first->Save());
  std::vector<std::uint8_t> damaged = ReadFile(SavePath());
  damaged[48 + 1000] ^= 0x20;
  WriteFile(SavePath(), damaged);

  std::string log;
  platform::SetLogSink([&log](platform::LogLevel, std::string_view message) { log += message; });
  auto store = NewStore();
  const bool loaded = store->Load(folder_.path(), {});
  // The sink holds a reference to the local string, so it is removed before an ASSERT can leave
  // the function.
  platform::SetLogSink({});
  ASSERT_TRUE(loaded);
  // In use rules out the defaults, and 0 points rules out the damaged file with its 1234.
  EXPECT_EQ(store->record().profiles[1].in_use, 1);
  EXPECT_EQ(store->record().profiles[1].experience_points, 0u);
  EXPECT_NE(log.find("the backup"), std::string::npos) << log;
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.damaged"), damaged);

  // Save must write although the record was not touched after loading: a record taken from the
  // backup has no save file of its own yet.
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.bak"), good);
  const std::vector<std::uint8_t> resaved = ReadFile(SavePath());
  store->record().profiles[1].experience_points = 99;
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.bak"), resaved);

  auto reader = NewStore();
  ASSERT_TRUE(reader->Load(folder_.path(), {}));
  EXPECT_EQ(reader->record().profiles[1].experience_points, 99u);
}

// A run killed (or a disk filled) after a damaged save was moved aside and
// before the new save file was written leaves only the backup: it is loaded,
// and neither failed nor successful saves replace it until a good save file
// exists beside it.
TEST_F(UserDataStoreTest, AFolderWithOnlyTheBackupLoadsItAndKeepsItUntilASaveFileIsWritten) {
  {
    auto first = SavedStore();
    first->record().profiles[1].experience_points = 1234;
    ASSERT_TRUE(first->Save());
  }
  // The rename replaces the older backup with the 1234-point file and leaves no USER.BIN in the
  // folder.
  std::filesystem::rename(SavePath(), folder_.path() / "USER.BIN.bak");
  const std::vector<std::uint8_t> backup = ReadFile(folder_.path() / "USER.BIN.bak");

  // Goes through the write steps one at a time; wherever the save stops, the folder must still
  // hold the untouched backup and no save file.
  for (platform::AtomicWriteStep step :
       {platform::AtomicWriteStep::kCreateTemporary, platform::AtomicWriteStep::kWriteTemporary,
        platform::AtomicWriteStep::kSyncTemporary, platform::AtomicWriteStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    std::string log;
    platform::SetLogSink([&log](platform::LogLevel, std::string_view message) { log += message; });
    auto store = NewStore();
    const bool loaded = store->Load(folder_.path(), {});
    platform::SetLogSink({});
    ASSERT_TRUE(loaded);
    EXPECT_NE(log.find("the backup"), std::string::npos) << log;
    EXPECT_EQ(store->record().profiles[1].experience_points, 1234u);
    // This value must never reach the disk: the next pass loads the folder again and expects 1234.
    store->record().profiles[1].experience_points = 1;
    fail_at_ = step;
    EXPECT_FALSE(store->Save());
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.bak"), backup);
  }

  fail_at_ = static_cast<platform::AtomicWriteStep>(-1);
  auto store = NewStore();
  ASSERT_TRUE(store->Load(folder_.path(), {}));
  store->record().profiles[1].experience_points = 5;
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.bak"), backup);
  const std::vector<std::uint8_t> written = ReadFile(SavePath());
  // Now a good save file exists, so this save may replace the backup with it.
  store->record().profiles[1].experience_points = 6;
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.bak"), written);

  auto reader = NewStore();
  ASSERT_TRUE(reader->Load(folder_.path(), {}));
  EXPECT_EQ(reader->record().profiles[1].experience_points, 6u);
}

TEST_F(UserDataStoreTest, WithTheBackupDamagedTooBothAreKeptAndTheGameStartsFromDefaults) {
  auto first = SavedStore();
  first->record().profiles[1].experience_points = 1234;
  ASSERT_TRUE(first->Save());
  std::vector<std::uint8_t> damaged = ReadFile(SavePath());
  damaged[48 + 1000] ^= 0x20;
  WriteFile(SavePath(), damaged);
  std::vector<std::uint8_t> damaged_backup = ReadFile(folder_.path() / "USER.BIN.bak");
  // Cut to 100 bytes, the backup fails in another way than the save file, whose length is right
  // but whose payload has a flipped bit.
  damaged_backup.resize(100);
  WriteFile(folder_.path() / "USER.BIN.bak", damaged_backup);

  auto store = NewStore();
  EXPECT_FALSE(store->Load(folder_.path(), {}));
  EXPECT_EQ(store->record().profiles[1].in_use, 0);
  ASSERT_TRUE(store->Save());
  // A second, changed save is the one that creates a new backup, so it shows that neither kept
  // file is overwritten by later saves.
  store->record().profiles[2].in_use = 1;
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.damaged"), damaged);
  EXPECT_EQ(ReadFile(folder_.path() / "USER.BIN.bak.damaged"), damaged_backup);
}

// A save killed before its renames leaves its temporary files; the next start
// removes them before anything is saved, and the save file stays as it was.
TEST_F(UserDataStoreTest, TemporaryFilesOfAnInterruptedSaveAreRemovedAtLoad) {
  auto first = SavedStore();
  const std::vector<std::uint8_t> good = ReadFile(SavePath());
  // Stands for a partly written file: far too short to be a save, so it must be deleted and not
  // loaded.
  const std::vector<std::uint8_t> half(100, 1);
  WriteFile(folder_.path() / "USER.BIN.tmp", half);
  WriteFile(folder_.path() / "USER.BIN.bak.tmp", half);

  auto store = NewStore();
  EXPECT_TRUE(store->Load(folder_.path(), {}));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "USER.BIN.tmp"));
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "USER.BIN.bak.tmp"));
  EXPECT_EQ(ReadFile(SavePath()), good);
}

TEST_F(UserDataStoreTest, WrongVersionIsReportedToTheDebugLog) {
  auto reference = SavedStore();
  UserData other_version = reference->record();
  // One below the current version, where the table of unusable saves uses one above; both
  // directions are refused.
  other_version.version = 0x20071203;
  WriteFile(SavePath(), SealImage(other_version));

  std::string log;
  // Log level and sink are shared by the whole process, so the level is remembered here and put
  // back after the load.
  const platform::LogLevel level = platform::GetLogLevel();
  platform::SetLogLevel(platform::LogLevel::kDebug);
  platform::SetLogSink([&log](platform::LogLevel, std::string_view message) { log += message; });
  auto store = NewStore();
  EXPECT_FALSE(store->Load(folder_.path(), {}));
  platform::SetLogSink({});
  platform::SetLogLevel(level);
  // "セーブデータのバージョンが違います。" in CP932.
  EXPECT_NE(
      log.find("\x83\x5a\x81\x5b\x83\x75\x83\x66\x81\x5b\x83\x5e\x82\xcc\x83\x6f\x81\x5b\x83\x57\x83\x87"
               "\x83\x93\x82\xaa\x88\xe1\x82\xa2\x82\xdc\x82\xb7\x81\x42"),
      std::string::npos);
}

TEST_F(UserDataStoreTest, InterruptedSaveLeavesTheOldFileAndIsRetried) {
  auto store = SavedStore();
  const std::vector<std::uint8_t> old_file = ReadFile(SavePath());
  store->record().profiles[1].experience_points = 77;

  // The same store goes through four failed saves in a row. Each must leave the old file readable
  // and the change still pending, or the retry after the loop would have nothing to write.
  for (platform::AtomicWriteStep step :
       {platform::AtomicWriteStep::kCreateTemporary, platform::AtomicWriteStep::kWriteTemporary,
        platform::AtomicWriteStep::kSyncTemporary, platform::AtomicWriteStep::kReplace}) {
    SCOPED_TRACE(static_cast<int>(step));
    fail_at_ = step;
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(ReadFile(SavePath()), old_file);
    EXPECT_TRUE(store->HasUnsavedChanges());
    // A separate store reads the disk, because the failing store's own record already holds 77.
    auto reader = NewStore();
    ASSERT_TRUE(reader->Load(folder_.path(), {}));
    EXPECT_EQ(reader->record().profiles[1].experience_points, 0u);
  }

  fail_at_ = static_cast<platform::AtomicWriteStep>(-1);
  EXPECT_TRUE(store->Save());
  auto reader = NewStore();
  ASSERT_TRUE(reader->Load(folder_.path(), {}));
  EXPECT_EQ(reader->record().profiles[1].experience_points, 77u);
}

TEST_F(UserDataStoreTest, SaveBeforeAnyLoadWritesNothing) {
  auto store = NewStore();
  // Even with a plausible record in memory Save must refuse, since only Load tells the store which
  // folder to use.
  store->record().version = kUserDataVersion;
  EXPECT_FALSE(store->Save());
  EXPECT_EQ(writes_, 0);
}

TEST(StartSwitches, WholeCaseSensitiveArgumentsAfterTheProgramName) {
  struct Case {
    std::vector<const char*> argv;
    bool offline;
    bool ig;
  };
  // The rows cover a longer word, other letter case, a prefix and a missing slash, as well as
  // switches placed among unrelated arguments.
  const Case kCases[] = {
      {{"kwal"}, false, false},
      {{"kwal", "/offline"}, true, false},
      {{"kwal", "--user-dir", "x", "/ig", "/offline"}, true, true},
      {{"kwal", "/offlinex", "/OFFLINE", "x/offline", "/Offline"}, false, false},
      {{"kwal", "/ig2", "/IG", "ig"}, false, false},
      {{"/offline", "/x"}, false, false},  // the program name is not an argument
  };
  for (const Case& c : kCases) {
    // These vectors have no null pointer at the end, unlike the argv of main, so the parser must
    // stop by the count.
    const StartSwitches switches = ReadStartSwitches(static_cast<int>(c.argv.size()), c.argv.data());
    EXPECT_EQ(switches.offline, c.offline) << c.argv.size();
    EXPECT_EQ(switches.ig, c.ig) << c.argv.size();
  }
}

}  // namespace
}  // namespace kwal
