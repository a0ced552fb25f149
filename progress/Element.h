#pragma once
// One element of a world: a puzzle or a story page, its place on the map and
// the elements it leads to.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace qt {

struct Element {
  enum class ElementType { Puzzle = 0, Narrative = 1 };
  enum class Progress { Locked = 0, Unlocked = 1, Completed = 2, Perfected = 3 };

  ElementType elementType = ElementType::Puzzle;
  bool isTutorial = false;
  Progress progress = Progress::Locked;  // display copy, filled by the map faces
  TemplatePtr elementObject;             // the authored content, instantiated by the face
  Vector2 buttonLocation;
  std::string contentKeyword;
  std::vector<int> elementsNext{0};
  Ref<SceneObject> elementButton;
  std::string definition;  // resource path of the content the element was read from

  bool isPuzzle() const { return IsPuzzle(elementType); }
  bool isLocked() const { return IsLocked(progress); }
  bool isUnlocked() const { return IsUnlocked(progress); }
  bool isCompleted() const { return IsCompleted(progress); }
  bool isPerfected() const { return IsPerfected(progress); }
  static bool IsPuzzle(ElementType t) { return t == ElementType::Puzzle; }
  static bool IsLocked(Progress p) { return p == Progress::Locked; }
  static bool IsUnlocked(Progress p) { return p == Progress::Unlocked; }
  static bool IsCompleted(Progress p) { return p == Progress::Completed; }
  static bool IsPerfected(Progress p) { return p == Progress::Perfected; }

  Element getClone() const { return *this; }
};

const char* progressName(Element::Progress p);

}  // namespace qt
