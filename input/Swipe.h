#pragma once
// One swipe per direction: where it leads, whether it is open, and its
// indicator, glow and hint text.
#include <functional>
#include <string>

#include "core/Direction.h"
#include "platform/Math.h"

namespace qt {

class SceneObject;

class Swipe {
 public:
  enum class Commands {
    Start = 0,
    lastWorld = 1,
    currentWorld = 2,
    nextWorld = 3,
    lastElement = 4,
    currentElement = 5,
    nextElement = 6,
    Between = 7,
    Credits = 8,
    Overview = 9,
    None = 10,
    Sky = 11
  };

  // What the hint text should do after a command change.
  struct HintText {
    std::string content;
    std::string key;  // the label key of the content; empty for a name put in directly
    bool fadeIn = false;
    float delay = 0;
  };
  using HintTextSink = std::function<void(const HintText&)>;

  virtual ~Swipe() = default;

  Commands command() const { return command_; }
  bool allowed() const { return allowed_; }
  void setCommand(Commands command, bool allowed);
  void overrideCommandAllowed(Commands command, bool allowed);
  void setAllowed(bool allowed);

  virtual Direction direction() const = 0;
  virtual const char* name() const = 0;
  virtual void setup(SceneObject* indicator, SceneObject* fade, SceneObject* holder, HintTextSink text);
  virtual void reset();
  // The base ignores the progress, so a direction without an override, such as DownSwipe, can be
  // driven in the same loop as the others.
  virtual void moveIndicator(float animLerp) { (void)animLerp; }

  void showIndicator();
  void showFade();
  void showSwipe() {
    showIndicator();
    showFade();
  }
  void resetAnimation() { animation = 0; }
  std::string getCommandName() const;
  void updateTextFadeController(float delay, bool bruteForce);
  void resetTextFadeIn();
  void overrideIndicatorText(const std::string& text);
  // Hands the text shown to its sink again, as it is, so it is placed for the
  // screen as it is now (after a resize).
  void replaceHintText();
  bool hasHintText() const { return static_cast<bool>(hintText_); }
  const std::string& currentHintText() const { return shownText_; }

  SceneObject* swipeIndicator = nullptr;
  SceneObject* swipeFade = nullptr;
  bool indicatorResetted = false;
  bool fadeResetted = false;
  // Runs from 0, hidden, to 1, fully in. SwipeController moves it by 0.02 per update, so a full
  // run takes 50 updates.
  float animation = 0;
  float swipeZ = -4.5f;
  // A glow needs two flags: popup asks for it, startedPopup follows after the delay. Clearing
  // popup during the wait calls the glow off.
  bool popup = false;
  bool startedPopup = false;
  // Linear progress from 0 to 1; the easing is applied when the glow is drawn, not stored here.
  float popupAnimation = 0;
  bool beforeAllowed = false;
  float midPercent = 0.5f;

 protected:
  void attach(SceneObject* indicator, SceneObject* fade, SceneObject* holder);
  void placeIndicator(const Vector3& localPosition);
  void takeFaceDepth();

 public:
  // A closed swipe's indicator rests half outside the face: hidden, not a stub at the edge.
  void hideIndicator();

 private:
  void sendText(const std::string& content, bool fadeIn, float delay, const std::string& key = "");

  Commands command_ = Commands::None;
  bool allowed_ = false;
  HintTextSink hintText_;
  std::string shownText_;
  std::string shownKey_;
  HintText lastText_;
};

class LeftSwipe : public Swipe {
 public:
  Direction direction() const override { return Direction::left; }
  const char* name() const override { return "LeftSwipe"; }
  void moveIndicator(float animLerp) override;
};

class RightSwipe : public Swipe {
 public:
  Direction direction() const override { return Direction::right; }
  const char* name() const override { return "RightSwipe"; }
  void setup(SceneObject* indicator, SceneObject* fade, SceneObject* holder, HintTextSink text) override;
  void moveIndicator(float animLerp) override;
};

class TopSwipe : public Swipe {
 public:
  TopSwipe() { midPercent = 0.2f; }
  Direction direction() const override { return Direction::up; }
  const char* name() const override { return "TopSwipe"; }
  void setup(SceneObject* indicator, SceneObject* fade, SceneObject* holder, HintTextSink text) override;
  void moveIndicator(float animLerp) override;
};

class DownSwipe : public Swipe {
 public:
  Direction direction() const override { return Direction::down; }
  const char* name() const override { return "DownSwipe"; }
  // Leaves swipeFade null, so updateGlow returns early for this direction.
  void setup(SceneObject*, SceneObject*, SceneObject*, HintTextSink) override {}
  void reset() override {}
};

const char* commandName(Swipe::Commands c);

}  // namespace qt
