#pragma once
// qtool subcommands register themselves from their own files:
//   static const bool registered = qt::tool::registerCommand("labels", "check the string tables", &run);
#include <string>
#include <vector>

namespace qt::tool {

using CommandFn = int (*)(const std::vector<std::string>& args);

// `usage` is what follows "qtool NAME" in the usage line; `qtool NAME --help`
// (or -h) prints it with the help and never reaches the command, so no
// command takes the flag for a file or a level name.
bool registerCommand(const std::string& name, const std::string& help, CommandFn fn, const std::string& usage = "");

// The assets folder qtool reads: --assets DIR, else the one beside the executable.
const std::string& assetsFolder();

}  // namespace qt::tool
