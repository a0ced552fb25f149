/*
 * Shows one black level as scene objects and keeps them in step with a BlackBoard, which holds the
 * rules and the counts. Loading builds the board from the authored level, then moons, dancers,
 * drops and tutorial lines, each step using what the one before it made. A drag or a replayed move
 * makes a line object, asks the board for a report, and showRelease turns that report into
 * visuals: a kept line, flying drops, toggled dancers or victory. Victory starts timed routines,
 * which give up once the box turns away or leaves the puzzle, while onUpdate plays the success
 * sounds moon by moon.
 */
#include "puzzles/black/PuzzleBlackFace.h"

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
#include "core/SharedLooks.h"
#include "core/StorePreviewTour.h"
#include "input/PointerClaim.h"
#include "input/SwipeController.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/Renderer.h"
#include "puzzles/black/PuzzleBlackDrop.h"
#include "puzzles/black/PuzzleBlackLine.h"
#include "puzzles/black/PuzzleBlackMoon.h"
#include "puzzles/black/PuzzleBlackWaves.h"
#include "puzzles/black/SolutionButtonBlack.h"
#include "puzzles/common/PuzzleScoreManager.h"

namespace qt {

namespace {

// The board's line tests work in the plane of the face, so z is dropped.
Vector2 flat(const Vector3& v) { return {v.x, v.y}; }

}  // namespace

// Flashes a kept line red. The index counts lineList, which gains one entry for each line the
// board accepts, so both must stay in the same order. The starting value -1, like any index out of
// range, flashes nothing, so callers can pass the result without testing it.
void PuzzleBlackFace::flashCrossed(int crossed) {
  if (crossed < 0 || crossed >= static_cast<int>(lineList.size())) return;
  lineList[static_cast<size_t>(crossed)]->popup(Color::red());
}

// Tries a drag from startMoon to the pointer without keeping anything: the line is a fresh one
// from beginLine, and the outcome goes back through line, endMoon and snap. endMoon starts as
// startMoon, so it names a valid moon even if the board finds no other. The crossed line flashes
// here too.
bool PuzzleBlackFace::testDrag(int startMoon, const Vector3& pointer, BlackLineState& line, int& endMoon, bool& snap) {
  line = board.beginLine(startMoon);
  endMoon = startMoon;
  snap = true;
  int crossed = -1;
  const bool valid = board.lineCanDrop(line, flat(pointer), endMoon, snap, &crossed);
  flashCrossed(crossed);
  return valid;
}

// Screen tap converted to face coordinates, the space in which the board keeps its moons and
// lines.
Vector3 PuzzleBlackFace::pointerPosition() {
  const Vector3 tap = CrossInput::getTapPosition();
  return ScreenMapping::ConvertToFaceSpace(Vector2(tap.x, tap.y), 0);
}

// Returns one colour per level moon; the ocean is not counted. Outside store previews the last
// drawn palette is reused while resetColors is off and its size equals count, so a board can come
// back in the same colours. Otherwise a new one is drawn and stored.
std::vector<Color> PuzzleBlackFace::GetColorPalette(int count) {
  Main& main = Main::Instance();
  PuzzlePalettes& palettes = PuzzlePalettes::Instance();
  PuzzleBlackSettings& settings = palettes.puzzleBlackSettings;
  // Filled before size is taken, since the draws below index into this list.
  if (settings.colorPalette.empty()) settings.colorPalette = defaultBlackPalette();
  const int size = static_cast<int>(settings.colorPalette.size());
  std::vector<Color> palette;
  if (main.gameMode == GameMode::StorePreviews) {
    StorePreviewTour& tour = StorePreviewTour::Instance();
    // Store previews take their colours from the tour's own sequence and return early, leaving the
    // stored runtime palette untouched.
    for (int i = 0; i < count; ++i)
      palette.push_back(settings.colorPalette[static_cast<size_t>(tour.nextConsistentColorIndex(size))]);
    return palette;
  }
  if (!palettes.resetColors && static_cast<int>(settings.colorPaletteRuntime.size()) == count)
    return settings.colorPaletteRuntime;
  // Each draw is independent, so two moons can get the same colour.
  for (int i = 0; i < count; ++i) palette.push_back(settings.colorPalette[static_cast<size_t>(Random::range(0, size))]);
  settings.colorPaletteRuntime = palette;
  return palette;
}

// ---- loading

void PuzzleBlackFace::loadPuzzle() {
  Main& main = Main::Instance();
  const Prefabs& prefabs = Prefabs::Instance();
  BoxController& box = BoxController::Instance();

  gameObject()
      .addComponent<PlayAudioAfterLoading>()
      ->setup(std::vector<std::string>{"ToElement"}, std::vector<std::string>{"OceanAmbient"})
      ->checkIfReplay();

  // Parent of moons and dancers, so it has to exist before createMoons and createDancers run.
  moonHolder = Custom::newHolder("MoonHolder", &transform());

  const Element& element = main.getElement();
  if (SceneObject* content = scene().instantiate(element.elementObject, &transform())) {
    // The content object is only a carrier of level data here, so it is switched off and just its
    // editor component is read.
    content->setActive(false);
    editor = content->getComponent<PuzzleBlackEditor>();
  }
  // Without a level there is nothing to build the board from. Leaving here means no moons, score
  // manager or solution button are made, so those members stay as they were.
  if (!editor) {
    Log::error("[PuzzleBlackFace] The element has no black level (" + element.definition + ").");
    return;
  }

  if (SceneObject* w = scene().instantiate(prefabs.puzzleBlackWaves, &transform())) {
    w->transform().setLocalPosition(Vector3::zero());
    waves = w->getComponent<PuzzleBlackWaves>();
  }

  BlackBoardSettings settings;
  settings.boxWidth = FaceSize::Instance().boxWidth();
  settings.boxHeight = FaceSize::boxHeight;
  // Store previews are played by a script aiming straight at the moons.
  settings.snapRadius = main.gameMode == GameMode::StorePreviews ? BlackBoard::MOON_SNAPRADIUS_STOREPREVIEWS
                                                                 : BlackBoard::MOON_SNAPRADIUS;
  // Must come before the create calls: moons take their positions from the board, and dancers and
  // tutorial lines are read from it.
  board = BlackBoard::fromLevel(editor->level, settings);

  const int elementIndex = SaveData::runtime.CurrentElement();
  // The order of these calls matters. Dancers and tutorial lines look up their moons in moonList,
  // and createDrops walks both moonList and dancerList, so an earlier createDrops would leave the
  // dancers without drops.
  createMoons(elementIndex);
  createDancers(elementIndex);
  createDrops(elementIndex);
  createTutorialLines(elementIndex);
  if (!editor->tutorialText.empty()) createTutorialText(editor->tutorialText);

  // A level can start with its ocean already open; later openings arrive through the oceanOpened
  // flag of a line report.
  if (board.oceanIsOpen()) {
    if (waves) waves->startHeightAnimation();
  }

  scoreManager = gameObject().addComponent<PuzzleScoreManager>();
  scoreManager->setup(board.idealPuzzleScore(), prefabs.puzzleBlackScoreIcon);

  solutionButtonBlack = box.returnComponentOfNewPrefab<SolutionButtonBlack>(prefabs.solutionButton);
  if (solutionButtonBlack) {
    solutionButton = solutionButtonBlack;
    solutionButtonBlack->setup(this);
  }
  // Set only after createMoons has picked its colours. If nothing clears the flag before the next
  // load, that load draws a new palette instead of reusing this one.
  PuzzlePalettes::Instance().resetColors = true;
}

// Makes the level's moons in level order, so a moon's place in moonList equals its index on the
// board, and then adds the ocean as the last entry. Code that looks up moonList by a board index
// depends on this order.
void PuzzleBlackFace::createMoons(int) {
  const Prefabs& prefabs = Prefabs::Instance();
  const BlackLevel& level = editor->level;
  const std::vector<Color> palette = GetColorPalette(static_cast<int>(level.moons.size()));
  const int n = static_cast<int>(level.moons.size());
  for (int i = 0; i < n; ++i) {
    SceneObject* o = scene().instantiate(prefabs.puzzleBlackMoon, &moonHolder->transform());
    auto* moon = o ? o->getComponent<PuzzleBlackMoon>() : nullptr;
    if (!moon) {
      Log::error("[PuzzleBlackFace] The moon template is missing.");
      return;
    }
    // Position comes from the board rather than the level, because the board fits the moons to the
    // face's width.
    const BlackMoonState& s = board.moons()[static_cast<size_t>(i)];
    o->transform().setLocalPosition(Vector3(s.position.x, s.position.y, 0));
    // The body's size follows the moon's own drops, not a dancer's.
    moon->Init(i, level.moons[static_cast<size_t>(i)].dropCount, this, palette[static_cast<size_t>(i)]);
    moonList.push_back(moon);
  }
  // The ocean is a moon without body or collider, made from the same template. With 4 level moons
  // they hold indexes 0 to 3 and the ocean gets 4, so lines and dancers can refer to it like any
  // other moon.
  SceneObject* o = scene().instantiate(prefabs.puzzleBlackMoon, &moonHolder->transform());
  ocean = o ? o->getComponent<PuzzleBlackMoon>() : nullptr;
  if (!ocean) return;
  o->setName("Ocean");
  // One unit above the lower edge of a face centred on zero: a box height of 10 would give y = -4.
  o->transform().setLocalPosition(Vector3(0, -(FaceSize::boxHeight * 0.5f - 1), 0));
  ocean->Init(n, 0, this, Color(0, 0, 1, 1));
  o->setName("Ocean");
  if (auto* body = o->getComponentInChildren<MeshRenderer>(true)) scene().destroyImmediate(body);
  // The renderer has just been destroyed, so the moon's pointer to it is cleared to keep later
  // code from using it. The collider gets the same treatment below.
  ocean->representionRenderer = nullptr;
  if (auto* col = o->getComponent<SphereCollider>()) scene().destroyImmediate(col);
  ocean->starCollider = nullptr;
  // makeDrop passes starScale to each drop's Init, so dancer drops that begin at the ocean are set
  // up for a moon of size zero.
  ocean->starScale = 0;
  moonList.push_back(ocean);
}

// Makes one view per dancer record whose two moons exist. The view is given the board's index,
// through which it reads its drops, place and state.
void PuzzleBlackFace::createDancers(int) {
  const Prefabs& prefabs = Prefabs::Instance();
  const int n = static_cast<int>(moonList.size());
  for (size_t i = 0; i < board.dancers().size(); ++i) {
    const BlackDancerState& rec = board.dancers()[i];
    // n includes the ocean, so its index passes this test and a dancer may have the ocean as one
    // of its ends.
    if (rec.startMoon < 0 || rec.startMoon >= n || rec.endMoon < 0 || rec.endMoon >= n) continue;
    SceneObject* o = scene().instantiate(prefabs.puzzleBlackDancer, &moonHolder->transform());
    auto* dancer = o ? o->getComponent<PuzzleBlackDancer>() : nullptr;
    if (!dancer) continue;
    o->setName("Dancer" + std::to_string(i));
    dancer->setup(this, static_cast<int>(i), moonList[static_cast<size_t>(rec.startMoon)],
                  moonList[static_cast<size_t>(rec.endMoon)]);
    dancerList.push_back(dancer);
  }
}

// Fills the moons' drop lists: first each moon's own drops, tinted near its colour, then the
// dancers' drops. A dancer's drop stands in two lists, its start moon's and the dancer's own.
void PuzzleBlackFace::createDrops(int) {
  const Prefabs& prefabs = Prefabs::Instance();
  const auto makeDrop = [&](PuzzleBlackMoon* moon, bool dancer) -> PuzzleBlackDrop* {
    SceneObject* o = scene().instantiate(prefabs.puzzleBlackDrop, &moon->transform());
    auto* drop = o ? o->getComponent<PuzzleBlackDrop>() : nullptr;
    if (!drop) return nullptr;
    drop->Init(moon->starScale, dancer);
    moon->dropList.push_back(drop);
    return drop;
  };
  for (PuzzleBlackMoon* moon : moonList) {
    // The ocean's index lies one past the end of level.moons, so it must be ruled out before the
    // lookup.
    const int own = moon->isOcean() ? 0 : editor->level.moons[static_cast<size_t>(moon->index)].dropCount;
    for (int i = 0; i < own; ++i) {
      PuzzleBlackDrop* drop = makeDrop(moon, false);
      // A failed drop means the template is unusable, so the whole method stops, dancers included.
      if (!drop) return;
      // Each drop gets its own slight variation, so the drops of one moon are not all exactly
      // alike.
      if (auto* r = drop->gameObject().getComponentInChildren<MeshRenderer>(true))
        r->material()->setColor("_Color", Custom::getColorVariation(moon->dropColor, 0.03f));
    }
  }
  for (PuzzleBlackDancer* dancer : dancerList) {
    // Dancers begin at their start moon; the count is the board's, read through the dancer.
    for (int i = 0; i < dancer->dropCount(); ++i)
      if (PuzzleBlackDrop* drop = makeDrop(dancer->startMoon, true)) dancer->dropList.push_back(drop);
  }
}

void PuzzleBlackFace::createTutorialLines(int) {
  // From moon to moon where they are drawn: on a narrow face the moons are
  // squeezed in x, and the lines must meet them there.
  for (const BlackTutorialLineState& rec : board.tutorialLines()) {
    if (rec.startMoon >= static_cast<int>(moonList.size()) || rec.endMoon >= static_cast<int>(moonList.size()))
      continue;
    const Vector2 s = board.moons()[static_cast<size_t>(rec.startMoon)].position;
    const Vector2 e = board.moons()[static_cast<size_t>(rec.endMoon)].position;
    SceneObject* o = scene().createObject("TutorialLine");
    auto* line = o->addComponent<PuzzleBlackTutorialLine>();
    line->setup(transform(), Vector3(s.x, s.y, 0), Vector3(e.x, e.y, 0), moonList[static_cast<size_t>(rec.startMoon)],
                moonList[static_cast<size_t>(rec.endMoon)]);
    tutorialLineList.push_back(line);
    // tutorialLineIds runs parallel to tutorialLineList. Both must grow and shrink together, since
    // deleteTutorialLines finds a line's id by its position.
    tutorialLineIds.push_back(rec.id);
  }
}

// ---- the drag

bool PuzzleBlackFace::createCurrentLine(PuzzleBlackMoon* startStar) {
  SceneObject* lineObject = scene().instantiate(Prefabs::Instance().puzzleBlackLine, &transform());
  currentLine = lineObject ? lineObject->getComponent<PuzzleBlackLine>() : nullptr;
  if (!currentLine) {
    Log::error("[PuzzleBlackFace] The line template is missing.");
    return false;
  }
  currentLine->gameObject().setName("Line");
  currentLine->setup(startStar, this, SharedLooks::Instance().materialReference.forbiddenColor);
  return true;
}

void PuzzleBlackFace::lineDragStart(PuzzleBlackMoon* startStar) {
  // The board decides whether this moon may start a line; if it refuses, nothing is drawn.
  if (!startStar || !board.dragStart(startStar->index)) return;
  if (!createCurrentLine(startStar)) {
    // The board is already dragging at this point. Without the cancel it would stay so, and
    // applyMove would refuse every move.
    board.dragCancel();
    return;
  }
  // The line is drawn until this press is released: the box stays.
  PointerClaim::claim(*startStar);
  SoundManager::Instance().play("LineDragStart");
}

// Thickens the kept lines that end at the moon the current line starts from, that is, the lines
// feeding it. makeStartMoonLinesThin undoes this on release.
void PuzzleBlackFace::makeStartMoonLinesThick(float thickness, const Color& lineStartColor) {
  if (!LINES_ANIMATETHICKNESS || !currentLine) return;
  for (PuzzleBlackLine* l : lineList)
    if (l->endStar == currentLine->startStar) l->makeThick(thickness, lineStartColor);
}

void PuzzleBlackFace::makeStartMoonLinesThin() {
  if (!currentLine) return;
  for (PuzzleBlackLine* l : lineList)
    if (l->endStar == currentLine->startStar) l->makeThin();
}

void PuzzleBlackFace::lineDragEnd() {
  if (!currentLine) {
    // A release can come without a line, so the board's drag is ended here as well.
    board.dragCancel();
    return;
  }
  // Has to run before showRelease: it finds the lines through currentLine, which a refused release
  // destroys.
  makeStartMoonLinesThin();
  SoundManager::Instance().ambientStop("CrossingLinesAmbient");
  // The release is judged on a fresh line from the start moon to the pointer, not on what was last
  // drawn.
  BlackLineState cur = board.beginLine(currentLine->startStar->index);
  showRelease(board.lineDragEnd(cur, flat(pointerPosition())));
}

// Plays a move without a pointer, for example from a recording. It returns false and changes
// nothing when the move is not a line, a drag is under way, the start index is out of range or the
// board finds the line invalid. Otherwise it goes through showRelease just like a drag.
bool PuzzleBlackFace::applyMove(const PuzzleMove& move) {
  const auto* line = std::get_if<LineMove>(&move);
  if (!line || board.isDragging() || line->from < 0 || line->from >= static_cast<int>(moonList.size()) ||
      !board.lineIsValid(line->from, line->to))
    return false;
  // The line object is made before the board applies the move, because showRelease needs it and a
  // failure here must leave the board unchanged.
  if (!createCurrentLine(moonList[static_cast<size_t>(line->from)])) return false;
  showRelease(board.apply(*line));
  return true;
}

// Common end of a drag and a replayed move; the board has already changed when this runs, and
// currentLine must be set. An accepted line is recorded and kept, a refused one destroyed.
void PuzzleBlackFace::showRelease(const BlackLineReport& report) {
  if (report.accepted) {
    recordMove(LineMove{report.startMoon, report.endMoon});
    SetReplay(true);
    // Added before the conversion, because a winning line can save the solution inside it and its
    // last step must be in by then.
    if (solutionButtonBlack) solutionButtonBlack->addCurrentSolutionData(report.startMoon, report.endMoon);
    convertCurrentToPermanentLine(report);
    if (!report.perfectible) {
      // Called for its flash; the report has already given the answer, so the result is ignored.
      puzzleCanBeSolvedPerfected();  // flashes the blocking line
      SetEncourageReplay(true);
    }
  } else {
    // Replayed moves are refused without a sound.
    if (!replayingMoves()) SoundManager::Instance().play("LineDragStop");
    scene().destroy(&currentLine->gameObject());
    currentLine = nullptr;
  }
}

// Removes the tutorial lines with the given ids. It walks backwards because erasing shifts later
// entries down: with ids 1, 2, 3, erasing id 2 at place 1 moves id 3 there, but that one has
// already been checked.
void PuzzleBlackFace::deleteTutorialLines(const std::vector<int>& ids) {
  for (int i = static_cast<int>(tutorialLineList.size()) - 1; i >= 0; --i) {
    const size_t k = static_cast<size_t>(i);
    if (std::find(ids.begin(), ids.end(), tutorialLineIds[k]) == ids.end()) continue;
    tutorialLineList[k]->kill();
    tutorialLineList.erase(tutorialLineList.begin() + i);
    tutorialLineIds.erase(tutorialLineIds.begin() + i);
  }
}

void PuzzleBlackFace::requestTransport(PuzzleBlackDrop* drop, PuzzleBlackMoon* startMoon, PuzzleBlackMoon* endMoon) {
  // On this face, not on whichever face the box shows: a line released in
  // the frame a turn starts must keep its drops here.
  SceneObject* o = scene().instantiate(Prefabs::Instance().puzzleBlackDropTransporter, &transform());
  auto* t = o ? o->getComponent<PuzzleBlackDropTransporter>() : nullptr;
  if (!t) {
    Log::error("[PuzzleBlackFace] The drop transporter template is missing.");
    return;
  }
  t->startTransportation(drop, startMoon, endMoon);
}

void PuzzleBlackFace::requestTransport(const std::vector<PuzzleBlackDrop*>& drops, PuzzleBlackMoon* startMoon,
                                       PuzzleBlackMoon* endMoon) {
  for (PuzzleBlackDrop* d : drops) requestTransport(d, startMoon, endMoon);
}

// Makes the current line permanent and plays out the rest of the report. The board already counts
// the line and has moved the drops in its numbers, so this only brings the scene up to date. The
// order matters: drops leave the start moon before its list is cleared, and dancers are toggled
// last.
void PuzzleBlackFace::convertCurrentToPermanentLine(const BlackLineReport& report) {
  PuzzleBlackLine* line = currentLine;
  PuzzleBlackMoon* start = moonList[static_cast<size_t>(report.startMoon)];
  PuzzleBlackMoon* end = moonList[static_cast<size_t>(report.endMoon)];
  deleteTutorialLines(report.removedTutorialLines);

  // solveCurrentLine
  line->endStar = end;
  // The board has already added this line, so its last index is this line's index.
  line->keepAs(static_cast<int>(board.lines().size()) - 1);
  lineList.push_back(line);
  // Where the board keeps it, the segment its crossing tests use.
  const BlackLineState& kept = board.lines().back();
  line->trans.updateStart(Vector3(kept.start.x, kept.start.y, 0));
  line->trans.updateEnd(Vector3(kept.end.x, kept.end.y, 0));
  line->drawPoints();

  // requestTransportCurrentLine
  requestTransport(start->dropList, start, end);
  start->dropList.clear();
  // Drops still flying towards the start moon are sent on to the new end. With a line A to B
  // followed quickly by B to C, a drop on its way to B continues to C instead of settling on a
  // moon that has already emptied.
  for (PuzzleBlackDropTransporter* t : start->incomingMoonTransporterList) {
    t->convertTransportation(end);
  }
  start->incomingMoonTransporterList.clear();
  // The start moon has given its line, so it no longer takes input.
  start->disableInteraction();

  for (int d : report.killedDancers) dancerList[static_cast<size_t>(d)]->kill();
  line->gameObject().setLayer("lower");

  if (report.oceanOpened) {
    if (waves) waves->startHeightAnimation();
  }

  // The winning line ends here, so its dancer swaps and their sound are not played.
  if (report.victory) {
    puzzleVictory();
    return;
  }
  for (const BlackDancerToggle& toggle : report.toggles) {
    if (toggle.dancer >= static_cast<int>(dancerList.size())) continue;
    dancerList[static_cast<size_t>(toggle.dancer)]->toggleMoon(moonList[static_cast<size_t>(toggle.from)],
                                                               moonList[static_cast<size_t>(toggle.to)]);
  }
  if (report.dancingDropsSound) startRoutine(PlayDancingDropsSound(DELAY_DANCINGDROPSSOUND));
}

// Asks the board whether a perfect result is still possible and flashes the line that blocks it,
// if the board names one.
bool PuzzleBlackFace::puzzleCanBeSolvedPerfected() {
  int blocking = -1;
  const bool ok = board.puzzleCanBeSolvedPerfected(&blocking);
  flashCrossed(blocking);
  return ok;
}

// ---- the end

void PuzzleBlackFace::puzzleVictory() {
  for (PuzzleBlackMoon* m : moonList)
    if (!m->isOcean()) m->disableInteraction();
  for (PuzzleBlackLine* l : lineList) l->popup(Color::white());
  if (waves) waves->startSpeedAnimation();
  // The tutorial lines the winning line removes went with it (the board's report lists them).

  const float n = static_cast<float>(moonList.size());
  // Upper bound for the success sounds: onUpdate waits at most puzzleSuccessAudioDelay.y between
  // steps. With 5 entries and a limit of 0.2 s, d is 1 s, and the score is removed only after
  // that.
  const float d = n * puzzleSuccessAudioDelay.y;
  if (scoreManager) scoreManager->killEverything(WAIT_KILLICONS);
  startRoutine(KillLines(WAIT_KILLLINES));
  startRoutine(TransitToScore(WAIT_TRANSITTOSCORE));
  startRoutine(PlayPuzzleSuccessAudio(WAIT_PLAYPUZZLESUCCESSAUDIO));
  startRoutine(KillScore(d + WAIT_KILLSCORE));

  // showRelease switched replay on for this same line just before; a finished puzzle takes that
  // back unless it must be replayed.
  if (!puzzleMustBeReplayed) SetReplay(false);
  SwipeController::Instance().topSwipe().setAllowed(false);
  // The shared decision: above the ideal completes, a tie perfects.
  if (victoryDecision(d + WAIT_KILLSCORE) == Element::Progress::Perfected && solutionButtonBlack)
    solutionButtonBlack->saveCurrentSolution();
  startRoutine(ShowPerfectedParticles(d + WAIT_SHOWPERFECTEDPARTICLES));
}

// Guard for the delayed routines. By the time a wait ends the box may be turning or heading to
// another face, and changing this puzzle or playing its sounds would then be out of place.
bool PuzzleBlackFace::stillHere(const char* routine) const {
  if (BoxEvents::Instance().faceChanging() ||
      BoxController::Instance().newFaceType() != FaceSelector::FaceType::Puzzle) {
    Log::info(std::string("[PuzzleBlackFace] ") + routine + " gives up: the box is turning or has left the puzzle.");
    return false;
  }
  return true;
}

Routine PuzzleBlackFace::KillLines(float waitTime) {
  co_await waitSeconds(waitTime);
  Main& main = Main::Instance();
  // Comes before the stillHere test, so a store preview moves on to its next level even when the
  // rest of this routine then gives up.
  if (main.gameMode == GameMode::StorePreviews && StorePreviewTour::Instance().previewIndex() > 1)
    if (const auto location = StorePreviewTour::Instance().returnPreviewBlackLocation())
      BoxController::Instance().loadElement(*location);
  if (!stillHere("KillLines")) co_return;
  for (PuzzleBlackLine* l : lineList) l->kill();
  for (PuzzleBlackDancer* d : dancerList) d->fadeOut();
}

// Gathers the moons into a ring for the score and marks the extra start moons.
Routine PuzzleBlackFace::TransitToScore(float waitTime) {
  co_await waitSeconds(waitTime);
  if (!stillHere("TransitToScore")) co_return;
  const int n = static_cast<int>(moonList.size());
  // The ocean takes no place in the ring, hence n - 1; the lower limit of 1 prevents a division by
  // zero. With 4 moons and the ocean, m is 4, the radius is 1 and the moons get the fractions 0,
  // 0.25, 0.5 and 0.75.
  const float m = static_cast<float>(std::max(1, n - 1));
  const float r = m * 0.25f;
  int k = 0;
  for (PuzzleBlackMoon* moon : moonList) {
    if (moon->isOcean()) continue;
    moon->setPosition(Custom::RandomCircle(r, static_cast<float>(k) / m));
    ++k;
  }
  // The board picks these moons and returns their indexes; the colour is applied separately after
  // the type is set.
  for (int i : board.markAdditionalStartMoons()) {
    PuzzleBlackMoon* moon = moonList[static_cast<size_t>(i)];
    moon->setMoonType(PuzzleBlackMoon::MoonType::Additional);
    moon->applyMoonTypeColor();
  }
}

Routine PuzzleBlackFace::KillScore(float waitTime) {
  co_await waitSeconds(waitTime);
  if (!stillHere("KillScore")) co_return;
  for (PuzzleBlackMoon* moon : moonList) moon->kill();
}

Routine PuzzleBlackFace::PlayDancingDropsSound(float waitTime) {
  co_await waitSeconds(waitTime);
  if (!stillHere("PlayDancingDropsSound")) co_return;
  SoundManager::Instance().play(dancingDropsBack ? "DancingDropsBack" : "DancingDropsForth");
  // Flipped only when the sound was really played, so a skipped one does not upset the alternation
  // of forth and back.
  dancingDropsBack = !dancingDropsBack;
}

// Steps through the success sounds, one moon each time the delay runs out, while
// puzzleSuccessAudio is on.
void PuzzleBlackFace::onUpdate() {
  if (!puzzleSuccessAudio) return;
  currentPuzzleSuccessAudioDelay -= Time::deltaTime();
  if (currentPuzzleSuccessAudioDelay > 0) return;
  currentPuzzleSuccessAudioDelay = Random::range(puzzleSuccessAudioDelay.x, puzzleSuccessAudioDelay.y);
  const int n = static_cast<int>(moonList.size());
  const int i = puzzleSuccessMoonIndex;
  // The last entry is the ocean, which stays silent. With 4 moons and the ocean n is 5: indexes 0
  // to 2 play the normal sound, 3 plays the last one, and 4 only switches the sequence off.
  if (i < n - 2) {
    moonList[static_cast<size_t>(i)]->playMoonTypeSound();
    moonList[static_cast<size_t>(i)]->popup();
  } else if (i == n - 2) {
    moonList[static_cast<size_t>(i)]->playMoonTypeSoundLast();
    moonList[static_cast<size_t>(i)]->popup();
  } else {
    puzzleSuccessAudio = false;
  }
  ++puzzleSuccessMoonIndex;
}

// The lists hold plain pointers to scene components, so clearing them destroys nothing; it only
// makes sure no stale pointer is followed. The board's drag is ended as well.
void PuzzleBlackFace::onDestroy() {
  moonList.clear();
  dancerList.clear();
  lineList.clear();
  tutorialLineList.clear();
  tutorialLineIds.clear();
  currentLine = nullptr;
  board.dragCancel();
}

// Adds the black puzzle's state to the common face record. Moon positions are those of the scene
// objects, whereas dancers are read from the board.
void PuzzleBlackFace::writeState(Json& face) const {
  PuzzleFace::writeState(face);
  face["kind"] = "black";
  // Indexed by the value of MoonType, so the names must keep the order of that enum.
  const char* types[] = {"None", "Start", "Transit", "Additional"};
  const auto xy = [](const Vector3& p) { return Json::array({p.x, p.y}); };
  Json moons = Json::array();
  for (const PuzzleBlackMoon* m : moonList) {
    moons.push_back({{"index", m->index},
                     {"position", xy(m->transform().localPosition())},
                     {"dropCount", m->dropCount()},
                     {"connectionIn", m->connectionIn()},
                     {"connectionOut", m->connectionOut()},
                     {"isOcean", m->isOcean()},
                     {"type", types[static_cast<int>(m->getMoonType())]}});
  }
  face["moons"] = moons;
  Json lines = Json::array();
  for (const PuzzleBlackLine* l : lineList)
    lines.push_back({{"from", l->startStar ? l->startStar->index : -1}, {"to", l->endStar ? l->endStar->index : -1}});
  face["lines"] = lines;
  face["oceanOpen"] = board.oceanIsOpen();

  Json tutorial = Json::array();
  for (size_t i = 0; i < tutorialLineList.size(); ++i) {
    const PuzzleBlackTutorialLine* t = tutorialLineList[i];
    tutorial.push_back({{"from", t->startMoon ? t->startMoon->index : -1},
                        {"to", t->endMoon ? t->endMoon->index : -1},
                        {"start", xy(t->trans.startPosition())},
                        {"end", xy(t->trans.endPosition())}});
  }
  face["tutorialLines"] = tutorial;

  // The island and the mountain as the screen shows them (face units), so
  // texts can be kept off them.
  const auto drawnRect = [](const MeshRenderer* r) {
    Json rect;
    // The test for empty vertices matters because the bounds start inverted at 1e9 and -1e9; with
    // no point to include they would be written out that way.
    if (!r || !r->mesh || !r->gameObject().activeInHierarchy() || r->mesh->vertices().empty()) return rect;
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    ScreenMapping::IncludeMeshOnScreen(*r, lo, hi);
    rect = {{"min", {lo.x, lo.y}}, {"max", {hi.x, hi.y}}};
    return rect;
  };
  if (waves) {
    const Json island = drawnRect(waves->mountainMeshRenderer);
    if (!island.is_null()) face["island"] = island;
    const Json mountain =
        drawnRect(waves->mountainMiddle ? waves->mountainMiddle->getComponentInChildren<MeshRenderer>() : nullptr);
    if (!mountain.is_null()) face["mountain"] = mountain;
  }

  Json dancers = Json::array();
  for (size_t i = 0; i < board.dancers().size(); ++i) {
    const BlackDancerState& d = board.dancers()[i];
    dancers.push_back({{"startMoon", d.startMoon},
                       {"endMoon", d.endMoon},
                       {"dropCount", d.dropCount},
                       {"atMoon", d.getCurrentMoon()},
                       {"killed", d.killed}});
  }
  face["dancers"] = dancers;

  // Extends the hint button's entry only if it is already an object, as these two values belong
  // inside it.
  if (solutionButtonBlack && face["hintButton"].is_object()) {
    face["hintButton"]["step"] = solutionButtonBlack->step();
    face["hintButton"]["hintLines"] = solutionButtonBlack->lineList.size();
  }
}

}  // namespace qt
