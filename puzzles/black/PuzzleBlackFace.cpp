#include "puzzles/black/PuzzleBlackFace.h"

#include <algorithm>

#include "audio/SceneAudio.h"
#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/AspectScaler.h"
#include "core/CrossInput.h"
#include "core/Custom.h"
#include "core/Main.h"
#include "core/Prefabs.h"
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

Vector2 flat(const Vector3& v) { return {v.x, v.y}; }

std::vector<BlackMoonState> moonStates(const std::vector<PuzzleBlackMoon*>& moons) {
  std::vector<BlackMoonState> out;
  out.reserve(moons.size());
  for (size_t i = 0; i < moons.size(); ++i) {
    const PuzzleBlackMoon* m = moons[i];
    BlackMoonState s;
    s.index = static_cast<int>(i);
    s.position = flat(m->transform().localPosition());
    s.dropCount = m->dropCount;
    s.starScale = m->starScale;
    s.isOcean = m->isOcean;
    s.connectionIn = m->connectionIn;
    s.connectionOut = m->connectionOut;
    out.push_back(s);
  }
  return out;
}

int indexIn(const PuzzleBlackMoon* moon, const std::vector<PuzzleBlackMoon*>& moons) {
  const auto it = std::find(moons.begin(), moons.end(), moon);
  return it == moons.end() ? 0 : static_cast<int>(it - moons.begin());
}

BlackLineState toState(const PuzzleBlackLine& line, const std::vector<PuzzleBlackMoon*>& moons) {
  BlackLineState s;
  s.startStar = indexIn(line.startStar, moons);
  s.endStar = line.endStar ? indexIn(line.endStar, moons) : s.startStar;
  s.start = flat(line.trans.startPosition());
  s.end = flat(line.trans.endPosition());
  s.dropped = line.dropped;
  s.intersectingMoon = line.intersectingMoon;
  return s;
}

std::vector<BlackLineState> lineStates(const std::vector<PuzzleBlackLine*>& lines,
                                       const std::vector<PuzzleBlackMoon*>& moons) {
  std::vector<BlackLineState> out;
  out.reserve(lines.size());
  for (const PuzzleBlackLine* l : lines) out.push_back(toState(*l, moons));
  return out;
}

void flashCrossed(const std::vector<PuzzleBlackLine*>& lines, int crossed) {
  if (crossed < 0 || crossed >= static_cast<int>(lines.size())) return;
  PuzzleBlackLine* l = lines[static_cast<size_t>(crossed)];
  if (!l->dropped) return;
  l->colorForbidden = Color::red();
  l->droppedLerp = 1;
}

}  // namespace

// ---- the static tests

bool PuzzleBlackFace::LineCanDrop(PuzzleBlackMoon* oceanMoon, const Vector3& releasePos, PuzzleBlackMoon*& endMoon,
                                  const std::vector<PuzzleBlackMoon*>& moons, const std::vector<PuzzleBlackLine*>& lines,
                                  PuzzleBlackLine* line, bool& snap) {
  if (!line || moons.empty()) return false;
  const std::vector<BlackMoonState> ms = moonStates(moons);
  const std::vector<BlackLineState> ls = lineStates(lines, moons);
  BlackLineState cur = toState(*line, moons);
  int found = endMoon ? indexIn(endMoon, moons) : cur.startStar;
  int crossed = -1;
  const bool ok = BlackBoard::LineCanDrop(indexIn(oceanMoon, moons), flat(releasePos), found, ms, ls, cur, snap,
                                          MOON_SNAPRADIUS, &crossed);
  endMoon = moons[static_cast<size_t>(found)];
  if (cur.intersectingMoon) line->intersectingMoon = true;
  flashCrossed(lines, crossed);
  return ok;
}

bool PuzzleBlackFace::LineTouchesMoon(const Vector3& releasePos, PuzzleBlackMoon*& endStar,
                                      const std::vector<PuzzleBlackMoon*>& moons, PuzzleBlackLine* line) {
  if (!line || moons.empty()) return false;
  const BlackLineState cur = toState(*line, moons);
  int found = cur.startStar;
  const bool ok = BlackBoard::LineTouchesMoon(flat(releasePos), found, moonStates(moons), cur, MOON_SNAPRADIUS);
  endStar = moons[static_cast<size_t>(found)];
  return ok;
}

bool PuzzleBlackFace::LineTouchesOtherLines(const Vector3& p1Start, const Vector3& p1End,
                                            const std::vector<PuzzleBlackLine*>& lines, PuzzleBlackLine* line) {
  // Moon indices only matter for the head-to-tail rule, which needs the current line.
  std::vector<PuzzleBlackMoon*> moons;
  for (const PuzzleBlackLine* l : lines) {
    moons.push_back(l->startStar);
    moons.push_back(l->endStar);
  }
  if (line) moons.push_back(line->startStar);
  const std::vector<BlackLineState> ls = lineStates(lines, moons);
  BlackLineState cur;
  if (line) cur = toState(*line, moons);
  int crossed = -1;
  const bool hit = BlackBoard::LineTouchesOtherLines(flat(p1Start), flat(p1End), ls, line ? &cur : nullptr, &crossed);
  if (line && cur.intersectingMoon) line->intersectingMoon = true;
  flashCrossed(lines, crossed);
  return hit;
}

Vector3 PuzzleBlackFace::pointerPosition() {
  const Vector3 tap = CrossInput::getTapPosition();
  return ScreenMapping::ConvertToFaceSpace(Vector2(tap.x, tap.y), 0);
}

std::vector<Color> PuzzleBlackFace::GetColorPalette(int count) {
  Main& main = Main::Instance();
  PuzzleBlackSettings& settings = main.puzzleBlackSettings;
  if (settings.colorPalette.empty()) settings.colorPalette = defaultBlackPalette();
  const int size = static_cast<int>(settings.colorPalette.size());
  std::vector<Color> palette;
  if (main.gameMode == GameMode::StorePreviews) {
    for (int i = 0; i < count; ++i) {
      if (main.previewConsistentColorIndex < 0 || main.previewConsistentColorIndex >= size)
        main.previewConsistentColorIndex = 0;
      palette.push_back(settings.colorPalette[static_cast<size_t>(main.previewConsistentColorIndex)]);
      main.previewConsistentColorIndex = (main.previewConsistentColorIndex + 1) % size;
    }
    return palette;
  }
  if (!main.resetColors && static_cast<int>(settings.colorPaletteRuntime.size()) == count)
    return settings.colorPaletteRuntime;
  for (int i = 0; i < count; ++i) palette.push_back(settings.colorPalette[static_cast<size_t>(Random::range(0, size))]);
  settings.colorPaletteRuntime = palette;
  return palette;
}

// ---- loading

void PuzzleBlackFace::loadPuzzle() {
  Main& main = Main::Instance();
  const Prefabs& prefabs = Prefabs::Instance();
  BoxController& box = BoxController::Instance();
  if (main.gameMode == GameMode::StorePreviews) MOON_SNAPRADIUS = BlackBoard::MOON_SNAPRADIUS_STOREPREVIEWS;

  gameObject().addComponent<PlayAudioAfterLoading>()
      ->setup(std::vector<std::string>{"ToElement"}, std::vector<std::string>{"OceanAmbient"})
      ->checkIfReplay();

  moonHolder = Custom::newHolder("MoonHolder", &transform());

  const Element& element = main.getElement();
  if (SceneObject* content = scene().instantiate(element.elementObject, &transform())) {
    content->setActive(false);
    editor = content->getComponent<PuzzleBlackEditor>();
  }
  if (!editor) {
    Log::error("[PuzzleBlackFace] The element has no black level (" + element.definition + ").");
    return;
  }
  idealPuzzleScore = editor->idealPuzzleScore;

  if (SceneObject* w = scene().instantiate(prefabs.puzzleBlackWaves, &transform())) {
    w->transform().setLocalPosition(Vector3::zero());
    waves = w->getComponent<PuzzleBlackWaves>();
  }

  clonedMoons.clear();
  for (const auto& m : editor->moons) clonedMoons.push_back(m.getClone());
  clonedDancers.clear();
  for (const auto& d : editor->dancers) clonedDancers.push_back(d.getClone());

  BlackBoardSettings settings;
  settings.boxWidth = main.boxWidth;
  settings.boxHeight = Main::boxHeight;
  settings.snapRadius = MOON_SNAPRADIUS;
  board = BlackBoard::fromLevel(editor->level, settings);

  const int elementIndex = SaveData::runtime.currentLevel;
  createMoons(elementIndex);
  createDancers(elementIndex);
  createDrops(elementIndex);
  createTutorialLines(elementIndex);
  if (!editor->tutorialText.empty()) createTutorialText(editor->tutorialText);

  if (board.oceanIsOpen()) {
    if (waves) waves->startHeightAnimation();
    if (ocean) ocean->connectionOut = false;
  }

  scoreManager = gameObject().addComponent<PuzzleScoreManager>();
  scoreManager->setup(idealPuzzleScore, prefabs.puzzleBlackScoreIcon);

  solutionButtonBlack = box.returnComponentOfNewPrefab<SolutionButtonBlack>(prefabs.solutionButton);
  if (solutionButtonBlack) {
    solutionButton = solutionButtonBlack;
    solutionButtonBlack->setup(this);
  }
  main.resetColors = true;
}

void PuzzleBlackFace::createMoons(int) {
  const Prefabs& prefabs = Prefabs::Instance();
  const std::vector<Color> palette = GetColorPalette(static_cast<int>(clonedMoons.size()));
  const int n = static_cast<int>(clonedMoons.size());
  for (int i = 0; i < n; ++i) {
    SceneObject* o = scene().instantiate(prefabs.puzzleBlackMoon, &moonHolder->transform());
    auto* moon = o ? o->getComponent<PuzzleBlackMoon>() : nullptr;
    if (!moon) {
      Log::error("[PuzzleBlackFace] The moon template is missing.");
      return;
    }
    const BlackMoonState& s = board.moons()[static_cast<size_t>(i)];
    o->transform().setLocalPosition(Vector3(s.position.x, s.position.y, 0));
    moon->Init(i, clonedMoons[static_cast<size_t>(i)].dropCount, this, palette[static_cast<size_t>(i)]);
    moonList.push_back(moon);
  }
  SceneObject* o = scene().instantiate(prefabs.puzzleBlackMoon, &moonHolder->transform());
  ocean = o ? o->getComponent<PuzzleBlackMoon>() : nullptr;
  if (!ocean) return;
  o->setName("Ocean");
  o->transform().setLocalPosition(Vector3(0, -(Main::boxHeight * 0.5f - 1), 0));
  ocean->isOcean = true;
  ocean->connectionOut = true;
  ocean->Init(n, 0, this, Color(0, 0, 1, 1));
  o->setName("Ocean");
  if (auto* body = o->getComponentInChildren<MeshRenderer>(true)) scene().destroyImmediate(body);
  ocean->representionRenderer = nullptr;
  if (auto* col = o->getComponent<SphereCollider>()) scene().destroyImmediate(col);
  ocean->starCollider = nullptr;
  ocean->starScale = 0;
  moonList.push_back(ocean);
}

void PuzzleBlackFace::createDancers(int) {
  const Prefabs& prefabs = Prefabs::Instance();
  const int n = static_cast<int>(moonList.size());
  for (size_t i = 0; i < clonedDancers.size(); ++i) {
    const auto& rec = clonedDancers[i];
    if (rec.startMoon < 0 || rec.startMoon >= n || rec.endMoon < 0 || rec.endMoon >= n) continue;
    SceneObject* o = scene().instantiate(prefabs.puzzleBlackDancer, &moonHolder->transform());
    auto* dancer = o ? o->getComponent<PuzzleBlackDancer>() : nullptr;
    if (!dancer) continue;
    o->setName("Dancer" + std::to_string(i));
    dancer->setup(this, moonList[static_cast<size_t>(rec.startMoon)], moonList[static_cast<size_t>(rec.endMoon)],
                  rec.dropCount);
    dancerList.push_back(dancer);
  }
}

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
    for (int i = 0; i < moon->dropCount; ++i) {
      PuzzleBlackDrop* drop = makeDrop(moon, false);
      if (!drop) return;
      if (auto* r = drop->gameObject().getComponentInChildren<MeshRenderer>(true))
        r->material()->setColor("_Color", Custom::getColorVariation(moon->dropColor, 0.03f));
    }
  }
  for (PuzzleBlackDancer* dancer : dancerList) {
    for (int i = 0; i < dancer->dropCount; ++i)
      if (PuzzleBlackDrop* drop = makeDrop(dancer->startMoon, true)) dancer->dropList.push_back(drop);
    dancer->finish();
  }
}

void PuzzleBlackFace::createTutorialLines(int) {
  const int n = static_cast<int>(clonedMoons.size());
  for (size_t i = 0; i < editor->tutorialLines.size(); ++i) {
    const auto& rec = editor->tutorialLines[i];
    if (rec.startStar < 0 || rec.startStar >= n) continue;
    const Vector2 s = clonedMoons[static_cast<size_t>(rec.startStar)].position;
    Vector3 end(0, -7, 0);
    PuzzleBlackMoon* endMoon = ocean;
    if (rec.endStar >= 0 && rec.endStar < n) {
      const Vector2 e = clonedMoons[static_cast<size_t>(rec.endStar)].position;
      end = Vector3(e.x, e.y, 0);
      endMoon = moonList[static_cast<size_t>(rec.endStar)];
    }
    SceneObject* o = scene().createObject("TutorialLine");
    auto* line = o->addComponent<PuzzleBlackTutorialLine>();
    line->setup(Vector3(s.x, s.y, 0), end, moonList[static_cast<size_t>(rec.startStar)], endMoon);
    tutorialLineList.push_back(line);
    tutorialLineIds.push_back(static_cast<int>(i));
  }
}

// ---- the drag

void PuzzleBlackFace::lineDragStart(PuzzleBlackMoon* startStar) {
  lineIsDragging = true;
  currentLine = BoxController::Instance().returnComponentOfNewPrefab<PuzzleBlackLine>(Prefabs::Instance().puzzleBlackLine);
  if (!currentLine) {
    Log::error("[PuzzleBlackFace] The line template is missing.");
    lineIsDragging = false;
    return;
  }
  currentLine->gameObject().setName("Line");
  currentLine->setup(startStar, this, Main::Instance().materialReference.forbiddenColor);
  SoundManager::Instance().play("LineDragStart");
}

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

BlackLineState PuzzleBlackFace::lineState(const PuzzleBlackLine& line) const { return toState(line, moonList); }

void PuzzleBlackFace::lineDragEnd() {
  if (!currentLine) {
    lineIsDragging = false;
    return;
  }
  makeStartMoonLinesThin();
  SoundManager::Instance().ambientStop("CrossingLinesAmbient");
  BlackLineState cur = lineState(*currentLine);
  const int snapped = cur.endStar;
  const BlackLineReport report = board.lineDragEnd(cur, flat(pointerPosition()));
  if (report.accepted) {
    SetReplay(true);
    if (solutionButtonBlack) solutionButtonBlack->addCurrentSolutionData(report.startMoon, snapped);
    convertCurrentToPermanentLine(report);
    if (!report.perfectible) {
      puzzleCanBeSolvedPerfected();  // flashes the blocking line
      SetEncourageReplay(true);
    }
  } else {
    SoundManager::Instance().play("LineDragStop");
    scene().destroy(&currentLine->gameObject());
    currentLine = nullptr;
  }
  lineIsDragging = false;
}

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
  auto* t = BoxController::Instance().returnComponentOfNewPrefab<PuzzleBlackDropTransporter>(
      Prefabs::Instance().puzzleBlackDropTransporter);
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

void PuzzleBlackFace::convertCurrentToPermanentLine(const BlackLineReport& report) {
  PuzzleBlackLine* line = currentLine;
  PuzzleBlackMoon* start = moonList[static_cast<size_t>(report.startMoon)];
  PuzzleBlackMoon* end = moonList[static_cast<size_t>(report.endMoon)];
  currentPuzzleScore += 1;
  deleteTutorialLines(report.removedTutorialLines);

  // solveCurrentLine
  line->endStar = end;
  start->connectionOut = true;
  end->connectionIn = true;
  line->dropped = true;
  lineList.push_back(line);
  line->trans.updateEnd(end->transform().localPosition());
  line->drawPoints();

  // requestTransportCurrentLine
  requestTransport(start->dropList, start, end);
  start->dropList.clear();
  for (PuzzleBlackDropTransporter* t : start->incomingMoonTransporterList) {
    start->dropCount -= 1;
    t->convertTransportation(end);
  }
  start->incomingMoonTransporterList.clear();
  start->disableInteraction();

  for (int d : report.killedDancers) dancerList[static_cast<size_t>(d)]->kill();
  line->gameObject().setLayer("lower");

  if (report.oceanOpened) {
    if (waves) waves->startHeightAnimation();
  }
  if (ocean) ocean->connectionOut = !board.oceanIsOpen();
  // The board moved the same counts; keep the mirror exact.
  for (size_t i = 0; i < moonList.size(); ++i) moonList[i]->dropCount = board.moons()[i].dropCount;

  if (report.victory) {
    currentPuzzleScore = board.currentPuzzleScore();
    puzzleVictory();
    return;
  }
  bool alive = false;
  for (PuzzleBlackDancer* d : dancerList) {
    d->toggleMoon();
    alive = alive || !d->killed;
  }
  for (size_t i = 0; i < moonList.size(); ++i) moonList[i]->dropCount = board.moons()[i].dropCount;
  if (alive) startRoutine(PlayDancingDropsSound(DELAY_DANCINGDROPSSOUND));
}

bool PuzzleBlackFace::puzzleCanBeSolvedPerfected() {
  int blocking = -1;
  const bool ok = board.puzzleCanBeSolvedPerfected(&blocking);
  flashCrossed(lineList, blocking);
  return ok;
}

// ---- the end

void PuzzleBlackFace::puzzleVictory() {
  for (PuzzleBlackMoon* m : moonList)
    if (!m->isOcean) m->disableInteraction();
  for (PuzzleBlackLine* l : lineList) l->popup(Color::white());
  if (waves) waves->startSpeedAnimation();
  // The tutorial lines the winning line removes went with it (the board's report lists them).

  const float n = static_cast<float>(moonList.size());
  const float d = n * puzzleSuccessAudioDelay.y;
  if (scoreManager) scoreManager->killEverything(WAIT_KILLICONS);
  startRoutine(KillLines(WAIT_KILLLINES));
  startRoutine(TransitToScore(WAIT_TRANSITTOSCORE));
  startRoutine(PlayPuzzleSuccessAudio(WAIT_PLAYPUZZLESUCCESSAUDIO));
  startRoutine(KillScore(d + WAIT_KILLSCORE));

  if (!puzzleMustBeReplayed) SetReplay(false);
  SwipeController::Instance().topSwipe().setAllowed(false);
  Element::Progress progress = Element::Progress::Perfected;
  if (currentPuzzleScore > idealPuzzleScore) {
    startRoutine(TransitToReplay(d + WAIT_KILLSCORE));
    progress = Element::Progress::Completed;
  } else {
    startRoutine(TransitToVocabulary(d + WAIT_KILLSCORE));
    if (solutionButtonBlack) solutionButtonBlack->saveCurrentSolution();
  }
  puzzleEnd(progress);
  startRoutine(ShowPerfectedParticles(d + WAIT_SHOWPERFECTEDPARTICLES));
}

bool PuzzleBlackFace::stillHere(const char* routine) const {
  if (Main::Instance().loading() || BoxController::Instance().newFaceType != FaceSelector::FaceType::Puzzle) {
    Log::info(std::string("[PuzzleBlackFace] ") + routine + " gives up: the box is turning or has left the puzzle.");
    return false;
  }
  return true;
}

Routine PuzzleBlackFace::KillLines(float waitTime) {
  co_await waitSeconds(waitTime);
  Main& main = Main::Instance();
  if (main.gameMode == GameMode::StorePreviews && main.previewIndex > 1)
    if (const auto location = main.returnPreviewBlackLocation()) BoxController::Instance().loadElement(*location);
  if (!stillHere("KillLines")) co_return;
  for (PuzzleBlackLine* l : lineList) l->kill();
  for (PuzzleBlackDancer* d : dancerList) d->kill();
}

Routine PuzzleBlackFace::TransitToScore(float waitTime) {
  co_await waitSeconds(waitTime);
  if (!stillHere("TransitToScore")) co_return;
  const int n = static_cast<int>(moonList.size());
  const float m = static_cast<float>(std::max(1, n - 1));
  const float r = m * 0.25f;
  int k = 0;
  for (PuzzleBlackMoon* moon : moonList) {
    if (moon->isOcean) continue;
    moon->setPosition(Custom::RandomCircle(r, static_cast<float>(k) / m));
    ++k;
  }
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
  dancingDropsBack = !dancingDropsBack;
}

void PuzzleBlackFace::onUpdate() {
  if (!puzzleSuccessAudio) return;
  currentPuzzleSuccessAudioDelay -= Time::deltaTime();
  if (currentPuzzleSuccessAudioDelay > 0) return;
  currentPuzzleSuccessAudioDelay = Random::range(puzzleSuccessAudioDelay.x, puzzleSuccessAudioDelay.y);
  const int n = static_cast<int>(moonList.size());
  const int i = puzzleSuccessMoonIndex;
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

void PuzzleBlackFace::onDestroy() {
  moonList.clear();
  dancerList.clear();
  lineList.clear();
  tutorialLineList.clear();
  startMoonList.clear();
  tutorialLineIds.clear();
  currentLine = nullptr;
  PuzzleBlackMoon::lineIsDragging = false;
}

void PuzzleBlackFace::writeState(Json& face) const {
  PuzzleFace::writeState(face);
  face["kind"] = "black";
  Json moons = Json::array();
  for (const PuzzleBlackMoon* m : moonList) {
    const Vector3 p = m->transform().localPosition();
    const char* types[] = {"None", "Start", "Transit", "Additional"};
    moons.push_back({{"index", m->index},
                     {"position", {p.x, p.y}},
                     {"dropCount", m->dropCount},
                     {"connectionIn", m->connectionIn},
                     {"connectionOut", m->connectionOut},
                     {"isOcean", m->isOcean},
                     {"type", types[static_cast<int>(m->getMoonType())]}});
  }
  face["moons"] = moons;
  Json lines = Json::array();
  for (const PuzzleBlackLine* l : lineList)
    lines.push_back({{"from", l->startStar ? l->startStar->index : -1}, {"to", l->endStar ? l->endStar->index : -1}});
  face["lines"] = lines;
  face["oceanOpen"] = board.oceanIsOpen();
}

}  // namespace qt
