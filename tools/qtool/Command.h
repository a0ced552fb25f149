#pragma once
// qtool subcommands register themselves from their own files:
//   static const bool registered = qt::tool::registerCommand("labels", "check the string tables", &run);
#include <string>
#include <vector>

namespace qt::tool {

using CommandFn = int (*)(const std::vector<std::string>& args);

bool registerCommand(const std::string& name, const std::string& help, CommandFn fn);

// The assets folder qtool reads: --assets DIR, else the one beside the executable.
const std::string& assetsFolder();

}  // namespace qt::tool
