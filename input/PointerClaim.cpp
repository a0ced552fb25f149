/*
 * Keeps the name of the object that holds the current press, and a list of live SwipeBlock
 * handles. The first claim of a press wins until endIfReleased() clears it. Blocks list themselves
 * by address, so construction, moves and destruction must keep the list in step with the handles.
 */
#include "input/PointerClaim.h"

#include <algorithm>

#include "core/CrossInput.h"
#include "platform/Component.h"
#include "platform/SceneObject.h"

namespace qt {

std::string PointerClaim::owner_;

namespace {
std::vector<const SwipeBlock*>& blocks() {
  // Built on first use, so a block made during static initialisation finds it ready.
  static std::vector<const SwipeBlock*> list;
  return list;
}
}  // namespace

void PointerClaim::claim(const Component& owner) { take(owner.gameObject().name()); }

void PointerClaim::take(std::string owner) {
  if (!CrossInput::IsTap() || claimed()) return;
  // An unnamed object still claims.
  owner_ = owner.empty() ? std::string("?") : std::move(owner);
}

void PointerClaim::endIfReleased() {
  if (!CrossInput::IsTap()) owner_.clear();
}

SwipeBlock::SwipeBlock(std::string reason, std::function<bool()> holds)
    : reason_(std::move(reason)), holds_(std::move(holds)) {
  list();
}

SwipeBlock::~SwipeBlock() { unlist(); }

// The list holds addresses, so the new handle is listed itself, at the end, and the source is
// taken out.
SwipeBlock::SwipeBlock(SwipeBlock&& other) noexcept
    : reason_(std::move(other.reason_)), holds_(std::move(other.holds_)) {
  if (other.listed_) {
    other.unlist();
    list();
  }
}

SwipeBlock& SwipeBlock::operator=(SwipeBlock&& other) noexcept {
  if (this == &other) return *this;
  unlist();
  reason_ = std::move(other.reason_);
  holds_ = std::move(other.holds_);
  if (other.listed_) {
    other.unlist();
    list();
  }
  return *this;
}

void SwipeBlock::list() {
  blocks().push_back(this);
  listed_ = true;
}

void SwipeBlock::unlist() {
  if (!listed_) return;
  std::erase(blocks(), this);
  listed_ = false;
}

const SwipeBlock* SwipeBlock::standing() {
  for (const SwipeBlock* b : blocks())
    if (b->stands()) return b;
  return nullptr;
}

std::vector<std::string> SwipeBlock::standingReasons() {
  std::vector<std::string> reasons;
  for (const SwipeBlock* b : blocks())
    if (b->stands()) reasons.push_back(b->reason());
  return reasons;
}

// take() ignores the call without a press or with an earlier claim.
void SwipeBlock::claimHeldPress() {
  if (const SwipeBlock* b = standing()) PointerClaim::take(b->reason());
}

}  // namespace qt
