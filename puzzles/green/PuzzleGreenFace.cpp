/*
 * Turns an authored green level into a playable scene and keeps that scene in step with the rules
 * board. Loading fits the trees to the face, gives them to the board and builds a scene tree for
 * each under the same index, which the board's reports then use to name trees. A drag creates
 * currentSpace and moves it every frame until release, while a recorded move creates it and skips
 * the dragging. Both ways meet in showRelease, where the board's report decides whether the space
 * stays, which kami move to it, which circles go out and whether the timed victory steps start.
 */
#include "puzzles/green/PuzzleGreenFace.h"

#include <algorithm>

#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/AspectScaler.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/Custom.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/PuzzlePalettes.h"
#include "input/SwipeGesture.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"
#include "puzzles/black/PuzzleBlackFace.h"
#include "puzzles/common/PuzzleScoreManager.h"
#include "puzzles/green/KamiController.h"
#include "puzzles/green/PuzzleGreenLooks.h"
#include "puzzles/green/PuzzleGreenSpace.h"
#include "puzzles/green/PuzzleGreenTree.h"

namespace qt {

namespace {
Vector3 pointer() {
  const Vector3 tap = CrossInput::getTapPosition();
  return ScreenMapping::ConvertToFaceSpace(Vector2(tap.x, tap.y), 0);
}

// The rectangle a piece's meshes cover on screen, in face units (null when
// nothing of it is drawn).
Json drawnRect(const SceneObject& piece) {
  // The bounds start inside out, so the first mesh sets both corners and later ones widen them. If
  // no enabled renderer was found, lo.x is still 1e9 and hi.x -1e9, and that inversion is the test
  // for "nothing drawn".
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const MeshRenderer* r : piece.getComponentsInChildren<MeshRenderer>()) {
    if (r->enabled()) ScreenMapping::IncludeMeshOnScreen(*r, lo, hi);
  }
  if (lo.x > hi.x) return nullptr;
  return {{"min", {lo.x, lo.y}}, {"max", {hi.x, hi.y}}};
}
}  // namespace

// The order matters: kamiHolder must exist before createTrees passes it to the trees, the board
// before createTrees reads its trees from it, and the trees before the overlap updater is set up
// with treeList. Without a level it stops early, leaving the board empty and the score manager and
// particles null, which is why later code tests those pointers.
void PuzzleGreenFace::loadPuzzle() {
  Main& main = Main::Instance();
  const Prefabs& prefabs = Prefabs::Instance();
  BoxController& box = BoxController::Instance();

  gameObject()
      .addComponent<PlayAudioAfterLoading>()
      ->setup(std::vector<std::string>{"ToElement"}, std::vector<std::string>{})
      ->checkIfReplay();
  kamiHolder = Custom::newHolder("kamiHolder", &transform());

  const Element& element = main.getElement();
  if (SceneObject* content = scene().instantiate(element.elementObject, &transform())) {
    // The content object serves as data here, so it is switched off and just its editor component
    // is read.
    content->setActive(false);
    editor = content->getComponent<PuzzleGreenEditor>();
  }
  if (!editor) {
    Log::error("[PuzzleGreenFace] The element has no green level (" + element.definition + ").");
    return;
  }
  idealPuzzleScore = editor->idealPuzzleScore;
  board = GreenBoard(fittedTrees());
  createTrees();
  // An unwinnable board is reported but still loads, so the log is the one sign of a bad level.
  if (const std::vector<int> stuck = board.unwinnableTrees(); !stuck.empty())
    Log::error("[PuzzleGreenFace] This board cannot be won: tree " + std::to_string(stuck.front()) +
               " holds kami but overlaps no other tree that does.");

  if (SceneObject* o = scene().instantiate(prefabs.treeOverlapUpdater, &transform())) {
    treeOverlapUpdater = o->getComponent<TreeOverlapUpdater>();
    if (treeOverlapUpdater) treeOverlapUpdater->setup(treeList);
  }

  if (!editor->tutorialText.empty()) createTutorialText(editor->tutorialText);
  scoreManager = gameObject().addComponent<PuzzleScoreManager>();
  scoreManager->setup(idealPuzzleScore, prefabs.puzzleGreenScoreIcon);
  if (SceneObject* p = box.localCenterPrefabReference(prefabs.particlesInwards)) {
    particleInwards = p->getComponent<ParticleSystem>();
    if (particleInwards) particleInwards->rateOverTime = 0;
  }
  PuzzlePalettes::Instance().resetColors = true;
}

std::vector<Color> PuzzleGreenFace::GetColorPalette(int count) {
  // The trees take their circle colours from the moons' palette, by the moons' rule.
  return PuzzleBlackFace::GetColorPalette(count);
}

// Optimize rewrites positions and factor in place, so the authored positions are copied first; the
// offset below needs both versions. Radii are scaled here from the editor's own values.
std::vector<GreenTreeState> PuzzleGreenFace::fittedTrees() {
  std::vector<Vector2> positions;
  std::vector<float> radii;
  for (const PuzzleGreenEditor::Tree& t : editor->trees) {
    positions.push_back(t.treePosition);
    radii.push_back(t.treeRadius);
  }
  const std::vector<Vector2> authored = positions;
  float factor = 0;
  AspectScaler::Optimize(positions, editor->widthFactor, Vector2(0, 0), Vector2(-0.5f, -5), factor, radii);
  std::vector<GreenTreeState> trees;
  for (size_t i = 0; i < editor->trees.size(); ++i)
    trees.push_back({positions[i], editor->trees[i].treeRadius * factor, editor->trees[i].kamis, false});
  // The fit is a scale and a shift; keep it so solutions in level units map onto the face.
  fitScale_ = factor;
  // One tree is enough to recover the shift, as all share the same scale and shift. With a tree
  // authored at (2, 1), factor 0.5 and fitted place (1, -4), the offset is (1, -4) - (1, 0.5) =
  // (0, -4.5), and levelToFace then sends (4, 3) to (2, -3).
  fitOffset_ = authored.empty() ? Vector2::zero() : positions[0] - authored[0] * factor;
  return trees;
}

// Trees are appended in board order, so treeList[i] shows board.trees()[i]. A missing template
// ends the loop and leaves treeList shorter than the board's list, a case writeState checks for.
void PuzzleGreenFace::createTrees() {
  const std::vector<GreenTreeState>& trees = board.trees();
  const std::vector<Color> palette = GetColorPalette(static_cast<int>(trees.size()));
  for (size_t i = 0; i < trees.size(); ++i) {
    const GreenTreeState& t = trees[i];
    SceneObject* o = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().puzzleGreenTree,
                                                                          Vector3(t.position.x, t.position.y, 0));
    auto* tree = o ? o->getComponent<PuzzleGreenTree>() : nullptr;
    if (!tree) {
      Log::error("[PuzzleGreenFace] The tree template is missing.");
      return;
    }
    // The tree object is much smaller than its circle of influence: a circle of radius 2 gives a
    // scale of 0.44.
    o->transform().setLocalScale(Vector3::one() * (t.radius * treeScaleFactor));
    tree->setup(this, t.position, t.radius, palette[i], static_cast<int>(i), t.kami, kamiHolder);
    treeList.push_back(tree);
  }
}

std::vector<bool> PuzzleGreenFace::treesHoldingKami() const {
  std::vector<bool> holds;
  for (const GreenTreeState& t : board.trees()) holds.push_back(t.kami > 0);
  return holds;
}

// Two lists of covered trees are made in a drag frame. The first uses the space's place before
// followTap and feeds the overlap display and the release; the second uses its place afterwards
// and drives the kami, circles and particles. The overlap display is updated without a drag too,
// with allowed left false.
void PuzzleGreenFace::onUpdate() {
  std::vector<int> close;
  bool allowed = false;
  if (board.isDragging() && currentSpace) {
    const Vector3 p = currentSpace->transform().localPosition();
    close = board.closeTrees(Vector2(p.x, p.y));
    allowed = board.CheckBudanAreaFree(close);
  }
  if (treeOverlapUpdater && !treeList.empty())
    treeOverlapUpdater->updateOverlaps(treeList, treesHoldingKami(), pointer(), allowed);
  // Both tests are needed: after an accepted drop currentSpace still points at the placed space,
  // so the pointer alone doesn't mean a drag is running.
  if (!board.isDragging() || !currentSpace) {
    if (particleInwards) particleInwards->rateOverTime = 0;
    return;
  }
  // Set again on every frame of the drag, so that moving the space isn't also taken as a swipe.
  SwipeGesture::Instance().forbidSwipe = true;
  currentSpace->followTap();
  const Vector3 p = currentSpace->transform().localPosition();
  const std::vector<int> covering = board.closeTrees(Vector2(p.x, p.y));
  int touchingTrees = 0;
  for (PuzzleGreenTree* tree : treeList) {
    if (std::find(covering.begin(), covering.end(), tree->ID) != covering.end()) {
      tree->treeCircleBackgroundLerp = 1;
      tree->allKamiRise();
      ++touchingTrees;
    } else {
      tree->allKamiBow();
    }
  }
  if (particleInwards) {
    // Particles flow when at least two circles cover the space; one covering tree lights up and
    // raises its kami but gives no particles.
    particleInwards->rateOverTime = touchingTrees > 1 ? 50.0f : 0.0f;
    if (touchingTrees > 1) particleInwards->transform().setLocalPosition(Vector3(p.x, p.y, GreenLooks::SPACE_Z));
  }
  // The release comes last because a refused drop destroys the space and clears currentSpace,
  // which the lines above still use.
  if (CrossInput::IsTapUp()) spaceDragEnd(close);
}

bool PuzzleGreenFace::createCurrentSpace() {
  currentSpace =
      BoxController::Instance().returnComponentOfNewPrefab<PuzzleGreenSpace>(Prefabs::Instance().puzzleGreenBudan);
  if (!currentSpace) {
    Log::error("[PuzzleGreenFace] The space template is missing.");
    return false;
  }
  return true;
}

// The space is created before the board is told of the drag, so a missing template leaves the
// board idle rather than in a drag with nothing to show. followTap places the new space at the
// pointer at once instead of waiting for the next update.
void PuzzleGreenFace::spaceDragStart() {
  if (BoxEvents::Instance().faceChanging() || board.CheckPuzzleVictory() || board.isDragging()) return;
  if (!createCurrentSpace()) return;
  currentSpace->followTap();
  board.dragStart();
  SoundManager::Instance().play("LineDragStart");
}

void PuzzleGreenFace::spaceDragEnd(const std::vector<int>& closeTreeList) {
  for (PuzzleGreenTree* tree : treeList) tree->updateCircleVisibility();
  showRelease(board.dropSpace(closeTreeList));
}

// The move is tried on a copy first, so a refused move changes neither the board nor the scene.
// The space is created only once the copy has accepted, and if that fails the real board is still
// untouched.
bool PuzzleGreenFace::applyMove(const PuzzleMove& move) {
  const auto* drop = std::get_if<DropMove>(&move);
  if (!drop || board.isDragging() || board.finished()) return false;
  GreenBoard trial = board;
  if (!trial.apply(*drop).accepted || !createCurrentSpace()) return false;
  showRelease(board.apply(*drop));
  return true;
}

// Only accepted drops are recorded, with the tree list from the report rather than the one passed
// in. A refused space is destroyed and its pointer cleared together, so nothing can follow a dead
// object. Replayed moves make no sound.
void PuzzleGreenFace::showRelease(const GreenDropReport& report) {
  if (report.accepted) {
    recordMove(DropMove{report.closeTrees});
    SetReplay(true);
    dropSpace(report);
    if (!replayingMoves()) SoundManager::Instance().play("MoonStart");
  } else {
    if (currentSpace) scene().destroy(&currentSpace->gameObject());
    currentSpace = nullptr;
    if (!replayingMoves()) SoundManager::Instance().play("LineDragStop");
  }
}

// The space takes the position from the board's report, not the point where the pointer let go.
// Spaces are appended in drop order, which lets writeState pair spaceList[i] with
// board.spaces()[i].
void PuzzleGreenFace::dropSpace(const GreenDropReport& report) {
  PuzzleGreenSpace* space = currentSpace;
  if (!space) return;
  space->setLocalPosition(Vector3(report.position.x, report.position.y, GreenLooks::SPACE_Z));
  space->drop();
  if (scoreManager) scoreManager->addAllowedIcon(transform().localPosition());
  space->closeTreeList = report.closeTrees;
  spaceList.push_back(space);
  getKamis(report, space);
}

// Each entry in sends moves one kami out of the tree with that index. A landing place is asked for
// again after each kami is added, so the space can take those already there into account. Victory
// is handled last, when the space holds its kami.
void PuzzleGreenFace::getKamis(const GreenDropReport& report, PuzzleGreenSpace* space) {
  for (int t : report.sends) {
    KamiController* kami = treeList[static_cast<size_t>(t)]->takeKami();
    if (!kami) continue;
    // The added depth carries a landing point from the space's plane to the kami's: z = SPACE_Z
    // becomes KAMI_Z.
    kami->setTargetLocalPosition(space->getOpenLandingPosition() +
                                 Vector3(0, 0, GreenLooks::KAMI_Z - GreenLooks::SPACE_Z));
    space->addKami(kami);
  }
  for (int t : report.retired) treeList[static_cast<size_t>(t)]->disableCircle();
  if (report.victory) puzzleVictory();
}

// The three delays all count from the winning drop: score icons at 1 second, the ring at 2.5 and
// the decision at 4, which leaves 1.5 seconds for the pieces to gather.
void PuzzleGreenFace::puzzleVictory() {
  if (scoreManager) scoreManager->killEverything(WAIT_KILLICONS);
  startRoutine(TransitToScore(WAIT_TRANSITTOSCORE));
  victoryDecision(WAIT_KILLSCORE);
}

Routine PuzzleGreenFace::TransitToScore(float waitTime) {
  co_await waitSeconds(waitTime);
  // Checked after the wait, because the player may have turned the box in the meantime; the pieces
  // then stay where they are.
  if (BoxEvents::Instance().faceChanging() ||
      BoxController::Instance().newFaceType() != FaceSelector::FaceType::Puzzle) {
    Log::info("[PuzzleGreenFace] TransitToScore gives up: the box is turning or has left the puzzle.");
    co_return;
  }
  // Each space is followed by its own kami, so they stand side by side in the ring. Two spaces
  // holding two kami each give n = 6, with the spaces at k = 0 and k = 3.
  std::vector<iPositionable*> items;
  for (PuzzleGreenSpace* s : spaceList) {
    items.push_back(s);
    for (KamiController* k : s->kamiList) items.push_back(k);
  }
  const int n = static_cast<int>(items.size());
  if (n == 0) co_return;
  for (int k = 0; k < n; ++k) {
    Vector3 target = ringPosition(k, n, FaceSize::Instance().boxWidth());
    target.z = dynamic_cast<KamiController*>(items[static_cast<size_t>(k)]) ? GreenLooks::KAMI_Z : GreenLooks::SPACE_Z;
    items[static_cast<size_t>(k)]->setTargetLocalPosition(target);
  }
}

Vector3 PuzzleGreenFace::ringPosition(int k, int n, float boxWidth) {
  // The ring grows with its items but never onto the card below, the labels
  // above or past the face's sides: an ellipse when the band is too low.
  const float radius = mathf::clamp(static_cast<float>(n) * 0.5f, 1.0f, 3.0f);
  // With the current constants bandHalf is 2.9 - 0.9 = 2. Six items ask for radius 3, so ry is cut
  // to 2 while rx stays 3 on a face 9 wide and drops to 2 on one 6 wide. The centre is then at y =
  // 1.4 + 0.9 + 2 = 4.3, and a space drawn 0.9 around its centre just touches both 1.4 and 7.2.
  // The lower limit of 0 keeps rx from turning negative on a very narrow face.
  const float bandHalf = (RING_BAND_TOP - RING_BAND_BOTTOM) / 2 - RING_SPACE_REACH;
  const float rx = std::max(0.0f, std::min(radius, boxWidth / 2 - RING_SPACE_REACH - 0.1f));
  const float ry = std::min(radius, bandHalf);
  const Vector3 centre(0, RING_BAND_BOTTOM + RING_SPACE_REACH + ry, 0);
  const Vector3 unit = Custom::RandomCircle(1, static_cast<float>(k) / static_cast<float>(std::max(n, 1)));
  return centre + Vector3(unit.x * rx, unit.y * ry, 0);
}

// The lists hold plain pointers to scene objects, so they are dropped here without deleting
// anything.
void PuzzleGreenFace::onDestroy() {
  treeList.clear();
  spaceList.clear();
  currentSpace = nullptr;
}

// The base class writes its part first and this adds the green keys. List keys are written even
// when empty, so a reader can count on finding them.
void PuzzleGreenFace::writeState(Json& face) const {
  PuzzleFace::writeState(face);
  face["kind"] = "green";
  Json trees = Json::array();
  for (size_t i = 0; i < board.trees().size(); ++i) {
    const GreenTreeState& t = board.trees()[i];
    const PuzzleGreenTree* tree = i < treeList.size() ? treeList[i] : nullptr;
    trees.push_back(
        {{"index", static_cast<int>(i)},
         {"position", {t.position.x, t.position.y}},
         {"radius", t.radius},
         {"kamiLeft", t.kami},
         {"retired", t.retired},
         {"circleHighlight", tree ? tree->treeCircleBackgroundLerp : 0.0f},
         {"overlapHighlight", treeOverlapUpdater ? treeOverlapUpdater->treeLight(static_cast<int>(i)) : 0.0f}});
  }
  face["trees"] = trees;
  // The lenses of the overlap display and how brightly each is lit.
  Json overlaps = Json::array();
  if (treeOverlapUpdater)
    for (size_t k = 0; k < treeOverlapUpdater->overlapDatas.size(); ++k) {
      const OverlapData& d = treeOverlapUpdater->overlapDatas[k];
      overlaps.push_back({{"trees", {d.treeA, d.treeB}},
                          {"position", {d.pos.x, d.pos.y}},
                          {"light", treeOverlapUpdater->lensLight(k)}});
    }
  face["overlaps"] = overlaps;
  // Where a piece is drawn now, in face units, beside where the rules put it.
  const auto faceUnits = [this](const Transform& t, const Vector3& local) {
    const Vector3 world = t.parent() ? t.parent()->transformPoint(local) : local;
    const Vector3 p = transform().inverseTransformPoint(world);
    return Json{p.x, p.y};
  };
  Json spaces = Json::array();
  for (size_t i = 0; i < board.spaces().size(); ++i) {
    const GreenSpaceState& s = board.spaces()[i];
    Json space = {{"position", {s.position.x, s.position.y}}, {"kami", s.kami}, {"trees", s.closeTrees}};
    const PuzzleGreenSpace* drawn = i < spaceList.size() ? spaceList[i] : nullptr;
    space["drawn"] = drawn ? faceUnits(drawn->transform(), drawn->transform().localPosition()) : Json(nullptr);
    space["gliding"] = drawn && drawn->isFlying;
    spaces.push_back(space);
  }
  face["spaces"] = spaces;
  // Every kami: the tree it started on, the space holding it, where it is
  // drawn and where it flies.
  Json kami = Json::array();
  // A negative space index marks a kami still on its tree and is written as null. A kami without a
  // target reports its present place as the target, so the two points agree when it has nowhere to
  // go.
  const auto addKami = [&](const KamiController* k, int space) {
    if (!k) return;
    const Transform& t = k->transform();
    kami.push_back({{"tree", k->treeID},
                    {"space", space < 0 ? Json(nullptr) : Json(space)},
                    {"drawn", faceUnits(t, t.localPosition())},
                    {"target", faceUnits(t, k->hasTarget ? k->targetLocalPosition : t.localPosition())},
                    {"flying", k->isFlying},
                    {"shown", k->gameObject().activeInHierarchy()}});
  };
  for (const PuzzleGreenTree* tree : treeList)
    if (tree)
      for (const KamiController* k : tree->kamiList) addKami(k, -1);
  for (size_t i = 0; i < spaceList.size(); ++i)
    if (spaceList[i])
      for (const KamiController* k : spaceList[i]->kamiList) addKami(k, static_cast<int>(i));
  face["kami"] = kami;
  // The placed spaces and the kami they hold as drawn, wherever they fly.
  Json pieces = Json::array();
  for (const PuzzleGreenSpace* s : spaceList) {
    // An inactive space is skipped along with the kami it holds.
    if (!s || !s->gameObject().activeInHierarchy()) continue;
    const Json own = drawnRect(s->gameObject());
    if (!own.is_null()) pieces.push_back({{"kind", "space"}, {"min", own["min"]}, {"max", own["max"]}});
    for (const KamiController* k : s->kamiList) {
      if (!k || !k->gameObject().activeInHierarchy()) continue;
      const Json kami = drawnRect(k->gameObject());
      if (!kami.is_null()) pieces.push_back({{"kind", "kami"}, {"min", kami["min"]}, {"max", kami["max"]}});
    }
  }
  face["pieces"] = pieces;
  face["dragging"] = board.isDragging();
}

}  // namespace qt
