#pragma once
// Data files that turned out missing or damaged when a reader needed them
// after the boot. The game cannot play on without such a file, so the first
// one reported ends the run with the data-error status, through the handler
// the shell installs; each file is logged once, by name, however often it is
// reported. Readers note here what failed, so that a draw does not open a
// failed file again every frame.

#include <cstdint>
#include <string>
#include <string_view>

namespace kwal {

// Gets the "KZ_ERROR:" line of the first file reported in the run; the line
// has been logged already.
using UnusableDataFileHandler = void (*)(const std::string& message);
void SetUnusableDataFileHandler(UnusableDataFileHandler handler);

// `file` names the file (DataFileLabel); `problem` says what is wrong with
// it. The first report of a file logs
// "KZ_ERROR: the data file "<file>" cannot be used: <problem>".
void ReportUnusableDataFile(std::string_view file, std::string_view problem);

// A file inside one of the AFS archives of "FS\\" that cannot be used, while
// the archive itself is whole: reported under the archive's name, the
// problem naming the file inside ("its file 26 (camera-path bank 27) ...").
// `archive` is the archive's name ("CP.AFS"), `what` the file's meaning to
// the game.
void ReportUnusableArchiveFile(std::string_view archive, std::int32_t file, std::string_view what,
                               std::string_view problem);

// The same for a file the game can play on without (shadows, effects,
// subtitles): one warning for the file in the run, however often it is met,
// naming the archive and the file inside; the run goes on.
// `outcome` says what the game does instead.
void WarnOfUnusableArchiveFile(std::string_view archive, std::int32_t file, std::string_view what,
                               std::string_view problem,
                               std::string_view outcome = "the game plays on without it");

// A file the tables know that the archive does not hold (the demo data holds
// fewer banks than the game can ask for; a cut archive is refused at the
// boot): one warning for the file in the run, naming the archive and the
// file; what it holds stays unloaded.
void WarnOfMissingArchiveFile(std::string_view archive, std::int32_t file, std::string_view what);

// The name reports give a file spelled as the game spells it (".\\fs2\\a.zip"):
// its path under the data folder, or the spelling when it leaves the folder.
std::string DataFileLabel(std::string_view spelled);

// What a reader failed to read, under a key of its own (the file, or the
// file and a member): it does not try again. Damaged data does not mend
// itself while the game runs, and the first failure already ends the run.
void RememberFailedRead(std::string_view key);
bool HasReadFailed(std::string_view key);
// Whether any read failed: a cheap test before a key is made.
bool HasAnyReadFailed();

// Forgets every report, warning and failed read, and that the handler was called
// (tests, and fuzz targets that reuse one file name).
void ForgetUnusableDataFiles();

}  // namespace kwal
