/*
 * Keeps one process-wide record of data files that could not be used, so that each is logged once
 * and the installed handler is called for the first one only. Reports, warnings and failed reads
 * are held in separate sets with separate keys: the file's label, the label plus a file number,
 * and whatever key the reader chose. Noting a failed read therefore logs nothing, and reporting a
 * file does not mark it as a failed read; a reader that wants both makes both calls.
 */
#include "engine/unusable_data_files.h"

#include <filesystem>
#include <optional>
#include <set>

#include "platform/game_path.h"
#include "platform/log.h"

namespace kwal {
namespace {

struct Registry {
  UnusableDataFileHandler handler = nullptr;
  // std::less<> lets find take a string_view without building a string.
  std::set<std::string, std::less<>> files;
  std::set<std::string, std::less<>> failed_reads;
  std::set<std::string, std::less<>> warned_files;
  // Stays false while no handler is installed, so one installed later still gets the next new
  // file.
  bool handler_called = false;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void SetUnusableDataFileHandler(UnusableDataFileHandler handler) { TheRegistry().handler = handler; }

void ReportUnusableDataFile(std::string_view file, std::string_view problem) {
  Registry& registry = TheRegistry();
  // Only the label counts: a second report of the same file is dropped even when it names another
  // problem.
  if (!registry.files.emplace(file).second) return;
  std::string message = "KZ_ERROR: the data file \"";
  message.append(file).append("\" cannot be used: ").append(problem);
  // The message goes through "%s" so that a percent sign in a file name is not read as a format.
  platform::LogError("%s", message.c_str());
  // The first file already ends the run; one message box says so.
  if (registry.handler_called || registry.handler == nullptr) return;
  // Set before the call, so a report made from within the handler is logged but does not call it
  // again.
  registry.handler_called = true;
  registry.handler(message);
}

namespace {

std::string ArchiveLabel(std::string_view archive) {
  std::string spelled = ".\\FS\\";
  spelled.append(archive);
  return DataFileLabel(spelled);
}

std::string ArchiveFileProblem(std::int32_t file, std::string_view what, std::string_view problem) {
  std::string text = "its file " + std::to_string(file) + " (";
  text.append(what).append(") ").append(problem);
  return text;
}

}  // namespace

void ReportUnusableArchiveFile(std::string_view archive, std::int32_t file, std::string_view what,
                               std::string_view problem) {
  // The label is the archive's alone, so after one file of an archive is reported, others in the
  // same archive are not logged.
  ReportUnusableDataFile(ArchiveLabel(archive), ArchiveFileProblem(file, what, problem));
}

// Whether the file inside the archive was warned of already; notes it.
bool WarnedBefore(const std::string& label, std::int32_t file) {
  // Both warning functions share this key, for example the label followed by "#26", so a file
  // warned of as missing is not warned of again as damaged.
  return !TheRegistry().warned_files.emplace(label + "#" + std::to_string(file)).second;
}

void WarnOfUnusableArchiveFile(std::string_view archive, std::int32_t file, std::string_view what,
                               std::string_view problem, std::string_view outcome) {
  const std::string label = ArchiveLabel(archive);
  if (WarnedBefore(label, file)) return;
  // A string_view need not end in a null character, which "%s" requires.
  const std::string then(outcome);
  platform::LogWarning("the data file \"%s\" is damaged: %s; %s", label.c_str(),
                       ArchiveFileProblem(file, what, problem).c_str(), then.c_str());
}

void WarnOfMissingArchiveFile(std::string_view archive, std::int32_t file, std::string_view what) {
  const std::string label = ArchiveLabel(archive);
  if (WarnedBefore(label, file)) return;
  const std::string text(what);
  platform::LogWarning("the data file \"%s\" holds no file %d (%s); it stays unloaded", label.c_str(), file,
                       text.c_str());
}

std::string DataFileLabel(std::string_view spelled) {
  const std::optional<std::filesystem::path> resolved = platform::ResolveDataPath(spelled);
  return resolved ? resolved->string() : std::string(spelled);
}

void RememberFailedRead(std::string_view key) { TheRegistry().failed_reads.emplace(key); }

bool HasReadFailed(std::string_view key) {
  const Registry& registry = TheRegistry();
  return registry.failed_reads.find(key) != registry.failed_reads.end();
}

bool HasAnyReadFailed() { return !TheRegistry().failed_reads.empty(); }

void ForgetUnusableDataFiles() {
  Registry& registry = TheRegistry();
  registry.files.clear();
  registry.failed_reads.clear();
  registry.warned_files.clear();
  // The handler itself stays installed and can be called again for the next report.
  registry.handler_called = false;
}

}  // namespace kwal
