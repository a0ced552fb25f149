#pragma once
// The documentation walk: every element of every universe in turn, each shown
// for a few seconds and photographed into "Screenshots/Elements/uu_ww_ee.png"
// under the working folder; after the last element the game quits.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Int3.h"
#include "platform/Component.h"
#include "progress/WorldEditor.h"

namespace qt {

// The order of the walk over a content's shape: universes, their worlds, then
// their sky (at the sky's world slot), element by element.
class DocumentationWalk {
 public:
  struct World {
    int index = 0;  // the world index the cursor takes
    int elements = 0;
  };
  DocumentationWalk(std::vector<std::vector<World>> universes) : universes_(std::move(universes)) {}
  static DocumentationWalk ofContent(const std::vector<Universe>& universes, int skySlot);

  std::optional<Int3> first() const;
  // The location after `at`, or nothing after the last element of the last universe.
  std::optional<Int3> next(const Int3& at) const;
  // "uu_ww_ee.png", each index with two digits.
  static std::string fileName(const Int3& at);
  int locationCount() const;

 private:
  std::optional<Int3> firstFrom(size_t universe, size_t world) const;
  std::vector<std::vector<World>> universes_;
};

class DocumentationStepper : public Component {
 public:
  // The texts of a face take about five seconds to fade in after its turn.
  float secondsPerElement = 6;
  float timer = 6;

  // Where a photograph goes (unset: a PNG of the frame) and what ends the
  // walk (unset: the game quits); tests set both.
  std::function<void(const std::string& file)> capture;
  std::function<void()> finished;

  const std::optional<Int3>& location() const { return location_; }
  const std::string& folder() const { return folder_; }
  int photographed() const { return photographed_; }

 protected:
  // Before the box's first frame: the walk starts on its first element.
  void onCreate() override;
  void onUpdate() override;

 private:
  void photograph();
  void finish();
  void advance();
  std::optional<DocumentationWalk> walk_;
  std::optional<Int3> location_;
  std::string folder_;
  bool advanceNext_ = false;
  int photographed_ = 0;
};

}  // namespace qt
