#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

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

}  // namespace
