// qtool labels over story pages: paragraph keys, pages that are missing, and
// puzzles that teach no word.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "narrative/NarrativePage.h"
#include "platform/Json.h"
#include "platform/Resources.h"
#include "tests/support/TestScene.h"
#include "text/LabelCheck.h"

namespace qt {
namespace {

namespace fs = std::filesystem;

// Returns what the command printed, or an empty string if it could not be started. The exit status
// is dropped, so callers judge by the text alone. Lines longer than the buffer arrive in pieces
// and are joined again by appending.
std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  pclose(pipe);
  return out;
}

TEST(NarrativeLabels, TheMissingPageLineNamesTheElement) {
  EXPECT_EQ(missingNarrativeEditor(0, 0, 6), "Marked as Narrative but not containing NarrativeEditor: U 0, W 0, E 6");
  LabelCheckReport report;
  // A content problem alone must make the report fail, even with no label examined.
  report.addContentProblem(missingNarrativeEditor(0, 1, 7));
  EXPECT_TRUE(report.failed());
  EXPECT_NE(report.text().find("U 0, W 1, E 7\n"), std::string::npos);
}

// Pages written ahead are not named by any world yet, so the tool does not see them.
TEST(NarrativeLabels, EveryShippedPageReadsAndIsDrawnAndTranslated) {
  test::TestEnvironment env("pages");
  const StringTables tables = loadAllStringTables();
  const auto pages = Resources::listFolder("Narratives", ".json");
  ASSERT_GE(pages.size(), 2u);
  for (const std::string& path : pages) {
    // A file that cannot be loaded reaches the parser as empty text, so the failure is reported
    // below with its path.
    const auto parsed = parseNarrativePage(Resources::loadText(path).value_or(""));
    ASSERT_TRUE(parsed) << path << ": " << parsed.error;
    const NarrativePage& page = *parsed.page;
    EXPECT_TRUE(Resources::locate(page.artwork, {".png"})) << path << " is not drawn";
    EXPECT_GE(page.touchTextSetups.size(), 2u) << path;
    EXPECT_LE(page.touchTextSetups.size(), 5u) << path;
    std::vector<LabelUse> uses;
    // The path goes along with the keyword, so a failing label can be traced to its page.
    for (const TouchTextSetup& s : page.touchTextSetups) uses.push_back({s.keyword, path});
    const LabelCheckReport report = checkLabels(tables, uses);
    EXPECT_FALSE(report.failed()) << report.text();
    // Checked per language, because a translation can lose a closing mark that the other languages
    // have.
    for (const TouchTextSetup& s : page.touchTextSetups)
      for (const int language : Languages::GetSupportedLanguages())
        EXPECT_EQ(StringTables::GetQuotationCount(tables.returnContent(s.keyword, language)) % 2, 0)
            << s.keyword << " in " << language << ": quotation marks come in pairs";
  }
}

TEST(NarrativeLabels, ToolReportsAPageThatIsMissingAndAPuzzleWithoutWord) {
  // Works on a copy of the assets, since the world file is about to be changed and other tests
  // read the originals.
  const std::string assets = test::makeTempFolder("labels-assets");
  for (const char* folder : {"Content", "Localization", "Narratives", "Levels"})
    fs::copy(fs::path(QT_ASSETS_DIR) / folder, fs::path(assets) / folder, fs::copy_options::recursive);
  const fs::path worldFile = fs::path(assets) / "Content/universe_0/world_00.json";
  std::ifstream in(worldFile);
  std::stringstream text;
  text << in.rdbuf();
  Json world = *json::parse(text.str());
  // Two separate faults are planted: element 6 points to a page that does not exist, and element 1
  // has a dash as its keyword.
  world["elements"][6]["definition"] = "Narratives/no_such_page";
  world["elements"][1]["contentKeyword"] = "-";
  // The stream is a temporary that closes at the end of this statement, so the file is fully
  // written before the tool starts.
  std::ofstream(worldFile) << world.dump(2);

  const std::string out =
      run(std::string("'") + QT_BINARY_DIR + "/tools/qtool/qtool' --assets '" + assets + "' labels 2>/dev/null");
  EXPECT_NE(out.find("Marked as Narrative but not containing NarrativeEditor: U 0, W 0, E 6\n"), std::string::npos)
      << out;
  EXPECT_NE(out.find("U 0, W 0, E 1 (Puzzle): -\n"), std::string::npos) << out;
  // The other page is read: its paragraph keys are examined and found.
  EXPECT_EQ(out.find("(Narrative)"), std::string::npos) << out;
  // The checks above are EXPECTs, which do not leave the test, so the folder is removed even after
  // one of them fails.
  fs::remove_all(assets);
}

}  // namespace
}  // namespace qt
