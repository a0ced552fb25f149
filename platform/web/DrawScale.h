#pragma once
// How many device pixels the page's canvas draws per CSS pixel. As sharp as
// the screen up to a cap (a phone's 2.6 or 3 is more than a small screen's
// text and lines need, and fill rate is what a phone lacks), then lowered a
// step at a time while frames come too slowly, down to a floor that keeps
// text crisp. It never rises again in a session: a resolution that swings
// back and forth costs more than it gives. Stalls (a face being built, a tab
// coming back) are not counted as slow frames.
namespace qt {

class DrawScale {
 public:
  struct Settings {
    float cap = 2.0f;
    float floor = 1.5f;
    float step = 0.25f;
    float slowFps = 40.0f;       // a window below this counts as slow
    int slowWindows = 2;         // this many slow windows in a row lower the scale
    float windowSeconds = 1.0f;  // frames are judged in windows of this much time
    float stallSeconds = 0.25f;  // a longer frame is a stall, not a slow frame
  };

  DrawScale() : DrawScale(Settings{}) {}
  explicit DrawScale(const Settings& settings) : settings_(settings) {}

  // The screen's own ratio; a change (another screen, a zoom) starts afresh from it.
  void setDeviceRatio(float ratio);
  // One frame's length; true when the scale changed with it.
  bool addFrame(float seconds);
  float scale() const { return scale_; }
  float lowest() const;

 private:
  Settings settings_;
  float device_ = 0;
  float scale_ = 1;
  float windowTime_ = 0;
  int windowFrames_ = 0;
  int slowInARow_ = 0;
};

}  // namespace qt
