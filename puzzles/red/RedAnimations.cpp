/*
 * Animates a solved path with two components that run side by side, each holding its own list of
 * the path's triangles. TriangleFolding moves mesh corners to lay each triangle on the next and
 * destroys what has been folded, until the end triangle is left. FoxWalking hops between centres
 * copied at Setup, so it does not need the triangles that vanish. They meet at the glide, which
 * waits for both the last fold and the fox's report. The fox's head and the symbols' pulse run on
 * state of their own.
 */
#include "puzzles/red/RedAnimations.h"

#include <algorithm>
#include <cmath>

#include "core/CrossInput.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "puzzles/red/PuzzleRedFace.h"
#include "puzzles/red/RedTriangle.h"

namespace qt {

namespace {
RedVertices flatVertices(const RedTriangle& t) {
  return {Vector2(t.P1.x, t.P1.y), Vector2(t.P2.x, t.P2.y), Vector2(t.P3.x, t.P3.y)};
}
// Gives the index of the corner of first that next does not have. The index is also used on the
// mesh, so mesh vertices must keep the order P1, P2, P3. For (0,0), (1,0), (0,1) against (1,0),
// (0,1), (1,1) it is 0. If none is found, corner 0 is folded after the error.
int foldVertex(const RedTriangle& first, const RedTriangle& next) {
  const auto i = RedMath::PointIsNotPartOfOtherTriangle(flatVertices(first), flatVertices(next));
  if (!i) {
    Log::error("Triangles do not touch!");
    return 0;
  }
  return *i;
}
}  // namespace

// ---- folding

void TriangleFolding::Setup(PuzzleRedFace* face, std::vector<RedTriangle*> path, float delay) {
  face_ = face;
  selectedTriangles = std::move(path);
  startDelay = delay;
  currentTriangle = 0;
  if (selectedTriangles.size() < 2) {
    folding = false;
    toVocabularyLerp.Start();
    return;
  }
  PrepareFolding();
  Fold();
}

void TriangleFolding::PrepareFolding() {
  const RedTriangle& a = *selectedTriangles[static_cast<size_t>(currentTriangle)];
  const RedTriangle& b = *selectedTriangles[static_cast<size_t>(currentTriangle) + 1];
  freeVertice = foldVertex(a, b);
  nextFreeVertice = foldVertex(b, a);
  // Kept from before the fold, because Fold() overwrites this corner every frame and still needs
  // the original for its lerp and its edges.
  startPos = a.mesh->vertices()[static_cast<size_t>(freeVertice)];
  currentLerp = 0;
  // A flat sign cannot bend with the paper: it goes when its triangle lifts.
  if (a.symbol) a.symbol->setActive(false);
}

std::vector<int> TriangleFolding::ownLines(int c) const {
  const auto& mine = selectedTriangles[static_cast<size_t>(c)]->associatedLines;
  const auto& next = selectedTriangles[static_cast<size_t>(c) + 1]->associatedLines;
  std::vector<int> out;
  for (int l : mine)
    if (std::find(next.begin(), next.end(), l) == next.end()) out.push_back(l);
  return out;
}

void TriangleFolding::Fold() {
  RedTriangle& a = *selectedTriangles[static_cast<size_t>(currentTriangle)];
  const RedTriangle& b = *selectedTriangles[static_cast<size_t>(currentTriangle) + 1];
  // The free corner travels to the next triangle's own free corner, so the folded triangle ends up
  // covering the next one.
  const Vector3 target = b.mesh->vertices()[static_cast<size_t>(nextFreeVertice)];
  const Vector3 p = Vector3::lerp(startPos, target, currentLerp);
  const float lift = Custom::middleLerpAlt(currentLerp);
  std::vector<Vector3> v = a.mesh->vertices();
  v[static_cast<size_t>(freeVertice)] = Vector3(p.x, p.y, p.z - lift);
  a.mesh->setVertices(v);
  // Each loose edge follows the moving corner from its own fixed end.
  for (int l : ownLines(currentTriangle)) {
    TriangleLine& line = face_->triangleLines[static_cast<size_t>(l)];
    const Vector2 corner(startPos.x, startPos.y);
    // The line's two points stay as they were before the fold, so its moving end is recognised by
    // startPos, not by p.
    const Vector2 fixed = RedMath::sameVertex(line.startPoint, corner) ? line.endPoint : line.startPoint;
    PuzzleRedFace::UpdateLineMesh(line.mesh, Vector2(p.x, p.y), fixed);
  }
}

void TriangleFolding::checkEndOfFolding() {
  if (currentLerp < 1) return;
  RedTriangle& a = *selectedTriangles[static_cast<size_t>(currentTriangle)];
  RedTriangle& b = *selectedTriangles[static_cast<size_t>(currentTriangle) + 1];
  // The folded triangle's look passes on.
  if (a.meshRenderer && b.meshRenderer) b.meshRenderer->setSharedMaterial(a.meshRenderer->sharedMaterial());
  for (int l : ownLines(currentTriangle))
    if (SceneObject* o = face_->triangleLines[static_cast<size_t>(l)].object()) {
      scene().destroy(o);
      face_->triangleLines[static_cast<size_t>(l)].meshRenderer = nullptr;
    }
  if (a.meshContainer) scene().destroy(a.meshContainer);
  a.meshContainer = nullptr;
  a.meshRenderer = nullptr;
  // The end triangle itself never folds: a path of three makes two folds, 0 onto 1 and 1 onto 2,
  // then the glide's lerp starts.
  if (currentTriangle + 1 < static_cast<int>(selectedTriangles.size()) - 1) {
    currentTriangle += 1;
    PrepareFolding();
  } else {
    folding = false;
    toVocabularyLerp.Start();
  }
}

void TriangleFolding::glide() {
  if (!foxWalkingFinished || !toVocabularyLerp.started || done_) return;
  RedTriangle& end = *selectedTriangles.back();
  if (!end.meshContainer) return;
  if (!glideBegun_) {
    glideBegun_ = true;
    // The end lands at the same place and size on the face whatever the
    // board's fit: its target is taken back into the board's coordinates.
    const float fit = face_->boardScale();
    const Vector2 target = face_->toBoard(Vector2(toVocabularyEndOffset.x, toVocabularyEndOffset.y));
    glideScale_ = toVocabularyScale / fit;
    // Scaling works from the holder's origin, so the scaled centre is taken off the target. With
    // fit 1, no offset and a centre at (2, 1), the end is (0, 3.5) - (1, 0.5) = (-1, 3), which
    // puts the centre on (0, 3.5).
    glideEnd_ = Vector3(target.x, target.y, 0) - end.GetTriangleCenter() * glideScale_;
    // The edges have objects of their own and must join the holder to travel with it; FinishWalk()
    // has already attached the fox.
    for (int l : end.associatedLines)
      if (SceneObject* o = face_->triangleLines[static_cast<size_t>(l)].object())
        o->transform().setParent(&end.meshContainer->transform(), true);
  }
  toVocabularyLerp.updateValue(Time::deltaTime());
  const float f = Custom::SmootherStep(toVocabularyLerp.getValue());
  Transform& t = end.meshContainer->transform();
  t.setLocalPosition(Vector3::lerp(Vector3::zero(), glideEnd_, f));
  t.setLocalScale(Vector3::one() * mathf::lerp(1, glideScale_, f));
  if (toVocabularyLerp.isFinished()) {
    done_ = true;
    setEnabled(false);
  }
}

void TriangleFolding::onUpdate() {
  if (startDelay > 0) {
    startDelay -= Time::deltaTime();
    return;
  }
  if (folding && selectedTriangles.size() > 1) {
    currentLerp = mathf::clamp(currentLerp + Time::deltaTime() * FOLD_SPEED, 0.0f, 1.0f);
    Fold();
    checkEndOfFolding();
  }
  glide();
}

// ---- the fox

void FoxWalking::Setup(TriangleFolding* folding, std::vector<RedTriangle*> path) {
  selectedTriangles = std::move(path);
  triangleFolding = folding;
  Waypoints.clear();
  for (const RedTriangle* t : selectedTriangles) {
    triangleCenter = t->GetTriangleCenter();
    Waypoints.push_back(triangleCenter);
  }
  if (Transform* b = transform().find("FoxBody")) body = b;
  if (!Waypoints.empty()) transform().setLocalPosition(Waypoints.front());
  // Walk() reads two waypoints, so a shorter path must skip it; reporting the walk as finished
  // keeps the glide from waiting forever.
  if (Waypoints.size() < 2) {
    FinishWalk();
    return;
  }
  Walk();
}

void FoxWalking::onUpdate() {
  if (!walking) return;
  currentLerp += Time::deltaTime() * walkingSpeed / currentDistance;
  if (currentLerp >= 1) {
    currentLerp = 0;
    if (currentTriangle + 1 < static_cast<int>(Waypoints.size()) - 1)
      currentTriangle += 1;
    else
      FinishWalk();
  }
  // Tested again because FinishWalk() may just have put the fox under the end triangle, where the
  // waypoints would be read in another space.
  if (walking && Waypoints.size() >= 2) Walk();
}

void FoxWalking::Walk() {
  const int i = currentTriangle;
  const float l = currentLerp;
  // For about the first quarter of a hop t stays 0 and the fox waits. At l = 0.625 t is about 0.5
  // and the height h is near its peak of 1.
  const float t = mathf::clamp(l * 1.33f - 0.33f, 0.0f, 1.0f);
  const float s = Custom::SmoothSteps(t, 2);
  const float h = mathf::clamp(t < 0.5f ? 2 * t : 2 - 2 * t, 0.0f, 1.0f);
  const Vector3& a = Waypoints[static_cast<size_t>(i)];
  const Vector3& b = Waypoints[static_cast<size_t>(i) + 1];
  transform().setLocalPosition(Vector3::lerp(a, b, s) + Vector3(0, h, 0));
  if (body) {
    const Vector3 d = (b - a).normalized();
    // The fox is a paper cut-out: it turns to face the way it hops, leaning into the jump.
    const Quaternion goal = Quaternion::euler(-20, d.x < 0 ? 180.0f : 0.0f, d.y * maxAngle * 0.3f);
    // The blend reaches 1 for any frame of 12.5 ms or longer, so at 60 frames per second the turn
    // is immediate.
    body->setLocalRotation(
        Quaternion::nlerp(body->localRotation(), goal, mathf::clamp01(Time::deltaTime() * rotSpeed)));
  }
  // The shrinking spans the whole walk: with three waypoints n is 2, so the second hop begins
  // halfway, at scale 0.875.
  const float n = static_cast<float>(Waypoints.size() - 1);
  transform().setLocalScale(Vector3::one() * mathf::lerp(1, 0.75f, (t + static_cast<float>(i)) / n));
  playJump(l);
}

void FoxWalking::playJump(float l) {
  if (!body) return;
  // Crouch while waiting, stretch on take-off, land soft.
  float sy = 1, sx = 1;
  // Both branches meet at l = 0.25 with height 0.82 and width 1.1, and both factors are back at 1
  // when l is 1, so hops join smoothly. The 1.25 and 0.85 below repeat the torso's resting scale
  // from buildFox().
  if (l < 0.25f) {
    sy = 1 - 0.18f * std::sin(l / 0.25f * 3.14159265f * 0.5f);
    sx = 1 + 0.1f * std::sin(l / 0.25f * 3.14159265f * 0.5f);
  } else {
    const float u = (l - 0.25f) / 0.75f;
    sy = 0.82f + 0.18f * u + 0.14f * std::sin(u * 3.14159265f);
    sx = 1.1f - 0.1f * u - 0.06f * std::sin(u * 3.14159265f);
  }
  if (Transform* torso = body->find("Torso")) torso->setLocalScale({1.25f * sx, 0.85f * sy, 1});
}

void FoxWalking::FinishWalk() {
  walking = false;
  if (!selectedTriangles.empty())
    if (SceneObject* c = selectedTriangles.back()->meshContainer) transform().setParent(&c->transform(), true);
  if (triangleFolding) triangleFolding->FoxWalkingFinished(true);
}

// ---- the fox's head follows the pointer

void FoxController::updateViewAngle() {
  const float w = FaceSize::Instance().boxWidth();
  const Vector3 p = PuzzleRedFace::pointerPosition();
  // Gives 1 at x = -w/2, 0.5 at x = 0 and 0 at x = w/2; a pointer further out leaves that range.
  targetViewAngle = 1 - (p.x + w / 2) / w;
}

void FoxController::onUpdate() {
  updateViewAngle();
  // The target comes first, so smoothing is the share of the old angle that is kept: from 0.5
  // towards 1, one frame gives 0.525.
  actualViewAngle = mathf::lerp(targetViewAngle, actualViewAngle, smoothing);
  if (upperNeck)
    upperNeck->setLocalEulerAngles({0, 0, mathf::lerp(upperNeckMinMax.x, upperNeckMinMax.y, actualViewAngle)});
  if (head) head->setLocalEulerAngles({0, 0, mathf::lerp(headMinMax.x, headMinMax.y, 1 - actualViewAngle)});
}

// ---- the symbols' pulse

void puzzleRedPlusMinusAnim::onFirstFrame() {
  speed = 0.85f;
  popUp = 1;
  animationLerp = Random::range(0.0f, 1.0f);
  increment = Random::range(0, 100) <= 50 ? -0.85f : 0.85f;
  if (scale) scale->setLocalScale(Vector3::one() * (animationLerp * 0.5f + 0.5f));
}

void puzzleRedPlusMinusAnim::onUpdate() {
  animationLerp += Time::deltaTime() * increment;
  popUp = std::max(1.0f, popUp - 0.01f);
  if (animationLerp >= 1) {
    animationLerp = 1;
    increment = -speed;
  } else if (animationLerp <= 0) {
    animationLerp = 0;
    increment = speed;
  }
  // Smoothed twice, the pulse lingers at both ends; without a pop the scale runs from 0.08 to
  // 0.093.
  const float b = mathf::smoothstep(0, 1, mathf::smoothstep(0, 1, animationLerp));
  if (scale) scale->setLocalScale(Vector3::one() * popUp * (b * 0.013f + 0.08f));
  if (timerActivated) {
    timer -= Time::deltaTime();
    // Fires once per activation. The scale is already set for this frame, so a pop of 2 first
    // shows in the next one, as 1.99.
    if (timer < 0) {
      timerActivated = false;
      popUp = timerPopUp;
    }
  }
}

}  // namespace qt
