#pragma once
// One world of a universe: its kind, title, colours and elements.
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "progress/Element.h"

namespace qt {

// A world's own colours: the lacquer of its map and puzzle faces and the paper
// of its story pages. A world without one wears its kind's look.
struct WorldPalette {
  Color lacquer;         // the body of the lacquer
  Color deep;            // the cloudy depths in it
  Color paper;           // the pulp of its story pages
  float pattern = 1.0f;  // size of the lacquer's clouds; above 1 larger and calmer
};

class WorldEditor : public Component {
 public:
  enum class WorldType { Black = 0, Green = 1, Red = 2 };

  float widthFactor = 1.0f;
  WorldType worldType = WorldType::Black;
  std::string worldName;
  std::vector<Element> elements;  // at most 25, in authored order
  std::optional<WorldPalette> palette;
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
