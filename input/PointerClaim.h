#pragma once
// Who the press in progress belongs to, and what keeps the box from swiping.
//
// A piece that takes a press for itself (a line, a space or a path being
// drawn, a button held) claims the pointer: the claim stands until that press
// is released, and while it stands the box does not swipe, even if the piece
// lets go early or is gone. A face that must not be turned for a while for a
// reason of its own holds a named SwipeBlock instead; the swipe asks the
// standing blocks every frame.
#include <functional>
#include <string>
#include <vector>

namespace qt {

class Component;

class PointerClaim {
 public:
  // `owner` takes the press in progress; without a press held it takes nothing.
  static void claim(const Component& owner);
  static bool claimed() { return !owner_.empty(); }
  // The claiming object's name, "" while the pointer is free.
  static const std::string& owner() { return owner_; }
  // Once per frame after all other work: a press no longer held frees the pointer.
  static void endIfReleased();
  // A new scene starts with a free pointer.
  static void reset() { owner_.clear(); }

 private:
  static void take(std::string owner);
  friend class SwipeBlock;
  static std::string owner_;
};

// A reason the box may not swipe, owned by whoever holds the handle: it
// stands while the handle lives and, when given, `holds` answers true.
class SwipeBlock {
 public:
  SwipeBlock() = default;
  explicit SwipeBlock(std::string reason, std::function<bool()> holds = {});
  ~SwipeBlock();
  SwipeBlock(SwipeBlock&& other) noexcept;
  SwipeBlock& operator=(SwipeBlock&& other) noexcept;
  SwipeBlock(const SwipeBlock&) = delete;
  SwipeBlock& operator=(const SwipeBlock&) = delete;

  const std::string& reason() const { return reason_; }
  bool stands() const { return listed_ && (!holds_ || holds_()); }

  // The first standing block, or null.
  static const SwipeBlock* standing();
  // The reasons of every standing block, for the state.
  static std::vector<std::string> standingReasons();
  // A block that stands while the pointer is held claims that press too, so
  // it stays unswipeable when the block ends before it is released.
  static void claimHeldPress();

 private:
  void list();
  void unlist();
  std::string reason_;
  std::function<bool()> holds_;
  bool listed_ = false;
};

}  // namespace qt
