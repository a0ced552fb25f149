#pragma once
// One world of a universe: its kind, title and elements.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "progress/Element.h"

namespace qt {

class WorldEditor : public Component {
 public:
  enum class WorldType { Black = 0, Green = 1, Red = 2 };

  float widthFactor = 1.0f;
  WorldType worldType = WorldType::Black;
  std::string worldName;
  std::vector<Element> elements;  // at most 25, in authored order
  // Only for the world layout tool.
  std::vector<Vector2> backupPositions;
  bool canRevert = false;

  int elementCount() const { return static_cast<int>(elements.size()); }
  // The puzzle kind of one element: the folder its level comes from
  // ("Levels/Green/..."), so that a sky can mix kinds; else the world's.
  WorldType puzzleTypeOf(const Element& element) const;
};

const char* worldTypeName(WorldEditor::WorldType t);

struct Universe {
  std::vector<WorldEditor*> worlds;  // the ordinary worlds, at most 9
  WorldEditor* sky = nullptr;
};

}  // namespace qt
