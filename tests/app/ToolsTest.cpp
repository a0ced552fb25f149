/*
 * Runs the built qtool binary through the shell and checks its exit statuses, its help text and
 * that asking for help leaves no files behind. One helper keeps only the exit status, the other
 * also captures stdout; both put the assets folder ahead of the command and give -1 when the
 * process did not exit normally. The help test takes the command names from the tool's own
 * listing, so a newly listed command is covered without a change here.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The arguments are pasted in unquoted, so the shell splits them: "labels a_key_nobody_wrote"
// arrives as two words.
int qtool(const std::string& args) {
  const std::string command = std::string("'") + QT_BINARY_DIR + "/tools/qtool/qtool' --assets '" + QT_ASSETS_DIR +
                              "' " + args + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Tools, ShippedContentPassesItsChecks) {
  EXPECT_EQ(qtool("sounds"), 0) << "every sound key has a definition and clips";
  EXPECT_EQ(qtool("labels"), 0) << "every key the program and content use is translated";
  EXPECT_EQ(qtool("labels a_key_nobody_wrote"), 1);
  EXPECT_EQ(qtool("no-such-command"), 2);
}

// What the command prints on stdout, and its exit status, run from `folder`.
std::pair<std::string, int> qtoolOutput(const std::string& args, const std::string& folder) {
  const std::string command = "cd '" + folder + "' && '" + QT_BINARY_DIR + "/tools/qtool/qtool' --assets '" +
                              QT_ASSETS_DIR + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {"", -1};
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  // pclose waits for the child and returns its wait status, so it comes after the loop has drained
  // the pipe.
  const int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Every command answers --help with its usage and does nothing else: no file
// called "--help", no level of that name, no solving or writing.
TEST(Tools, EveryCommandAnswersHelp) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qt-tools-help";
  // Leftovers of an aborted run would fail the emptiness check below.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const auto [list, listStatus] = qtoolOutput("--help", folder.string());
  ASSERT_EQ(listStatus, 0);
  std::vector<std::string> names;
  std::istringstream lines(list);
  // Command lines are indented by two spaces and the name ends at the next space. With no such
  // space the count is huge and substr stops at the line end.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("  ", 0) == 0) names.push_back(line.substr(2, line.find(' ', 2) - 2));
  // Without this, a changed listing layout could leave no names and the loop would pass without
  // checking a command.
  ASSERT_GE(names.size(), 10u) << list;
  for (const std::string& name : names)
    for (const std::string& flag : {std::string("--help"), std::string("-h"), std::string("00_02_03 --help")}) {
      std::string call = name;
      call += ' ';
      call += flag;
      SCOPED_TRACE(call);
      const auto [out, status] = qtoolOutput(call, folder.string());
      EXPECT_EQ(status, 0);
      EXPECT_EQ(out.rfind("usage: qtool [--assets DIR] " + name, 0), 0u) << out;
      EXPECT_TRUE(std::filesystem::is_empty(folder)) << "it wrote into the current folder";
    }
  std::filesystem::remove_all(folder);
}

}  // namespace
