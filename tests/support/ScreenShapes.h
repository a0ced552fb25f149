#pragma once
// The screen shapes face-level tests play at: a phone (9:16), a tall narrow
// phone that gives the narrowest face (3:8) and a tablet, the widest (3:4).

namespace qt::test {

struct ScreenShape {
  const char* name;
  int width, height;
};

inline constexpr ScreenShape SCREEN_SHAPES[] = {{"9:16", 1080, 1920}, {"3:8", 540, 1440}, {"3:4", 1536, 2048}};

}  // namespace qt::test
