// qtool fontchars: prints every distinct character of the string tables, sorted,
// so the text fonts can be built with exactly those glyphs.
//   qtool fontchars [--no-editor]
// --no-editor leaves out the characters the editors need ("[]{}(),.-_?!1234567890").
#include <iostream>
#include <string>
#include <vector>

#include "text/LabelCheck.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

int runFontChars(const std::vector<std::string>& args) {
  bool editorCharacters = true;
  for (const std::string& arg : args) {
    if (arg == "--no-editor") editorCharacters = false;
  }
  const FontCharacters chars = collectFontCharacters(loadAllStringTables().returnDataCopy(), editorCharacters);
  std::cerr << "characters: " << chars.characterCount << ", distinct: " << chars.differentCharacterCount << "\n";
  std::cout << chars.differentCharacters << "\n";
  return 0;
}

const bool registered = tool::registerCommand("fontchars", "print every character of the string tables, sorted",
                                              &runFontChars, "[--no-editor]");

}  // namespace
}  // namespace qt
