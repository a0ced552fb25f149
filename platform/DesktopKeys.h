#pragma once
// What the desktop window does with a key before the game sees it, and the
// window size that fits a display. Pure, so tests can check them without a window.
#include <string>

namespace qt {

enum class WindowKeyAction { None, LeaveFullscreen, ToggleFullscreen, Quit, TogglePause };

struct WindowKeyContext {
  bool ctrl = false;
  bool fullscreen = false;
  bool developerMode = false;  // P belongs to the cheat keys there
};

// `key` is an SDL key name ("Escape", "F11", "Q", "P").
WindowKeyAction windowKeyAction(const std::string& key, const WindowKeyContext& context);

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The largest 9:16 window, up to `preferred`, whose frame fits the display's usable area.
// `decorationHeight` is room kept for a title bar.
WindowSize fitWindowToDisplay(WindowSize preferred, WindowSize usable, int decorationHeight);

}  // namespace qt
