/*
 * Decides whether to ask for a rating, builds the prompt and carries out the answer. A request
 * passes the checks on the save and then places the prompt; a tap on one of its buttons runs the
 * matching static of the rater, and the whole prompt is destroyed. Requests and answers meet only
 * in two save settings: one that turns the question off for good and one that counts starts
 * towards the next one.
 */
#include "faces/rating/AppRater.h"

#include <cstring>

#include "box/BoxController.h"
#include "core/Prefabs.h"
#include "core/SharedLooks.h"
#include "faces/common/Links.h"
#include "faces/common/MapLooks.h"
#include "input/SwipeController.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progress/SaveData.h"
#include "text/TextFadeController.h"

namespace qt {

// Placing the prompt is itself the last check, so nothing is created until the settings have
// passed. Neither setting is changed here: a prompt that goes away unanswered can be shown again
// by the next request.
bool AppRater::requestAndroid() {
  const SaveData& save = SaveData::runtime;
  // An empty universe list is taken as a save that did not load, so its settings are not
  // consulted.
  if (save.progress.saveUniverses.empty()) {
    Log::error("[AppRater] Rate Request for Android Google Play -> Error: Could not load SaveData!");
    return false;
  }
  // With the limit at 7, a count of 6 is refused and a count of 7 passes.
  if (!save.settings.showRateRequest || save.settings.bootsSinceRateRequest < LAUNCHES_UNTIL_PROMPT) return false;
  if (!BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().appRaterGooglePlay)) return false;
  Log::info("[AppRater] Asking for a rating.");
  return true;
}

// Each answer reaches the save file at the end of its frame, as every change does.
void AppRater::NoThanks() { SaveData::runtime.settings.showRateRequest = false; }

// The request stays switched on, so the prompt can return once the count has reached the limit
// again.
void AppRater::Later() { SaveData::runtime.settings.bootsSinceRateRequest = 0; }

// The request is switched off before a link is tried, so the question does not come back even when
// no page opens.
void AppRater::RateNow() {
  SaveData::runtime.settings.showRateRequest = false;
  const char* link = Links::storeLink(Application::platform());
  // A store application that cannot be reached still leaves the web page.
  // By its text: the same literal may lie at two addresses in two files.
  if (!Links::open(link) && std::strcmp(link, Links::APP_STORE_PAGE) != 0) Links::open(Links::APP_STORE_PAGE);
}

// buildRater hangs each button directly under the prompt's root, so destroying the parent removes
// panel, texts and all three buttons. The tapped button goes too, which is why the callers do this
// last.
void AppRaterButton::closePrompt() {
  Transform* parent = transform().parent();
  scene().destroy(parent ? &parent->gameObject() : &gameObject());
}

void AppRaterButton::OnMonoMouseUp() {
  switch (choice) {
    case Choice::NoThanks:
      OnNoThanks();
      break;
    case Choice::Later:
      OnLater();
      break;
    case Choice::RateNow:
      OnRateNow();
      break;
  }
}

void AppRaterButton::OnNoThanks() {
  AppRater::NoThanks();
  closePrompt();
}

void AppRaterButton::OnLater() {
  AppRater::Later();
  closePrompt();
}

void AppRaterButton::OnRateNow() {
  AppRater::RateNow();
  closePrompt();
}

namespace {

const Color kPromptText{0.96f, 0.93f, 0.86f, 0.95f};

// The prompt in front of the map, its three answers under its question.
SceneObject* buildRater(Scene& s) {
  const MaterialReference& m = SharedLooks::Instance().materialReference;
  SceneObject* root = s.createObject("AppRaterGooglePlayPrefab");
  root->addComponent<BlockAllSwipes>();
  // The panel lies at -0.4 and the writing at -0.45, which keeps the writing in front.
  maplooks::addShape(s, root, "Panel", Mesh::quad(5.6f, 4.6f), {0.03f, 0.03f, 0.05f, 0.92f}, {0, 0, -0.4f}, true);
  maplooks::addLabel(s, root, "Title", "rate_prompt_title", {0, 1.5f, -0.45f}, 0.4f, m.goldColor, 5.0f, 0);
  auto* text = maplooks::addLabel(s, root, "Text", "rate_prompt_text", {0, 0.4f, -0.45f}, 0.26f, kPromptText, 4.8f, 0);
  text->rectSize = {4.8f, 1.2f};
  // The key serves as both object name and text key. Touch areas are 0.6 high and the rows below
  // are 0.6 apart, so they meet without overlapping: the first covers -0.4 to -1.0, the next -1.0
  // to -1.6.
  const auto button = [&](const char* key, AppRaterButton::Choice choice, float y) {
    SceneObject* o = s.createObject(key, &root->transform());
    o->transform().setLocalPosition({0, y, -0.45f});
    auto* col = o->addComponent<BoxCollider>();
    col->size = {4.0f, 0.6f, 0.2f};
    maplooks::addLabel(s, o, "Label", key, {0, 0, 0}, 0.28f,
                       choice == AppRaterButton::Choice::RateNow ? m.goldColor : kPromptText, 4.0f, 0);
    o->addComponent<AppRaterButton>()->choice = choice;
  };
  button("rate_now", AppRaterButton::Choice::RateNow, -0.7f);
  button("rate_later", AppRaterButton::Choice::Later, -1.3f);
  button("rate_no_thanks", AppRaterButton::Choice::NoThanks, -1.9f);
  return root;
}

}  // namespace

void registerRatingTemplates() { Resources::registerTemplate("Utility/AppRaterGooglePlayPrefab", buildRater); }

}  // namespace qt
