// qtool labels: checks the string tables against the label keys in use.
//   qtool labels [KEY ...]
// Checks the keys the program looks up, every key the content uses (world
// names, vocabulary keywords, tutorial texts of the levels) and any KEY given;
// prints the missing labels and blank translations. Exit code 1 when any is found.
#include <iostream>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "progress/ContentLoader.h"
#include "text/LabelCheck.h"
#include "tools/qtool/Command.h"

namespace qt {
namespace {

bool usesKey(const std::string& key) { return !key.empty() && key != "-"; }

// The tutorial text a level definition names, if any.
std::string tutorialTextOf(const std::string& definition) {
  if (definition.empty()) return {};
  const auto text = Resources::loadText(definition);
  const auto j = text ? json::parse(*text) : std::nullopt;
  if (!j || !j->is_object() || !j->contains("tutorialText") || !(*j)["tutorialText"].is_string()) return {};
  return (*j)["tutorialText"].get<std::string>();
}

std::vector<LabelUse> contentLabelUses() {
  LaunchOptions options;
  options.headless = true;
  options.assetsDir = Resources::assetsRoot();
  Application::setupForTests(options);
  Scene scene;
  std::vector<LabelUse> uses;
  const std::vector<Universe> universes = ContentLoader::load(scene);
  for (size_t u = 0; u < universes.size(); ++u) {
    std::vector<std::pair<int, const WorldEditor*>> worlds;
    for (size_t w = 0; w < universes[u].worlds.size(); ++w) worlds.emplace_back(static_cast<int>(w), universes[u].worlds[w]);
    if (universes[u].sky) worlds.emplace_back(9, universes[u].sky);
    for (const auto& [w, world] : worlds) {
      if (!world) continue;
      const std::string where = "U " + std::to_string(u) + ", W " + std::to_string(w);
      if (usesKey(world->worldName)) uses.push_back({world->worldName, where + " (world name)"});
      for (size_t e = 0; e < world->elements.size(); ++e) {
        const Element& element = world->elements[e];
        const bool narrative = !element.isPuzzle();
        if (usesKey(element.contentKeyword))
          uses.push_back(LabelUse::element(static_cast<int>(u), w, static_cast<int>(e), narrative, element.contentKeyword));
        const std::string tutorial = tutorialTextOf(element.definition);
        if (usesKey(tutorial)) uses.push_back(LabelUse::element(static_cast<int>(u), w, static_cast<int>(e), narrative, tutorial));
      }
    }
  }
  return uses;
}

int runLabels(const std::vector<std::string>& args) {
  const StringTables tables = loadAllStringTables();
  std::vector<LabelUse> uses = programLabelUses();
  for (LabelUse& use : contentLabelUses()) uses.push_back(std::move(use));
  for (const std::string& key : args) uses.push_back({key, "argument"});
  const LabelCheckReport report = checkLabels(tables, uses);
  std::cout << "entries loaded: " << tables.entries().size() << "\n" << report.text();
  return report.failed() ? 1 : 0;
}

const bool registered = tool::registerCommand("labels", "check the string tables against the keys in use", &runLabels);

}  // namespace
}  // namespace qt
