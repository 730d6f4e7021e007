/*
 * Checks how the program picks its data folder and its user folder, creates a missing one, and
 * finds the folder it runs from. The two choices go down a fixed list and stop at the first usable
 * answer: an explicit option, then environment variables, with the folder beside the executable
 * tried in between for data. The tests pass in made-up variables and an executable folder, so
 * those choices do not depend on the machine's real environment. Creation works on real paths
 * inside a temporary folder.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/temp_folder.h"

namespace kwal::platform {
namespace {

FolderEnvironment MakeEnvironment(const std::map<std::string, std::string>& variables,
                                  const std::filesystem::path& executable_folder) {
  // The map is copied into the function so the values outlive the call.
  return {[variables](const char* name) -> const char* {
            // An unset variable gives null and an empty one gives "", as with getenv, so the
            // resolver can meet both. The returned pointer leads into the captured map and stays
            // good only while this function object lives.
            const auto found = variables.find(name);
            return found == variables.end() ? nullptr : found->second.c_str();
          },
          executable_folder};
}

TEST(Folders, DataFolderTakesOptionThenEnvironmentThenBesideExecutableThenXdg) {
  TempFolder temp;
  const std::filesystem::path with_data = temp.path() / "with";
  const std::filesystem::path without_data = temp.path() / "without";
  // Only the first folder gets a "data" subfolder. Its presence decides whether the place beside
  // the executable is taken or the search goes on to XDG.
  ASSERT_TRUE(std::filesystem::create_directories(with_data / "data"));
  ASSERT_TRUE(std::filesystem::create_directories(without_data));

  struct Case {
    const char* name;
    std::optional<std::filesystem::path> option;
    std::map<std::string, std::string> variables;
    std::filesystem::path executable_folder;
    std::filesystem::path expected;
  };
  // The option and KWAL_DATA_DIR are taken as given: paths like /opt/d need not exist. A relative
  // XDG_DATA_HOME counts as unset, so "rel" is passed over for the default under HOME.
  const Case cases[] = {
      {"option wins", "/opt/d", {{"KWAL_DATA_DIR", "/env/d"}}, with_data, "/opt/d"},
      {"environment next", std::nullopt, {{"KWAL_DATA_DIR", "/env/d"}}, with_data, "/env/d"},
      {"empty environment ignored", std::nullopt, {{"KWAL_DATA_DIR", ""}}, with_data, with_data / "data"},
      {"beside the executable", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}}, with_data, with_data / "data"},
      {"XDG when nothing beside", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}}, without_data, "/xdg/kwal/data"},
      {"HOME when XDG unset",
       std::nullopt,
       {{"HOME", "/home/u"}},
       without_data,
       "/home/u/.local/share/kwal/data"},
      {"relative XDG ignored",
       std::nullopt,
       {{"XDG_DATA_HOME", "rel"}, {"HOME", "/h"}},
       without_data,
       "/h/.local/share/kwal/data"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveDataFolder(c.option, MakeEnvironment(c.variables, c.executable_folder)), c.expected)
        << c.name;
  }
}

TEST(Folders, UserFolderTakesOptionThenXdgMakerAndProduct) {
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> option;
    std::map<std::string, std::string> variables;
    std::filesystem::path expected;
  };
  // With neither variable set the result is an empty path, which a caller has to check for before
  // using it.
  const Case cases[] = {
      {"option wins", "/u", {{"XDG_DATA_HOME", "/xdg"}}, "/u"},
      {"XDG data home", std::nullopt, {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/h"}}, "/xdg/RIMA/KWAL体験版"},
      {"HOME default", std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/RIMA/KWAL体験版"},
      {"nothing known", std::nullopt, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveUserFolder(c.option, MakeEnvironment(c.variables, {}), "RIMA", "KWAL体験版"), c.expected)
        << c.name;
  }
}

TEST(Folders, CreatesMissingUserFolderAndAcceptsExistingOne) {
  TempFolder temp;
  // Three levels are missing here, so parent folders must be created too, and the name has
  // non-ASCII characters that must survive the path handling.
  const std::filesystem::path folder = temp.path() / "xdg" / "RIMA" / "KWAL体験版";
  EXPECT_TRUE(CreateFolderIfMissing(folder));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(CreateFolderIfMissing(folder));

  // A regular file cannot hold a subfolder, so creation has to fail, and by returning false: an
  // exception would fail the test.
  const std::filesystem::path blocked = temp.path() / "file";
  ASSERT_TRUE(temp.Write("file", "x"));
  EXPECT_FALSE(CreateFolderIfMissing(blocked / "sub"));
}

TEST(Folders, ExecutableFolderIsTheTestProgramsFolder) {
  // This relies on the test program being called platform_tests; renaming it breaks the check.
  EXPECT_TRUE(std::filesystem::exists(GetExecutableFolder() / "platform_tests"));
}

}  // namespace
}  // namespace kwal::platform
