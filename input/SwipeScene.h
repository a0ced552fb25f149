#pragma once
// The swipes' objects in the scene: the controller with its three gold arrows
// and their hint texts, the gesture recognizer and the finger's trail.
namespace qt {

class Scene;
class SwipeController;
class Transform;

SwipeController* addSwipeController(Scene& s, Transform& parent);
void addSwipeGesture(Scene& s, Transform& parent);

}  // namespace qt
