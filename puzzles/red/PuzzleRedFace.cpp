/*
 * Draws a red board, turns touches into a path over its triangles and plays the ending. RedBoard
 * judges the moves, and the face repeats its answers on redTriangles and triangleLines, which
 * share the board's triangle and edge numbers. Loading builds both lists and then fits the board
 * to the face. A finished drag and a move given as data both end in showRelease, which records the
 * release and either starts the victory or clears the path. Once puzzleFinished is set, updates
 * only run the fade.
 */
#include "puzzles/red/PuzzleRedFace.h"

#include <algorithm>

#include "box/BoxController.h"
#include "core/AspectScaler.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "input/SwipeGesture.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "progress/SaveData.h"
#include "puzzles/red/PuzzleRedEditor.h"
#include "puzzles/red/RedAnimations.h"
#include "text/LocalizationHandler.h"

namespace qt {

// The answer is in face units. Board lookups need it taken through toBoard first, as
// returnCurrentTriangle does.
Vector3 PuzzleRedFace::pointerPosition() {
  const Vector3 tap = CrossInput::getTapPosition();
  return ScreenMapping::ConvertToFaceSpace(Vector2(tap.x, tap.y), 0);
}

// ---- loading

void PuzzleRedFace::loadPuzzle() {
  settings = PuzzleRedSettings::authored();
  boardHolder = scene().createObject("Board", &transform());
  boardHolder->transform().setLocalPosition({0, 0, BOARD_Z});

  const Element& element = Main::Instance().getElement();
  // The content object is hidden but kept, because `editor` points to a component on it that is
  // read further down.
  if (SceneObject* content = scene().instantiate(element.elementObject, &transform())) {
    content->setActive(false);
    editor = content->getComponent<PuzzleRedEditor>();
  }
  if (!editor) {
    Log::error("[PuzzleRedFace] The element has no red level (" + element.definition + ").");
    return;
  }
  editor->LoadJSON();
  idealPuzzleScore = editor->idealPuzzleScore;
  board_ = RedBoard::fromSetups(editor->triangleSetupContainer.triangles);
  // The board's edge count is the exact number of lines, so the vector does not reallocate while
  // they are created.
  triangleLines.reserve(board_.edges().size());
  redTriangles.reserve(static_cast<size_t>(board_.size()));
  for (int i = 0; i < board_.size(); ++i) CreateNewRedTriangle(i);
  // A second pass, so all triangles and lines exist before the first prefab is added.
  for (auto& t : redTriangles) t->AddPrefabs();
  if (!editor->tutorialText.empty()) createTutorialText(editor->tutorialText);
  // Must follow the tutorial text, whose lower edge limits the room for the board.
  fitBoard();
}

// As large as the face allows, up to a limit that keeps small tutorial boards
// from looming, in the space between the tutorial text (or the top hint) and
// the bottom hint; a board wider than the face shrinks to fit it.
void PuzzleRedFace::fitBoard() {
  // Without triangles the bounds would keep their inverted start values and give a meaningless
  // size.
  if (board_.size() == 0) return;
  Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
  for (const RedCell& cell : board_.cells())
    for (const Vector2& v : cell.p) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
  const float top = std::min(BOARD_TOP, tutorialTextBottom() - 0.5f);
  const Vector2 area{FaceSize::Instance().boxWidth() - 2 * BOARD_SIDE_MARGIN, top - BOARD_BOTTOM};
  const Vector2 size = hi - lo;
  // The tightest limit wins: a board 8 wide in an area 6 wide gets at most 0.75, even if the
  // height would allow more. The tests for a positive size avoid dividing by zero.
  float scale = BOARD_MAX_SCALE;
  if (size.x > 0) scale = std::min(scale, area.x / size.x);
  if (size.y > 0) scale = std::min(scale, area.y / size.y);
  boardScale_ = scale;
  const Vector2 centre = (lo + hi) * 0.5f;
  // Scaling happens about the holder's origin, so the scaled centre has to be subtracted. With
  // centre (2, 1), scale 0.5 and the area's middle at (0, -1), the offset is (-1, -1.5), and the
  // centre is drawn at (0, -1).
  boardOffset_ = Vector2(0, (top + BOARD_BOTTOM) * 0.5f) - centre * scale;
  boardHolder->transform().setLocalPosition({boardOffset_.x, boardOffset_.y, BOARD_Z});
  boardHolder->transform().setLocalScale({scale, scale, 1});
}

// Call it with indices rising from 0: a triangle's place in redTriangles must equal its board
// index, and the line numbering below depends on the same order.
RedTriangle* PuzzleRedFace::CreateNewRedTriangle(int index) {
  redTriangles.push_back(makeRedTriangle(board_.type(index), index, *this));
  RedTriangle* t = redTriangles.back().get();
  t->LoadDefaultMaterial();
  t->DeactivateMaterial();
  const RedCell& cell = board_.cells()[static_cast<size_t>(index)];
  for (int e : cell.edge) {
    // The board numbers its edges in the order they first appear, which is
    // the order lines are created here: a new edge is always the next line.
    if (e == static_cast<int>(triangleLines.size())) {
      const RedEdge& edge = board_.edges()[static_cast<size_t>(e)];
      // A line is added even when its prefab could not be made. Skipping it would shift the later
      // lines away from their edge numbers.
      triangleLines.push_back(createWorldLine(edge.startPoint, edge.endPoint));
    }
    t->associatedLines.push_back(e);
  }
  return t;
}

// Answers null when the pointer is over no triangle, so callers have to test it.
RedTriangle* PuzzleRedFace::returnCurrentTriangle() const {
  const Vector3 p = pointerPosition();
  const int i = board_.triangleAt(toBoard(Vector2(p.x, p.y)));
  return i < 0 ? nullptr : redTriangles[static_cast<size_t>(i)].get();
}

// ---- lines

const TriangleLine* PuzzleRedFace::returnExistingLine(const Vector2& a, const Vector2& b) const {
  // A line matches in either direction, since neighbouring triangles can name the ends of a shared
  // edge in opposite order. The pointer answered stays valid only while triangleLines is
  // unchanged.
  for (const TriangleLine& l : triangleLines)
    if ((RedMath::sameVertex(l.startPoint, a) && RedMath::sameVertex(l.endPoint, b)) ||
        (RedMath::sameVertex(l.startPoint, b) && RedMath::sameVertex(l.endPoint, a)))
      return &l;
  return nullptr;
}

bool PuzzleRedFace::triangleLineExists(const Vector2& a, const Vector2& b) const {
  return returnExistingLine(a, b) != nullptr;
}

// Null when the prefab cannot be instantiated or carries no mesh renderer; createWorldLine then
// makes a line without one.
MeshRenderer* PuzzleRedFace::instantiateTriangleLine() {
  SceneObject* o =
      scene().instantiate(Resources::loadTemplate("Puzzle/Red/puzzleRedLinePrefab"), &boardHolder->transform());
  if (!o) return nullptr;
  auto* r = o->getComponent<MeshRenderer>();
  if (r && r->mesh) r->mesh = std::make_shared<Mesh>(*r->mesh);  // every line bends on its own
  return r;
}

TriangleLine PuzzleRedFace::createWorldLine(const Vector2& startPoint, const Vector2& endPoint) {
  MeshRenderer* r = instantiateTriangleLine();
  if (r && r->mesh) UpdateLineMesh(r->mesh, startPoint, endPoint);
  return TriangleLine(startPoint, endPoint, r);
}

// Builds a flat strip of four corners, 0.05 board units wide, by stepping half the width to both
// sides of the line. From (0, 0) to (2, 0) the normal is (0, -0.025), so the corners lie at y =
// -0.025 and y = 0.025.
MeshPtr PuzzleRedFace::UpdateLineMesh(const MeshPtr& mesh, const Vector2& startPoint, const Vector2& endPoint) {
  if (!mesh) return mesh;
  const Vector2 d = startPoint - endPoint;
  const Vector2 n = Vector2(-d.y, d.x).normalized() * 0.025f;
  const std::vector<Vector3> v = {{startPoint.x + n.x, startPoint.y + n.y, 0},
                                  {startPoint.x - n.x, startPoint.y - n.y, 0},
                                  {endPoint.x - n.x, endPoint.y - n.y, 0},
                                  {endPoint.x + n.x, endPoint.y + n.y, 0}};
  std::vector<Vector2> uv;
  // Texture coordinates come from the position on the board, not from the distance along the line,
  // so a line's length does not stretch the pattern.
  for (const Vector3& p : v) uv.push_back({p.x * 2, p.y * 0.2f});
  mesh->setVertices(v);
  mesh->setUV(uv);
  mesh->setTriangles({0, 1, 2, 2, 3, 0});
  mesh->recalculateNormals();
  return mesh;
}

// ---- the drag

std::vector<RedTriangle*> PuzzleRedFace::selectedTriangles() const {
  // The triangles come in path order, which victoryAnimation relies on. The pointers are borrowed
  // from redTriangles.
  std::vector<RedTriangle*> out;
  for (int i : board_.path()) out.push_back(redTriangles[static_cast<size_t>(i)].get());
  return out;
}

void PuzzleRedFace::setTooriNumber(int n) {
  for (auto& t : redTriangles)
    if (auto* end = dynamic_cast<EndTriangle*>(t.get())) end->UpdateResult(n);
}

// `triangle` is the one that changed: the one taken off when the path got shorter, otherwise the
// one added. It is ignored when nothing changed, as that case returns before the lookup.
void PuzzleRedFace::showPath(RedPathChange change, int triangle) {
  if (change == RedPathChange::None) return;
  RedTriangle* t = redTriangles[static_cast<size_t>(triangle)].get();
  if (change == RedPathChange::Shortened)
    t->DeactivateMaterial();
  else
    t->ActivateMaterial();
  setTooriNumber(board_.number());
}

// A press beside the triangles starts no drag.
void PuzzleRedFace::pathDragStart() {
  const RedTriangle* t = returnCurrentTriangle();
  if (!t) return;
  showPath(board_.pathDragStart(t->index()), t->index());
}

void PuzzleRedFace::pathDragEnd() {
  // Taken before the board ends the drag, so that showRelease knows which triangles to record and
  // unlight even if the board has let go of them.
  const std::vector<int> path = board_.path();
  showRelease(board_.pathDragEnd(), path);
}

// Answers false for a move of another kind or one the board does not release, and then nothing is
// shown or recorded. An unsolved path is not lit first, since showRelease would turn it off again
// at once.
bool PuzzleRedFace::applyMove(const PuzzleMove& move) {
  const auto* path = std::get_if<PathMove>(&move);
  if (!path) return false;
  const RedRelease r = board_.apply(*path);
  if (!r.released) return false;
  if (r.solved) {
    // What the drag would have lit on the way.
    for (int i : path->triangles) redTriangles[static_cast<size_t>(i)]->ActivateMaterial();
    setTooriNumber(board_.number());
  }
  showRelease(r, path->triangles);
  return true;
}

void PuzzleRedFace::showRelease(const RedRelease& release, const std::vector<int>& path) {
  if (!release.released) return;
  // Every release counts: a path let go short of the gate still sets the score.
  recordMove(PathMove{path});
  // Both victory steps read the path from board_, not from the argument, so the board must still
  // hold it after a solved release.
  if (release.solved) {
    victoryAnimation();
    puzzleVictory();
    return;
  }
  for (int i : path) redTriangles[static_cast<size_t>(i)]->DeactivateMaterial();
  setTooriNumber(board_.number());
}

void PuzzleRedFace::onUpdate() {
  if (puzzleFinished) {
    verticalFadeStep();
    return;
  }
  // Touches are ignored while the box is changing faces, and a drag under way waits until that is
  // over.
  if (BoxEvents::Instance().faceChanging()) return;
  // Set again on each update of the drag, so the same finger movement does not also count as a
  // swipe.
  if (board_.isDragging()) SwipeGesture::Instance().forbidSwipe = true;
  if (CrossInput::IsTapDown()) pathDragStart();
  if (!board_.isDragging()) return;
  if (CrossInput::IsTap())
    if (const RedTriangle* t = returnCurrentTriangle()) {
      // The last triangle must be read before the board handles the move, because a shortened path
      // no longer contains it. If the path is 3, 5, 8 and the pointer returns to 5, a shortening
      // has to unlight 8, not 5. This relies on a dragged path holding at least one triangle.
      const int last = board_.path().back();
      const RedPathChange change = board_.pathDragOver(t->index());
      showPath(change, change == RedPathChange::Shortened ? last : t->index());
    }
  if (board_.isDragging() && CrossInput::IsTapUp()) pathDragEnd();
}

// ---- the end

std::string PuzzleRedFace::shorterPathText(int idealScore) {
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  return texts.returnContent("tutorial_red_shorter_1") + " " + std::to_string(idealScore) + " " +
         texts.returnContent(idealScore == 1 ? "tutorial_red_shorter_2_a" : "tutorial_red_shorter_2_b");
}

std::string PuzzleRedFace::replayExplanation() const { return shorterPathText(getIdealPuzzleScore()); }

// Starts the three parts of the ending together. The triangles get their place in the path, from
// 0, and the folding gets half the path's length, 3.0 for six triangles. The fox comes last
// because it is handed the folding. Without its prefab `fox` stays null and the rest still plays.
void PuzzleRedFace::victoryAnimation() {
  const std::vector<RedTriangle*> path = selectedTriangles();
  for (size_t i = 0; i < path.size(); ++i) path[i]->AnimateVictory(static_cast<int>(i));
  triangleFolding = gameObject().addComponent<TriangleFolding>();
  triangleFolding->Setup(this, path, static_cast<float>(path.size()) * 0.5f);
  if (SceneObject* o =
          scene().instantiate(Resources::loadTemplate("Puzzle/Red/FoxWalkingPrefab"), &boardHolder->transform())) {
    fox = o->getComponent<FoxWalking>();
    if (fox) fox->Setup(triangleFolding, path);
  }
}

void PuzzleRedFace::puzzleVictory() {
  // Kept in a member because verticalFadeStep needs the same edges on later updates to leave the
  // path's lines visible.
  selectedTriangleLines = board_.pathEdges();
  // One flag per line, so the loop below needs no search through the path. Lines off the path move
  // to the "middle" layer.
  std::vector<char> kept(triangleLines.size(), 0);
  for (int l : selectedTriangleLines) kept[static_cast<size_t>(l)] = 1;
  for (size_t l = 0; l < triangleLines.size(); ++l)
    if (!kept[l])
      if (SceneObject* o = triangleLines[l].object()) o->setLayer("middle");
  const Element::Progress progress = victoryDecision(WAIT_KILLSCORE);
  // Only a Completed result offers the replay and encourages it; other results leave both as they
  // are.
  if (progress == Element::Progress::Completed) {
    SetReplay(true);
    SetEncourageReplay(true);
  }
}

void PuzzleRedFace::verticalFadeStep() {
  if (verticalFadeCompleted) return;
  // The step is the frame time divided by SPEED_VERTICAL_FADE, so that value is the length of the
  // fade in seconds: a larger one makes it slower.
  verticalFadeLerp = mathf::clamp(verticalFadeLerp + Time::deltaTime() / SPEED_VERTICAL_FADE, 0.0f, 1.0f);
  std::vector<char> kept(triangleLines.size(), 0);
  for (int l : selectedTriangleLines) kept[static_cast<size_t>(l)] = 1;
  // The triangles lead and the lines follow. Lines fade from 1/6 to 5/6 of the time, triangles
  // from the start to 2/3. Halfway through, lines are at 0.5 and triangles at 0.75.
  const float lineFade = mathf::clamp(1.5f * verticalFadeLerp - 0.25f, 0.0f, 1.0f);
  const float triangleFade = mathf::clamp(1.5f * verticalFadeLerp, 0.0f, 1.0f);
  // On the last step the final fade value is still applied before the objects are switched off,
  // and the flag set at the end keeps later updates from repeating the work.
  const bool done = verticalFadeLerp >= 1;
  for (size_t l = 0; l < triangleLines.size(); ++l) {
    if (kept[l] || !triangleLines[l].meshRenderer) continue;
    triangleLines[l].meshRenderer->material()->setFloat("_VerticalFade", lineFade);
    if (done) triangleLines[l].object()->setActive(false);
  }
  for (auto& t : redTriangles) {
    // Triangles on the path stay, as they carry the folding and the fox; those without a mesh
    // container have nothing to fade.
    if (board_.onPath(t->index()) || !t->meshContainer) continue;
    t->setFade(triangleFade);
    if (done) t->meshContainer->setActive(false);
  }
  verticalFadeCompleted = done;
}

// The triangles were made with a reference to this face and are dropped while it still exists. The
// raw pointers given to the folding and the fox must not be used after this.
void PuzzleRedFace::onDestroy() {
  redTriangles.clear();
  triangleLines.clear();
}

void PuzzleRedFace::writeState(Json& face) const {
  PuzzleFace::writeState(face);
  face["kind"] = "red";
  Json triangles = Json::array();
  for (int i = 0; i < board_.size(); ++i) {
    // Where the triangle is drawn on the face, the place to touch it.
    const Vector2 c = toFace(board_.cells()[static_cast<size_t>(i)].center());
    triangles.push_back({{"index", i}, {"type", redTypeName(board_.type(i))}, {"centroid", {c.x, c.y}}});
  }
  face["triangles"] = triangles;
  face["boardFit"] = {{"scale", boardScale_}, {"offset", {boardOffset_.x, boardOffset_.y}}};
  face["path"] = board_.path();
  face["number"] = board_.number();
  Json shown = Json::array();
  // One number per end triangle, in board order. They are what the triangles display, while
  // "number" above is the board's own count.
  for (const auto& t : redTriangles)
    if (const auto* end = dynamic_cast<const EndTriangle*>(t.get())) shown.push_back(end->shownNumber());
  face["shownNumbers"] = shown;
  face["isDragging"] = board_.isDragging();
  // Before a victory there is no folding and no fox, so these fields read false instead of being
  // absent.
  face["folding"] = triangleFolding ? triangleFolding->folding : false;
  face["glideDone"] = triangleFolding ? triangleFolding->isDone() : false;
  face["foxWalking"] = fox ? fox->walking : false;
  // The gate and the fox as drawn, in face units: they ride the folding and the glide.
  const auto faceUnits = [this](const Vector3& world) {
    const Vector3 p = transform().inverseTransformPoint(world);
    return Json{p.x, p.y};
  };
  // Written as null first, so the key exists even when no end triangle has a drawn gate. Otherwise
  // the first such triangle is reported and the loop stops.
  face["gate"] = nullptr;
  for (const auto& t : redTriangles) {
    const auto* end = dynamic_cast<const EndTriangle*>(t.get());
    if (!end || end->gates.empty() || !end->gates.front() || !end->meshContainer) continue;
    const Transform& container = end->meshContainer->transform();
    // The board gives the edge where it was authored; passing it through the mesh container's
    // transform makes it follow the triangle as that moves.
    const auto edge = board_.gateEdge(end->index());
    face["gate"] = {{"triangle", end->index()},
                    {"position", faceUnits(end->gates.front()->transform().position())},
                    {"edge",
                     {faceUnits(container.transformPoint(Vector3(edge.first.x, edge.first.y, 0))),
                      faceUnits(container.transformPoint(Vector3(edge.second.x, edge.second.y, 0)))}}};
    break;
  }
  face["fox"] = nullptr;
  if (fox) {
    const FoxController* head = fox->body ? fox->body->gameObject().getComponent<FoxController>() : nullptr;
    float angle = head && head->head ? head->head->localEulerAngles().z : 0.0f;
    // Turns an angle from 0 to 360 into a signed one, so a slight tilt the other way reads -10
    // instead of 350.
    if (angle > 180) angle -= 360;
    face["fox"] = {{"position", faceUnits(fox->transform().position())}, {"angle", angle}};
  }
}

}  // namespace qt
