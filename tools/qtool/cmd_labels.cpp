// qtool labels: checks the string tables against the label keys in use.
//   qtool labels [KEY ...]
// Checks the keys the program looks up, every key the content uses (world
// names, vocabulary keywords, story paragraphs, tutorial texts of the levels)
// and any KEY given; prints narrative elements without a story page, the
// missing labels, blank translations and languages an entry leaves out.
// Exit code 1 when any is found.
// A puzzle of an ordinary world whose key is "-" (no word) is reported
// unless the tables hold a label "-".
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "narrative/NarrativeEditor.h"
#include "platform/Application.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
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

// The paragraph keys of a narrative element, or nothing when it carries no story page.
std::optional<std::vector<std::string>> storyKeys(Scene& scene, const Element& element) {
  if (!element.elementObject) return std::nullopt;
  SceneObject* page = scene.instantiate(element.elementObject);
  const NarrativeEditor* editor = page ? page->getComponent<NarrativeEditor>() : nullptr;
  std::optional<std::vector<std::string>> keys;
  if (editor) {
    keys.emplace();
    for (const TouchTextSetup& setup : editor->touchTextSetups) keys->push_back(setup.keyword);
  }
  if (page) scene.destroyImmediate(page);
  return keys;
}

std::vector<LabelUse> contentLabelUses(LabelCheckReport& report) {
  LaunchOptions options;
  options.headless = true;
  options.assetsDir = Resources::assetsRoot();
  Application::setupForTests(options);
  NarrativeEditor::registerDefinitionKind();
  Scene scene;
  std::vector<LabelUse> uses;
  const std::vector<Universe> universes = ContentLoader::load(scene);
  for (size_t u = 0; u < universes.size(); ++u) {
    const int ui = static_cast<int>(u);
    std::vector<std::pair<int, const WorldEditor*>> worlds;
    for (size_t w = 0; w < universes[u].worlds.size(); ++w)
      worlds.emplace_back(static_cast<int>(w), universes[u].worlds[w]);
    if (universes[u].sky) worlds.emplace_back(9, universes[u].sky);
    for (const auto& [w, world] : worlds) {
      if (!world) continue;
      const bool sky = world == universes[u].sky;
      const std::string where = "U " + std::to_string(u) + ", W " + std::to_string(w);
      if (usesKey(world->worldName)) uses.push_back({world->worldName, where + " (world name)"});
      for (size_t e = 0; e < world->elements.size(); ++e) {
        const int ei = static_cast<int>(e);
        const Element& element = world->elements[e];
        if (!element.isPuzzle()) {
          const auto keys = storyKeys(scene, element);
          if (!keys) report.addContentProblem(missingNarrativeEditor(ui, w, ei));
          for (const std::string& key : keys.value_or(std::vector<std::string>{}))
            uses.push_back(LabelUse::element(ui, w, ei, true, key));
          continue;
        }
        // Sky puzzles give instruments, not words.
        if (!sky || usesKey(element.contentKeyword))
          uses.push_back(LabelUse::element(ui, w, ei, false, element.contentKeyword));
        const std::string tutorial = tutorialTextOf(element.definition);
        if (usesKey(tutorial)) uses.push_back(LabelUse::element(ui, w, ei, false, tutorial));
      }
    }
  }
  return uses;
}

int runLabels(const std::vector<std::string>& args) {
  const StringTables tables = loadAllStringTables();
  LabelCheckReport report;
  std::vector<LabelUse> uses = programLabelUses();
  for (LabelUse& use : contentLabelUses(report)) uses.push_back(std::move(use));
  for (const std::string& key : args) uses.push_back({key, "argument"});
  examineLabels(tables, uses, report);
  std::cout << "entries loaded: " << tables.entries().size() << "\n" << report.text();
  return report.failed() ? 1 : 0;
}

const bool registered =
    tool::registerCommand("labels", "check the string tables against the keys in use", &runLabels, "[KEY...]");

}  // namespace
}  // namespace qt
