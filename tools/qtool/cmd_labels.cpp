// qtool labels: checks the string tables against the label keys in use.
//   qtool labels [KEY ...]
// Checks the keys the program looks up plus any KEY given; prints the missing
// labels and blank translations. Exit code 1 when any is found.
#include <iostream>
#include <string>
#include <vector>

#include "text/LabelCheck.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

int runLabels(const std::vector<std::string>& args) {
  const StringTables tables = loadAllStringTables();
  std::vector<LabelUse> uses = programLabelUses();
  for (const std::string& key : args) uses.push_back({key, "argument"});
  const LabelCheckReport report = checkLabels(tables, uses);
  std::cout << "entries loaded: " << tables.entries().size() << "\n" << report.text();
  return report.failed() ? 1 : 0;
}

const bool registered = tool::registerCommand("labels", "check the string tables against the keys in use", &runLabels);

}  // namespace
}  // namespace qt
