/*
 * Assembles the developer components on one object and reports what they show. addDeveloperTools
 * creates the object under a fixed name, and writeDeveloperState finds it again by that name, so
 * the two strings must match. DeveloperOptions then watches the box and adds unlock buttons to new
 * faces; the state report reads those buttons back from the face, not from the tools object.
 */
#include "devtools/DeveloperTools.h"

#include "box/BoxController.h"
#include "devtools/CaptureTransparent.h"
#include "devtools/CheatCodes.h"
#include "devtools/CreditsButtonUnlock.h"
#include "devtools/DebugReadouts.h"
#include "devtools/DocumentationStepper.h"
#include "devtools/ShowFPS.h"
#include "faces/options/OptionsContent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/text/ScreenLabel.h"

namespace qt {

SceneObject* addDeveloperTools(Scene& scene, GameMode mode, const DeveloperToolsSetup& setup) {
  if (mode != GameMode::Developer) return nullptr;
  SceneObject* tools = scene.createObject("DeveloperTools");
  tools->addComponent<CheatCodes>();
  tools->addComponent<AudioByHotkey>();
  auto* capture = tools->addComponent<CaptureTransparent>();
  // The lists are copied, but they hold plain pointers, so the cameras and backdrop objects must
  // stay alive for as long as captures can be taken.
  capture->cameras = setup.cameras;
  capture->backdrop = setup.backdrop;
  tools->addComponent<showFPS>();
  tools->addComponent<DebugShowElement>();
  tools->addComponent<DebugTouchPressure>();
  tools->addComponent<DeveloperOptions>();
  return tools;
}

SceneObject* addDocumentationStepper(Scene& scene) {
  SceneObject* object = scene.createObject("DocumentationStepper");
  object->addComponent<DocumentationStepper>();
  return object;
}

// These keys and the folder repeat the defaults in CheatCodes, AudioByHotkey and
// CaptureTransparent as plain text; change them together.
std::string developerKeysHelp() {
  return "\nKeys in the developer mode (--mode developer):\n"
         "  L                       lock the current world but its first element\n"
         "  P                       perfect the current world (the cheat wins: no pause key here)\n"
         "  W                       next display language\n"
         "  M                       next note of the scale\n"
         "  H, J, K                 the map's pop-up sounds: start, continued, end\n"
         "  T                       screenshot with a transparent background into ./ScreenshotsTransparent/\n";
}

void writeDeveloperState(Scene& scene, Json& state) {
  SceneObject* tools = scene.find("DeveloperTools");
  if (!tools) return;
  Json developer = Json::object();
  if (const auto* fps = tools->getComponent<showFPS>())
    developer["fps"] = fps->TEXT_fps ? fps->TEXT_fps->text : std::string();
  if (const auto* element = tools->getComponent<DebugShowElement>())
    developer["element"] = element->label() ? element->label()->text : std::string();
  Json buttons = Json::array();
  // Without a face the array stays empty, but the unlockButtons key is still written.
  if (SceneObject* face = BoxController::Instance().newFace())
    for (const CreditsButtonUnlock* b : face->getComponentsInChildren<CreditsButtonUnlock>()) {
      const Vector3 p = b->transform().position();
      buttons.push_back({{"type", b->buttonType == CreditsButtonUnlock::ButtonType::UnlockAll ? "all" : "half"},
                         {"position", {p.x, p.y}}});
    }
  developer["unlockButtons"] = buttons;
  state["developer"] = developer;
}

void DeveloperOptions::onLateUpdate() {
  SceneObject* face = BoxController::Instance().newFace();
  // Comparing with the last face limits the work to a change of face; otherwise every frame would
  // add another row of buttons.
  if (lastFace_ == face) return;
  // Remembered before the search, so a face without options content isn't searched again each
  // frame.
  lastFace_ = face;
  if (!face) return;
  if (auto* options = face->getComponentInChildren<OptionsContent>()) addUnlockButtons(scene(), options->gameObject());
}

}  // namespace qt
