/*
 * Settles which keys the desktop window keeps for itself and what size the window opens at; both
 * functions work only from their arguments.
 */
#include "platform/DesktopKeys.h"

#include <algorithm>

namespace qt {

WindowKeyAction windowKeyAction(const std::string& key, const WindowKeyContext& context) {
  if (key == "Escape") return context.fullscreen ? WindowKeyAction::LeaveFullscreen : WindowKeyAction::None;
  if (key == "F11") return WindowKeyAction::ToggleFullscreen;
  if (key == "Q" && context.ctrl) return WindowKeyAction::Quit;
  // P with Ctrl held, or in developer mode, falls through to None.
  if (key == "P" && !context.ctrl && !context.developerMode) return WindowKeyAction::TogglePause;
  return WindowKeyAction::None;
}

WindowSize fitWindowToDisplay(WindowSize preferred, WindowSize usable, int decorationHeight) {
  if (usable.width <= 0 || usable.height <= 0) return preferred;
  const int room = std::max(1, usable.height - decorationHeight);
  if (preferred.height <= room && preferred.width <= usable.width) return preferred;
  // Keep the preferred shape (9:16 by default) and shrink to the tighter side.
  const double byHeight = static_cast<double>(room) / preferred.height;
  const double byWidth = static_cast<double>(usable.width) / preferred.width;
  const double scale = std::min(byHeight, byWidth);
  // Preferred 900x1600 on a usable 1920x840 with 40 for decoration: room is 800, the scales are
  // 0.5 and 2.13, and the result is 450x800.
  return {std::max(16, static_cast<int>(preferred.width * scale)),
          std::max(16, static_cast<int>(preferred.height * scale))};
}

}  // namespace qt
