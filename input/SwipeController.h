#pragma once
// The four swipes: their commands from the face type in front, the navigation
// they perform, and the glow that invites the player to swipe.
#include <array>
#include <memory>
#include <vector>

#include "box/FaceSelector.h"
#include "core/Signal.h"
#include "core/SingletonComponent.h"
#include "input/Swipe.h"
#include "platform/Camera.h"

namespace qt {

class SwipeController : public SingletonComponent<SwipeController> {
 public:
  static constexpr const char* kTypeName = "SwipeController";
  static constexpr bool kSetUpByRoot = true;
  static constexpr int fadeResolution = 128;
  static constexpr float fadeTransparency = 0.25f;
  static constexpr float swipeGlowWidth = 0.2f;
  // Slide-in progress per 1/60 s.
  static constexpr float animationSpeed = 0.02f;
  static constexpr float kMaxHintDelay = 3.0f;

  // Set in the scene: indicator objects (their hint texts join with the fading text).
  SceneObject* leftSwipeIndicator = nullptr;
  SceneObject* rightSwipeIndicator = nullptr;
  SceneObject* topSwipeIndicator = nullptr;
  std::array<Swipe::HintTextSink, 3> hintTexts;  // left, right, top

  LeftSwipe& leftSwipe() { return *left_; }
  RightSwipe& rightSwipe() { return *right_; }
  TopSwipe& topSwipe() { return *top_; }
  DownSwipe& downSwipe() { return *down_; }
  std::array<Swipe*, 4> swipes() { return {left_.get(), right_.get(), top_.get(), down_.get()}; }
  Camera* cam = nullptr;
  SceneObject* swipeHolder = nullptr;

  // The navigation map: what each swipe of a face type leads to, and whether it
  // starts open.
  enum class Opens { no, yes, unlessUnperfectedTutorial };
  struct SwipeRule {
    Swipe::Commands command = Swipe::Commands::None;
    Opens opens = Opens::no;
    // In a universe's sky, the command leads to the sky instead.
    bool skyInSky = false;
  };
  struct FaceSwipes {
    FaceSelector::FaceType face;
    SwipeRule left, right, top, down;
  };
  static const std::vector<FaceSwipes>& navigationMap();
  // The rules of a face type (a face without an entry only opens the top swipe to the overview).
  static const FaceSwipes& swipesOf(FaceSelector::FaceType faceType);

  void resetFaceTypes();
  void checkFaceTypes(FaceSelector::FaceType faceType);
  bool isSwipeAllowed(Direction direction);
  Swipe& getSwipeFromDirection(Direction direction);
  void executeSwipeCommand(Direction direction, Swipe::Commands command);
  void playSwipeGlow(Swipe& swipe, float seconds);
  void resetPopups();
  void resetIndicatorPositions();
  void resetTextFadeIns();
  void updateSwipeTexts(bool bruteForce);
  // Seconds the hint texts wait: longer the more the player has perfected.
  static float hintTextDelay(int perfectedSlots);
  // Opacity 0.25 at the left fading to almost 0 at the right, in `color`.
  static std::vector<Color> fadeGradient(const Color& color);
  const std::vector<Color>& goldGradient() const { return goldGradient_; }
  const std::vector<Color>& redGradient() const { return redGradient_; }

 protected:
  void onCreate() override;
  void onFirstFrame() override;
  void onUpdate() override;

 private:
  Routine glowAfter(float seconds);
  void updateGlow(Swipe& swipe);
  void handleArrowKeys();

  std::unique_ptr<LeftSwipe> left_;
  std::unique_ptr<RightSwipe> right_;
  std::unique_ptr<TopSwipe> top_;
  std::unique_ptr<DownSwipe> down_;
  std::vector<Color> goldGradient_, redGradient_;
  Subscription reached_, cancelled_;
  // The screen the hint texts were last placed for, in face units.
  float placedForWidth_ = 0;
};

// Applies its four swipe conditions once the box has reached its face.
class LateSwipeConditions : public Component {
 public:
  struct SwipeCondition {
    Swipe::Commands command = Swipe::Commands::None;
    bool allowed = false;
  };
  SwipeCondition leftSwipe, rightSwipe, topSwipe, downSwipe;

 protected:
  void onCreate() override;
  void onFirstFrame() override;

 private:
  void apply();
  // It acts once, when its face is reached, and never for a face thrown away.
  Subscription reached_, cancelled_;
};

// Keeps every swipe from starting while it exists.
class BlockAllSwipes : public Component {
 protected:
  void onUpdate() override;
};

// On special-face content: points the left, top and right swipes elsewhere.
class SpecialFaceDirections : public Component {
 public:
  Swipe::Commands leftSwipeTarget = Swipe::Commands::None;
  Swipe::Commands topSwipeTarget = Swipe::Commands::None;
  Swipe::Commands rightSwipeTarget = Swipe::Commands::None;

 protected:
  void onFirstFrame() override;
};

}  // namespace qt
