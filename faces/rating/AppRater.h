#pragma once
// The rating prompt: shown on a qualifying world visit once the game has been
// started seven times, until the player declines or rates.
#include "core/SingletonComponent.h"
#include "input/MonoMouseBehaviour.h"

namespace qt {

class AppRater : public SingletonComponent<AppRater> {
 public:
  static constexpr const char* kTypeName = "AppRater";
  static constexpr int LAUNCHES_UNTIL_PROMPT = 7;

  // Shows the prompt when the record allows it; answers whether it did.
  bool requestAndroid();
  bool requestStoreReview() { return requestAndroid(); }
  static void NoThanks();
  static void Later();
  static void RateNow();
};

// The prompt's three buttons; each closes the prompt.
class AppRaterButton : public NonLoadingMonoMouseBehaviour {
 public:
  enum class Choice { NoThanks, Later, RateNow };
  Choice choice = Choice::Later;
  void OnMonoMouseUp() override;
  void OnNoThanks();
  void OnLater();
  void OnRateNow();

 private:
  void closePrompt();
};

void registerRatingTemplates();

}  // namespace qt
