/*
 * Copies the black levels from the resources into a backup folder, going through the parser
 * instead of copying bytes: each text is parsed into a BlackLevel, turned back into JSON and
 * written out. A level that cannot be loaded, parsed or written is skipped and the run goes on.
 */
#include "devtools/PuzzleBackupModule.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace qt {

Json blackLevelToJson(const BlackLevel& level) {
  Json j = Json::object();
  j["idealPuzzleScore"] = level.idealPuzzleScore;
  j["widthFactor"] = level.widthFactor;
  // An empty tutorial text leaves its key out, whereas the three lists below are written even when
  // empty.
  if (!level.tutorialText.empty()) j["tutorialText"] = level.tutorialText;
  Json moons = Json::array();
  for (const BlackLevelMoon& m : level.moons)
    moons.push_back({{"position", {m.position.x, m.position.y}}, {"dropCount", m.dropCount}});
  j["moons"] = moons;
  Json dancers = Json::array();
  for (const BlackLevelDancer& d : level.dancers)
    dancers.push_back({{"startMoon", d.startMoon}, {"endMoon", d.endMoon}, {"dropCount", d.dropCount}});
  j["dancers"] = dancers;
  Json lines = Json::array();
  for (const BlackLevelTutorialLine& l : level.tutorialLines)
    lines.push_back({{"startStar", l.startStar}, {"endStar", l.endStar}});
  j["tutorialLines"] = lines;
  return j;
}

int PuzzleBackupModule::saveBlackPuzzles(const std::string& folder) const {
  Log::info("[PuzzleBackupModule] Saving Black Puzzles ...");
  const std::string out = folder.empty() ? FileSystem::currentDirectory() + "/SavePuzzles" : folder;
  if (!FileSystem::makeDirectories(out)) {
    Log::error("[PuzzleBackupModule] Cannot create the folder " + out);
    return 0;
  }
  int count = 0;
  for (const std::string& path : Resources::listFolder(PATH_PUZZLES_BLACK, ".json")) {
    const auto text = Resources::loadText(path);
    if (!text) continue;
    const BlackLevelResult parsed = parseBlackLevel(*text);
    if (!parsed) continue;  // the reader has said why
    std::string file = out;
    file += "/";
    // With no slash in the path, find_last_of gives npos and npos + 1 wraps to 0, so the whole
    // path is kept.
    file += path.substr(path.find_last_of('/') + 1);
    file += ".dat";
    // Only files that were written count, so the total can be lower than the number of levels
    // listed.
    if (FileSystem::writeFileAtomic(file, json::pretty(blackLevelToJson(parsed.level)) + "\n"))
      ++count;
    else
      Log::error("[PuzzleBackupModule] Could not write " + file);
  }
  Log::info("[PuzzleBackupModule] Saved " + std::to_string(count) + " puzzles.");
  return count;
}

}  // namespace qt
