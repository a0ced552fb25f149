// qtool: developer commands over the game's content and assets.
#include <filesystem>
#include <iostream>
#include <map>

#include "platform/Resources.h"
#include "tools/qtool/Command.h"

namespace qt::tool {

namespace {
// Keeps the table of commands and runs the one named on the command line. Commands add themselves
// through registerCommand during static initialisation, so the table is filled before main starts.
// main settles the assets folder first, then looks up the command and passes it the remaining
// arguments.
struct CommandEntry {
  std::string help;
  CommandFn fn;
  std::string usage;
};
// A function-local static is built on first use. Registrations run from static initialisers in
// several files, in no fixed order between them, so a plain global might not exist yet.
std::map<std::string, CommandEntry>& commands() {
  static std::map<std::string, CommandEntry> c;
  return c;
}
std::string& assets() {
  static std::string a;
  return a;
}
}  // namespace

// The constant true lets a caller register by initialising a namespace-scope variable. A repeated
// name replaces the earlier entry.
bool registerCommand(const std::string& name, const std::string& help, CommandFn fn, const std::string& usage) {
  commands()[name] = {help, fn, usage};
  return true;
}

const std::string& assetsFolder() { return assets(); }

}  // namespace qt::tool

int main(int argc, char** argv) {
  using namespace qt::tool;
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  const auto exeDir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  // Beside the executable when installed; the build tree keeps qtool two folders down.
  assets() = (exeDir / "assets").string();
  for (const auto& candidate : {exeDir / "assets", exeDir / ".." / "assets", exeDir / ".." / ".." / "assets"})
    if (std::filesystem::is_directory(candidate, ec)) {
      assets() = std::filesystem::weakly_canonical(candidate, ec).string();
      break;
    }
  // The option may stand before or after the command. It is erased with its value, so commands do
  // not see the pair.
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--assets") {
      assets() = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  qt::Resources::setAssetsRoot(assets());
  // Testing with count first matters, because operator[] below would insert an empty entry for an
  // unknown name.
  if (args.empty() || args[0] == "--help" || !commands().count(args[0])) {
    std::cout << "Usage: qtool [--assets DIR] COMMAND [ARGS]\n\nCommands:\n";
    for (const auto& [name, entry] : commands()) std::cout << "  " << name << "  " << entry.help << "\n";
    return args.empty() || args[0] == "--help" ? 0 : 2;
  }
  const auto& entry = commands()[args[0]];
  // Help is answered here for every command, before its function can run.
  for (size_t i = 1; i < args.size(); ++i)
    if (args[i] == "--help" || args[i] == "-h") {
      std::cout << "usage: qtool [--assets DIR] " << args[0] << (entry.usage.empty() ? "" : " ") << entry.usage
                << "\n  " << entry.help << "\n";
      return 0;
    }
  return entry.fn({args.begin() + 1, args.end()});
}
