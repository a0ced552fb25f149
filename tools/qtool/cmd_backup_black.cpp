// qtool backup-black: writes every black level as pretty-printed JSON into
// SavePuzzles/ under the working folder (or the folder given), one
// "uu_ww_ee.dat" per level.
//   qtool backup-black [FOLDER]
#include <iostream>
#include <string>
#include <vector>

#include "devtools/PuzzleBackupModule.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

int runBackupBlack(const std::vector<std::string>& args) {
  if (args.size() > 1) {
    std::cerr << "usage: qtool backup-black [FOLDER]\n";
    return 2;
  }
  const PuzzleBackupModule module;
  const int saved = module.saveBlackPuzzles(args.empty() ? std::string() : args.front());
  std::cout << "saved " << saved << " black levels\n";
  return saved > 0 ? 0 : 1;
}

const bool registered = tool::registerCommand(
    "backup-black", "write every black level as JSON into SavePuzzles/ (or FOLDER)", &runBackupBlack, "[FOLDER]");

}  // namespace
}  // namespace qt
