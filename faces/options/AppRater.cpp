/*
 * Decides when to ask the player for a rating and carries out the answer. The request is placed on
 * the box once enough boots have been counted; a button on the prompt then records its answer in
 * the runtime save data and closes the prompt.
 */
#include "faces/options/AppRater.h"

#include "box/BoxController.h"
#include "core/Prefabs.h"
#include "faces/options/Links.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "progress/SaveData.h"

namespace qt {

bool Links::open(const char* url) { return Application::openURL(url); }

const char* Links::storeLink(PlatformKind platform) {
  switch (platform) {
    case PlatformKind::Mobile:
      return APP_STORE_LINK_ANDROID;
    case PlatformKind::Desktop:
      return APP_STORE_LINK_DESKTOP[0] != '\0' ? APP_STORE_LINK_DESKTOP : APP_STORE_PAGE;
    case PlatformKind::Web:
      return APP_STORE_PAGE;
  }
  return APP_STORE_PAGE;
}

// True only when the prompt was really placed. The save data is not changed here, so a prompt that
// found no place, or was left unanswered, stays due at the next call.
bool AppRater::requestAndroid() {
  const SaveData& save = SaveData::runtime;
  if (save.saveUniverses.empty()) {
    Log::error("[AppRater] Rate Request for Android Google Play -> Error: Could not load SaveData!");
    return false;
  }
  if (!save.showRateRequest || save.bootsSinceRateRequest < LAUNCHES_UNTIL_PROMPT) return false;
  if (!BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().appRaterGooglePlay)) return false;
  Log::info("[AppRater] Asking for a rating.");
  return true;
}

// Each answer reaches the save file at the end of its frame, as every change does.
void AppRater::NoThanks() { SaveData::runtime.showRateRequest = false; }

// Leaves showRateRequest on, so the prompt becomes due again once the count climbs back to
// LAUNCHES_UNTIL_PROMPT.
void AppRater::Later() { SaveData::runtime.bootsSinceRateRequest = 0; }

// The request is switched off before the link is tried, so asking ends even if no page opens.
void AppRater::RateNow() {
  SaveData::runtime.showRateRequest = false;
  const char* link = Links::storeLink(Application::platform());
  // A store application that cannot be reached still leaves the web page.
  if (!Links::open(link) && link != Links::APP_STORE_PAGE) Links::open(Links::APP_STORE_PAGE);
}

// The buttons hang under the prompt, so destroying the parent removes them together; without a
// parent only this button goes. The handlers call it last, after the answer is recorded, because
// it destroys the button's own object.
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

}  // namespace qt
