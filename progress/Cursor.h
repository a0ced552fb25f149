#pragma once
// Where the player is: a universe, a world in it (its last slot is the sky)
// and an element of that world. Not saved: a launch starts at the first.
#include <string>
#include <vector>

#include "progress/Element.h"

namespace qt {

struct SaveWorld {
  std::vector<Element::Progress> saveElements;
  bool operator==(const SaveWorld&) const = default;
};

struct SaveUniverse {
  std::vector<SaveWorld> saveWorlds;
  bool operator==(const SaveUniverse&) const = default;
};

// A position of the cursor as a value, to go back to it later.
struct SaveCache {
  int universe = 0, world = 0, element = 0;
  SaveCache() = default;
  SaveCache(int u, int w, int e) : universe(u), world(w), element(e) {}
};

class Cursor {
 public:
  // The position as it was set, unrepaired: for going back to it.
  SaveCache at() const { return {universe_, world_, element_}; }
  void moveTo(const SaveCache& c);

  // The way to read the position: one outside the record's slots is put back
  // to its first (with an error logged), so that no index taken from it can
  // fall outside them.
  int universe(const std::vector<SaveUniverse>& slots);
  int world(const std::vector<SaveUniverse>& slots);
  int element(const std::vector<SaveUniverse>& slots);

  void setUniverse(int u) { universe_ = u; }
  void setWorld(int w) { world_ = w; }
  void setElement(int e) { element_ = e; }
  bool isUniverse(int u) const { return universe_ == u; }
  bool isWorld(int w) const { return world_ == w; }

  void decrementWorld();
  bool incrementWorld(int worldCount);
  // False, staying on the first element, when there is none before.
  bool decrementElement();

  // "UU_WW_EE", for the log.
  std::string locationName() const;

 private:
  // The progression rules in SaveData move the cursor by what the record holds.
  friend class SaveData;
  int universe_ = 0, world_ = 0, element_ = 0;
};

}  // namespace qt
