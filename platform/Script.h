#pragma once
// Scripted input: one event per line, "FRAME down X Y", "FRAME move X Y",
// "FRAME up X Y", "FRAME key NAME", "FRAME pause", "FRAME resume", "FRAME
// resize W H"; X and Y in window pixels from the top-left corner, W and H the
// screen's new size in pixels; '#' starts a comment.
#include <cstdint>
#include <string>
#include <vector>

namespace qt {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Key, Pause, Resume, Resize };
  static constexpr int MAX_SCREEN_SIDE = 16384;  // a resize beyond is not a screen
  int64_t frame = 0;
  Kind kind = Kind::Down;
  float x = 0, y = 0;  // a resize: the width and height
  std::string key;
};

class InputScript {
 public:
  // Bad lines are logged with their number and skipped.
  static InputScript parse(const std::string& text);
  const std::vector<ScriptEvent>& events() const { return events_; }
  // Events of `frame`, in file order.
  std::vector<ScriptEvent> eventsAt(int64_t frame);
  bool finished() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace qt
