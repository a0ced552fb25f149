#pragma once
// The map of the current world: one icon per element at its fitted place,
// lines between open linked elements, the focus on the element to play next,
// the world's name, drifting particles, and the popup waves that show what
// changed since the map was last built.
#include <string>
#include <vector>

#include "box/Face.h"
#include "faces/world/WorldMap.h"
#include "platform/Json.h"
#include "progress/Element.h"

namespace qt {

class WorldEditor;
class WorldElementIcon;
class WorldElementLine;
class TextFadeController;

struct WorldLineData {
  int from = 0, to = 0;
};

class WorldFace : public Face {
 public:
  static constexpr float lineSpaceToButtons = worldmap::lineSpaceToButtons;
  static constexpr float elementPopupEachDelay = worldmap::elementPopupEachDelay;
  // Room the map leaves around the fitted icons: the name above, the hint texts below.
  static constexpr Vector2 targetDimensionOffsets{-1.5f, -6.2f};

  enum class Feedback { None, New, Completed, Perfected };

  void init() override;
  void writeState(Json& face) const override;

  // Fits the elements' positions to the face (static: the sky map uses it too).
  static void resizeWorld(const WorldEditor& worldEditor, std::vector<Element>& elements);
  // The tap radius of icon `i`: `largest`, or half the way to its nearest neighbour.
  static float tapRadius(const std::vector<Element>& elements, size_t i, float largest);

  const std::vector<Element>& elements() const { return clonedElements; }
  const std::vector<WorldElementIcon*>& icons() const { return icons_; }
  const std::vector<WorldLineData>& lines() const { return worldLines; }
  const worldmap::Plan& plan() const { return plan_; }
  int focus() const { return needsFocusCreation || focusCreated_ ? focusIndex : -1; }
  bool focusCreated() const { return focusCreated_; }
  Feedback feedback() const { return feedback_; }
  static const char* feedbackName(Feedback f);

 protected:
  void onUpdate() override;

 private:
  void createWorld();
  void createWorldIcons();
  void createInstantLine(int from, int to, bool animated, float delay);
  void updateFocusTimer();
  void createFocus(WorldElementIcon& icon);
  void doOnceAfterLoading();
  void adjustSwipes();
  void createFeedback();
  void createBottomText(const std::string& key);

  std::vector<WorldLineData> worldLines;
  std::vector<Element> clonedElements;
  std::vector<WorldElementIcon*> icons_;
  worldmap::Plan plan_;
  std::string worldNameKey_;
  bool afterLoadingDone = false;
  int focusIndex = -1;
  bool needsFocus = false;
  bool needsFocusCreation = false;
  bool focusCreated_ = false;
  float focusTimer = 0;
  WorldElementIcon* focusObject = nullptr;
  Feedback feedback_ = Feedback::None;
};

}  // namespace qt
