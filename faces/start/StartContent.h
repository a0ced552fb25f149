#pragma once
// The content of the start and swipe-tutorial faces.
#include "input/MonoMouseBehaviour.h"

namespace qt {

// Leaves the start face: to the overview, or in the developer and store-preview
// modes straight to a puzzle.
class FaceLoadButton : public NonLoadingMonoMouseBehaviour {
 public:
  void OnMonoMouseUp() override;
  // A player who has finished a puzzle before goes from the start straight
  // back to the map left (one more tap opens the puzzle); a new one meets the
  // overview of universes first.
  static bool continuesWhereLeft();

 protected:
  void onUpdate() override;

 private:
  void loadPreview();
};

// Queues the swipe tutorial once per save record.
class LoadSwipeTutorialAfterStart : public Component {
 protected:
  void onFirstFrame() override;
};

// Shows a demonstration stroke every 2.5 s while the box rests.
class SpecialSwipeTutorial : public Component {
 public:
  float timer = 2.5f;
  float swipeY = -4.0f;
  float swipeWidth = 6.0f;
  int strokesShown = 0;

 protected:
  void onFirstFrame() override;
  void onUpdate() override;
};

void registerStartTemplates();

}  // namespace qt
