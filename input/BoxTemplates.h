#pragma once

namespace qt {

// The templates of the box and the swipes: the box side of every face, the
// swipe glow quad, the tutorial stroke and the touch ring.
void registerBoxTemplates();

}  // namespace qt
