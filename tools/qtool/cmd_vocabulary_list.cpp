// qtool vocabulary-list OUT: writes the words to speak, one "key<TAB>kana"
// line per table entry whose label starts with "voc_", in table order; the
// text the synthesiser reads: the kana as they are spoken, or phonemes where
// its kana reading goes wrong (SpokenKana.h).
// The file is only rewritten when its content changes, so the spoken clips
// are not made again for nothing. Exit code 1 when an entry has no Japanese.
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "text/LabelCheck.h"
#include "tools/qtool/Command.h"
#include "tools/qtool/SpokenKana.h"

namespace qt {
namespace {

int runVocabularyList(const std::vector<std::string>& args) {
  if (args.size() != 1) {
    std::cerr << "usage: qtool vocabulary-list OUT\n";
    return 2;
  }
  const StringTables tables = loadAllStringTables();
  const std::string japanese = Languages::GetLanguageName(Language::Japanese);
  std::ostringstream list;
  list << "# key\ttext to speak (kana, or [[phonemes]]), from the string tables\n";
  std::set<std::string> seen;
  int words = 0, missing = 0;
  for (const XMLData& entry : tables.entries()) {
    if (entry.label.rfind("voc_", 0) != 0 || !seen.insert(entry.label).second) continue;
    std::string kana;
    for (const XMLTranslation& t : entry.translations) {
      if (t.languageName == japanese) {
        kana = t.content;
        break;
      }
    }
    for (char& c : kana) {
      if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    }
    if (kana.find_first_not_of(' ') == std::string::npos) {
      std::cerr << "[vocabulary-list] " << entry.label << " has no Japanese text\n";
      ++missing;
      continue;
    }
    list << entry.label << '\t' << tool::spokenText(kana) << '\n';
    ++words;
  }
  const std::string& out = args[0];
  std::ifstream old(out, std::ios::binary);
  std::ostringstream oldText;
  oldText << old.rdbuf();
  if (!old || oldText.str() != list.str()) {
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << list.str();
    if (!file) {
      std::cerr << "[vocabulary-list] cannot write " << out << "\n";
      return 1;
    }
  }
  std::cout << "vocabulary-list: " << words << " words, " << missing << " without Japanese\n";
  return missing > 0 ? 1 : 0;
}

const bool registered = tool::registerCommand(
    "vocabulary-list", "list the vocabulary words with their kana for speaking", &runVocabularyList, "OUT");

}  // namespace
}  // namespace qt
