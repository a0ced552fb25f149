/*
 * Writes the settings as keys of the save file's JSON, reads them back, and counts launches
 * without overflowing. writeTo and readFrom have to pair the same key with the same field: a key
 * renamed on one side alone would no longer be found on loading, and that field would keep the
 * value it had before.
 */
#include "progress/Settings.h"

#include <limits>

#include "platform/Log.h"

namespace qt {

namespace {
// Signed overflow is undefined in C++, so a counter at the largest int is returned unchanged.
int saturatingIncrement(int counter) { return counter == std::numeric_limits<int>::max() ? counter : counter + 1; }
}  // namespace

void Settings::countLaunch() {
  // Tested before counting: the launch that reaches the limit passes silently, and the next one
  // warns.
  if (applicationBootCount == std::numeric_limits<int>::max() ||
      bootsSinceRateRequest == std::numeric_limits<int>::max())
    Log::warning("[SaveData] A launch counter is at its limit and stays there.");
  applicationBootCount = saturatingIncrement(applicationBootCount);
  bootsSinceRateRequest = saturatingIncrement(bootsSinceRateRequest);
}

// The keys keep the names older saves were written with.
void Settings::writeTo(Json& j) const {
  j["applicationBootCount"] = applicationBootCount;
  j["language"] = language;
  j["options_SoundEnabled"] = soundEnabled;
  j["options_GyroscopeEnabled"] = gyroscopeEnabled;
  j["options_HintsEnabled"] = hintsEnabled;
  j["tutorialDone_Swipe"] = swipeTutorialDone;
  j["tutorialDone_Midori"] = midoriTutorialDone;
  j["tutorialDone_Aka"] = akaTutorialDone;
  j["tutorialDone_OpenSky"] = openSkyTutorialDone;
  j["shopEnabled"] = shopEnabled;
  j["showRateRequest"] = showRateRequest;
  j["bootsSinceRateRequest"] = bootsSinceRateRequest;
}

// A type error partway leaves the fields read before it already replaced, so a caller needing all
// or nothing must read into a copy.
void Settings::readFrom(const Json& j) {
  json::readField(j, "applicationBootCount", applicationBootCount);
  json::readField(j, "language", language);
  json::readField(j, "options_SoundEnabled", soundEnabled);
  json::readField(j, "options_GyroscopeEnabled", gyroscopeEnabled);
  json::readField(j, "options_HintsEnabled", hintsEnabled);
  json::readField(j, "tutorialDone_Swipe", swipeTutorialDone);
  json::readField(j, "tutorialDone_Midori", midoriTutorialDone);
  json::readField(j, "tutorialDone_Aka", akaTutorialDone);
  json::readField(j, "tutorialDone_OpenSky", openSkyTutorialDone);
  json::readField(j, "shopEnabled", shopEnabled);
  json::readField(j, "showRateRequest", showRateRequest);
  json::readField(j, "bootsSinceRateRequest", bootsSinceRateRequest);
}

}  // namespace qt
