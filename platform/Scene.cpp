/*
 * Takes the scene's objects through their life, from creation and activation through the frame
 * hooks to deferred freeing. Each step publishes the new time, then runs pointer input,
 * first-frame hooks, updates, routines, delayed calls and late updates, and ends by destroying
 * what was queued. Hooks may add, stop or destroy things while lists are being walked, so the
 * frame loops go by index, and destroyed items stay allocated in the graveyard lists until
 * flushGraveyard. Transforms store local values and derive world values by climbing their parents.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <chrono>

#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Time.h"

namespace qt {

namespace {
Scene* gCurrent = nullptr;
// Scene time is a sum of float steps and can fall a hair short: 50 steps of 0.01f give about
// 0.49999999, which still has to end a wait of 0.5 seconds.
constexpr double kWaitEpsilon = 1e-6;

float gDeltaTime = 0;
double gTime = 0;
int64_t gFrame = 0;
const auto gStartup = std::chrono::steady_clock::now();
}  // namespace

// ---------------------------------------------------------------- Time

float Time::deltaTime() { return gDeltaTime; }
double Time::time() { return gTime; }
int64_t Time::frameCount() { return gFrame; }
double Time::realtimeSinceStartup() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - gStartup).count();
}
void Time::set(float dt, double t, int64_t frame) {
  gDeltaTime = dt;
  gTime = t;
  gFrame = frame;
}

// ---------------------------------------------------------------- Template

Template::Template(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {
  // The name is the last path segment: "ui/menus/Shop" gives "Shop", and a path without a slash is
  // its own name.
  const auto slash = path_.find_last_of('/');
  name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

// ---------------------------------------------------------------- Routines

void Routine::promise_type::unhandled_exception() {
  // The exception ends here and does not reach the frame loop. Marking the wait as done keeps
  // runRoutines from resuming the tree and lets flushGraveyard free it.
  Log::error("[Routine] A routine ended with an exception.");
  if (wait) wait->done = true;
}

void WaitSeconds::await_suspend(co::coroutine_handle<Routine::promise_type> h) const noexcept {
  RoutineWait* w = h.promise().wait;
  if (!w) return;
  const Scene& scene = Scene::current();
  // h is the innermost routine, while w belongs to the root of its tree, so runRoutines continues
  // at the deepest wait and finished children hand control back to their callers. The start frame
  // is what makes a wait of zero seconds last until the next frame.
  w->resume = h;
  w->startTime = scene.time_;
  w->seconds = seconds;
  w->startFrame = scene.frame_;
}

// ---------------------------------------------------------------- Component

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }

// Disabling runs just the hide hook; routines already started carry on.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled)
    scene().showComponent(this);
  else
    scene().hideComponent(this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::startRoutine(Routine routine) {
  if (!routine.valid()) return;
  if (destroyed_ || !object_->activeInHierarchy()) {
    Log::warning("[Routine] Not started: the object \"" + object_->name() + "\" is inactive.");
    return;
  }
  Scene& s = scene();
  auto root = std::make_unique<RootRoutine>();
  root->routine = std::move(routine);
  auto h = root->routine.handle();  // the experimental handle resumes only when not const
  // The wait lives in the heap-allocated RootRoutine, so this pointer stays good when routines_
  // grows or the root moves to the graveyard.
  h.promise().wait = &root->wait;
  root->wait.resume = h;
  root->wait.startFrame = s.frame_;
  root->wait.startTime = s.time_;
  routines_.push_back(std::move(root));
  if (!listedForRoutines_) {
    listedForRoutines_ = true;
    s.routineOwners_.push_back(this);
  }
  // Runs the routine up to its first wait before startRoutine returns. The root is listed
  // beforehand, so a routine that stops its own component's routines is found and retired.
  h.resume();
}

void Component::stopAllRoutines() { scene().retireRoutines(*this); }

void Component::hurryRoutines(double seconds) {
  // Moves the start of the current waits back: a 5 second wait begun at 10 and hurried by 3 counts
  // from 7 and ends at 12. Later waits take their full time.
  for (auto& r : routines_)
    if (!r->wait.done) r->wait.startTime -= seconds;
}

size_t Component::runningRoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->wait.done; }));
}

void Component::invoke(const std::string& name, std::function<void()> action, double delay) {
  Scene& s = scene();
  s.invocations_.push_back({Ref<Component>(this), name, std::move(action), s.time_, delay, s.frame_});
}

void Component::cancelInvoke(const std::string& name) {
  // Dropping the owner cancels the call; erasing the entry here would shift the list under
  // runInvokes, which removes ownerless entries when its pass is done.
  for (auto& inv : scene().invocations_)
    if (inv.owner.get() == this && inv.name == name) inv.owner.reset();
}

void Component::cancelInvoke() {
  for (auto& inv : scene().invocations_)
    if (inv.owner.get() == this) inv.owner.reset();
}

bool Component::isInvoking(const std::string& name) const {
  for (const auto& inv : scene().invocations_)
    if (inv.owner.get() == this && inv.name == name) return true;
  return false;
}

// ---------------------------------------------------------------- Transform

Transform* Transform::parent() const { return owner_.parent_ ? &owner_.parent_->transform_ : nullptr; }

int Transform::childCount() const { return static_cast<int>(owner_.children_.size()); }

Transform* Transform::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner_.children_[static_cast<size_t>(index)]->transform_;
}

// Matches one path segment per level: "a/b" looks for a child "a", then for "b" beneath it. If
// several children are named "a", the next is tried when one has no "b". Inactive children are
// found too.
Transform* Transform::find(const std::string& path) const {
  const auto slash = path.find('/');
  const std::string head = path.substr(0, slash);
  for (const auto& c : owner_.children_) {
    if (c->destroyed_ || c->name_ != head) continue;
    if (slash == std::string::npos) return &c->transform_;
    if (Transform* t = c->transform_.find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

void Transform::setParent(Transform* newParent, bool worldPositionStays) {
  SceneObject* target = newParent ? &newParent->owner_ : nullptr;
  if (target == owner_.parent_) return;
  // Climbs from the new parent to the root; meeting this object on the way would mean a cycle, and
  // walks up the parents would never end.
  for (SceneObject* p = target; p; p = p->parent_)
    if (p == &owner_) {
      Log::error("[Transform] Cannot make \"" + owner_.name_ + "\" a child of its own descendant.");
      return;
    }
  // World values have to be read before the move, because they are computed through the old
  // parent.
  const Vector3 worldPos = position();
  const Quaternion worldRot = rotation();
  const Vector3 worldScale = lossyScale();

  Scene& scene = owner_.scene_;
  scene.adopt(scene.detach(owner_), target);

  if (worldPositionStays) {
    setPosition(worldPos);
    setRotation(worldRot);
    if (newParent) {
      const Vector3 ps = newParent->lossyScale();
      // Scale is divided per axis: world scale 2 under a parent of scale 4 becomes local 0.5. An
      // axis where the parent has scale 0 keeps the world value, which avoids dividing by zero.
      localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                     ps.z != 0 ? worldScale.z / ps.z : worldScale.z};
    } else {
      localScale_ = worldScale;
    }
  }
  scene.activateSubtree(owner_, target ? target->activeInHierarchy_ : true);
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& pos) {
  const Transform* p = parent();
  localPosition_ = p ? p->inverseTransformPoint(pos) : pos;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
  const Transform* p = parent();
  localRotation_ = p ? (p->rotation().inverse() * q).normalized() : q;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::scale(p->lossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  const Matrix4x4 local = Matrix4x4::trs(localPosition_, localRotation_, localScale_);
  const Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

void Transform::rotate(const Vector3& axis, float degrees, Space space) {
  // Multiplying on the right turns about the object's own axes, on the left about the world's;
  // normalizing stops rounding errors from building up over many calls.
  if (space == Space::Self)
    localRotation_ = (localRotation_ * Quaternion::angleAxis(degrees, axis)).normalized();
  else
    setRotation((Quaternion::angleAxis(degrees, axis) * rotation()).normalized());
}

void Transform::rotate(const Vector3& eulerDegrees, Space space) {
  const Quaternion q = Quaternion::euler(eulerDegrees);
  if (space == Space::Self)
    localRotation_ = (localRotation_ * q).normalized();
  else
    setRotation((q * rotation()).normalized());
}

void Transform::translate(const Vector3& delta, Space space) {
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

// ---------------------------------------------------------------- SceneObject

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), transform_(*this), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  scene_.activateSubtree(*this, parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  // The owner must be set before registerComponent, which may run onCreate and onShow at once.
  c->object_ = this;
  components_.push_back(std::move(component));
  scene_.registerComponent(c);
}

// ---------------------------------------------------------------- Scene

Scene::Scene() : previous_(gCurrent) {
  gCurrent = this;
  Time::set(0, 0, 0);
}

Scene::~Scene() {
  PointerDispatch::reset();
  // Run every destroy hook while the scene is still whole.
  while (!roots_.empty()) destroyNow(*roots_.back());
  flushGraveyard();
  gCurrent = previous_;
}

Scene& Scene::current() { return *gCurrent; }
bool Scene::hasCurrent() { return gCurrent != nullptr; }

SceneObject* Scene::createObject(const std::string& name, Transform* parent) {
  auto o = std::make_unique<SceneObject>(*this, name);
  SceneObject* raw = o.get();
  SceneObject* p = parent ? &parent->gameObject() : nullptr;
  raw->activeInHierarchy_ = p ? p->activeInHierarchy_ : true;
  adopt(std::move(o), p);
  return raw;
}

SceneObject* Scene::instantiate(const Template* original, Transform* parent) {
  if (!original) return nullptr;
  // building_ counts nested builds, so components wait in pendingCreate_ until the outermost
  // template is complete and placed under its parent. The collected components are then all
  // created before they are shown, so onShow can rely on its siblings' onCreate.
  ++building_;
  SceneObject* root = original->build(*this);
  --building_;
  if (root && parent) root->transform().setParent(parent, false);
  if (building_ == 0) {
    std::vector<Component*> pending;
    // The swap gives the loops their own list, since a hook may instantiate another template and
    // fill pendingCreate_ again.
    pending.swap(pendingCreate_);
    for (Component* c : pending) createComponent(c);
    for (Component* c : pending) showComponent(c);
  }
  return root;
}

void Scene::destroy(SceneObject* object) {
  if (!object || object->destroyed_ || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  pendingDestroy_.push_back(object);
}

void Scene::destroy(Component* component) {
  if (!component || component->destroyed_) return;
  pendingComponentDestroy_.push_back(component);
}

void Scene::destroyImmediate(SceneObject* object) {
  if (object && !object->destroyed_) destroyNow(*object);
}

void Scene::destroyImmediate(Component* component) {
  if (component && !component->destroyed_) destroyComponentNow(*component);
}

SceneObject* Scene::find(const std::string& name) const {
  // Depth-first over active objects, like a search of the hierarchy.
  std::vector<SceneObject*> stack;
  // Pushed in reverse so that the first root is popped first; an inactive object hides its whole
  // subtree from the search.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    if (o->name_ == name) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findWithTag(const std::string& tag) const {
  std::vector<SceneObject*> out;
  std::vector<SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_ || !o->activeInHierarchy_) continue;
    if (o->tag_ == tag) out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return out;
}

size_t Scene::componentCount() const {
  return static_cast<size_t>(
      std::count_if(components_.begin(), components_.end(), [](const Component* c) { return c && !c->destroyed_; }));
}

void Scene::registerComponent(Component* c) {
  components_.push_back(c);
  if (building_ > 0) {
    pendingCreate_.push_back(c);
    return;
  }
  createComponent(c);
  showComponent(c);
}

void Scene::createComponent(Component* c) {
  // A component on an inactive object gets onCreate when activateSubtree first turns the object
  // on. A disabled component is created all the same and just not shown.
  if (c->created_ || c->destroyed_ || !c->object_->activeInHierarchy_) return;
  c->created_ = true;
  c->onCreate();
}

void Scene::showComponent(Component* c) {
  if (c->shown_ || c->destroyed_ || !c->created_ || !c->enabled_ || !c->object_->activeInHierarchy_) return;
  c->shown_ = true;
  c->onShow();
}

void Scene::hideComponent(Component* c) {
  if (!c->shown_) return;
  c->shown_ = false;
  c->onHide();
}

void Scene::activateSubtree(SceneObject& o, bool parentActive) {
  const bool now = parentActive && o.activeSelf_;
  const bool was = o.activeInHierarchy_;
  o.activeInHierarchy_ = now;
  if (now != was) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Component* c = o.components_[i].get();
      if (c->destroyed_) continue;
      if (now) {
        createComponent(c);
        showComponent(c);
      } else {
        hideComponent(c);
        // Routines are ended, not paused: activating the object again does not bring them back.
        retireRoutines(*c);
      }
    }
  }
  for (size_t i = 0; i < o.children_.size(); ++i) activateSubtree(*o.children_[i], now);
}

// A routine may be stopping itself, so its frame is kept in the graveyard; it runs on to its next
// wait and is then not resumed, because done is set.
void Scene::retireRoutines(Component& c) {
  for (auto& r : c.routines_) {
    r->wait.done = true;
    graveyardRoutines_.push_back(std::move(r));
  }
  c.routines_.clear();
}

void Scene::runDestroyHooks(Component& c) {
  // Set first, so a hook that destroys the same component again returns early. onHide runs only if
  // the component is shown, and onDestroy only if onCreate ran.
  c.destroyed_ = true;
  if (c.shown_) {
    c.shown_ = false;
    c.onHide();
  }
  if (c.created_) c.onDestroy();
  retireRoutines(c);
  c.liveness_.kill();
  needsCompaction_ = true;
}

void Scene::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  runDestroyHooks(c);
  // A component destroyed on its own leaves its object; with its object it
  // goes to the graveyard together with it.
  SceneObject& o = *c.object_;
  if (!o.destroyed_) {
    auto it = std::find_if(o.components_.begin(), o.components_.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != o.components_.end()) {
      graveyardComponents_.push_back(std::move(*it));
      o.components_.erase(it);
    }
  }
}

void Scene::destroyNow(SceneObject& o) {
  if (o.destroyed_) return;
  o.destroyed_ = true;
  for (size_t i = 0; i < o.components_.size(); ++i)
    if (!o.components_[i]->destroyed_) runDestroyHooks(*o.components_[i]);
  for (size_t i = 0; i < o.children_.size(); ++i) destroyNow(*o.children_[i]);
  o.liveness_.kill();
  needsCompaction_ = true;
  // Children of a destroyed parent stay with it in the graveyard.
  if (!o.parent_ || !o.parent_->destroyed_) graveyardObjects_.push_back(detach(o));
}

std::unique_ptr<SceneObject> Scene::detach(SceneObject& o) {
  auto& list = o.parent_ ? o.parent_->children_ : roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  list.erase(it);
  o.parent_ = nullptr;
  return owned;
}

void Scene::adopt(std::unique_ptr<SceneObject> o, SceneObject* parent) {
  o->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(o));
}

void Scene::step(float dt) {
  ++frame_;
  dt_ = dt;
  time_ += dt;
  Time::set(dt_, time_, frame_);
  PointerDispatch::run();
  runFirstFrames();
  runUpdates();
  runRoutines();
  runInvokes();
  runLateUpdates();
  finishFrame();
}

void Scene::runFirstFrames() {
  // Components added by a first-frame hook lie beyond n and wait for the next step; runUpdates
  // skips them as well, because started_ is not set.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c && c->created_ && !c->started_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      c->onFirstFrame();
    }
  }
}

void Scene::runUpdates() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) c->onUpdate();
  }
}

void Scene::runRoutines() {
  // Sizes are read anew each time, as a resumed routine may start or clear routines. One started
  // now has startFrame equal to frame_ and is passed over until the next step.
  for (size_t i = 0; i < routineOwners_.size(); ++i) {
    Component* owner = routineOwners_[i];
    for (size_t j = 0; j < owner->routines_.size(); ++j) {
      Component::RootRoutine* r = owner->routines_[j].get();
      RoutineWait& w = r->wait;
      if (w.done || owner->destroyed_) continue;
      // Both must hold, a later frame and enough time: a 0.5 second wait begun at 2.0 ends in the
      // first later frame whose time reaches 2.5, less the epsilon.
      if (frame_ <= w.startFrame || time_ - w.startTime < w.seconds - kWaitEpsilon) continue;
      w.resume.resume();
    }
  }
}

void Scene::runInvokes() {
  const size_t n = invocations_.size();
  for (size_t i = 0; i < n; ++i) {
    Invocation& inv = invocations_[i];
    Component* owner = inv.owner.get();
    // Activity is not checked here: a delayed call also fires on an inactive object or a disabled
    // component.
    if (!owner || owner->destroyed_) continue;
    if (frame_ <= inv.startFrame || time_ - inv.startTime < inv.delay - kWaitEpsilon) continue;
    // The action is moved out and the entry retired before the call, because the action may call
    // invoke, which can reallocate invocations_ and leave inv dangling.
    auto action = std::move(inv.action);
    inv.owner.reset();
    if (action) action();
  }
  std::erase_if(invocations_, [](const Invocation& inv) { return !inv.owner; });
}

void Scene::runLateUpdates() {
  const size_t n = components_.size();
  // Components with lateUpdateLast_ wait for the second pass, so they see what the others did in
  // the first.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < n; ++i) {
      Component* c = components_[i];
      if (c->lateUpdateLast_ != (pass == 1)) continue;
      if (c->started_ && c->enabled_ && !c->destroyed_ && c->object_->activeInHierarchy_) c->onLateUpdate();
    }
}

void Scene::notifyPause(bool paused) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    // Disabled components are told too, as long as their object is active.
    if (c->created_ && !c->destroyed_ && c->object_->activeInHierarchy_) c->onPause(paused);
  }
}

void Scene::notifyQuit() {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->created_ && !c->destroyed_ && c->object_->activeInHierarchy_) c->onQuit();
  }
}

void Scene::finishFrame() {
  // Destroy hooks may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Swapping first leaves the member list free for hooks that queue more; the outer loop picks
    // those up.
    std::vector<SceneObject*> objects;
    objects.swap(pendingDestroy_);
    for (SceneObject* o : objects) destroyNow(*o);
    std::vector<Component*> comps;
    comps.swap(pendingComponentDestroy_);
    for (Component* c : comps) destroyComponentNow(*c);
  }
  flushGraveyard();
}

void Scene::flushGraveyard() {
  for (Component* owner : routineOwners_) {
    if (owner->destroyed_) continue;
    for (auto& r : owner->routines_)
      if (r->wait.done) graveyardRoutines_.push_back(std::move(r));
    std::erase_if(owner->routines_, [](const auto& r) { return !r; });
  }
  // Both lists hold plain pointers, so destroyed components have to leave routineOwners_ and
  // components_ before the clears below free them.
  std::erase_if(routineOwners_, [](Component* c) {
    if (!c->destroyed_ && !c->routines_.empty()) return false;
    c->listedForRoutines_ = false;
    return true;
  });
  if (needsCompaction_) {
    std::erase_if(components_, [](const Component* c) { return c->destroyed_; });
    needsCompaction_ = false;
  }
  // Routines go first: their frames may hold locals that refer to the components and objects freed
  // next.
  graveyardRoutines_.clear();
  graveyardComponents_.clear();
  graveyardObjects_.clear();
}

}  // namespace qt
