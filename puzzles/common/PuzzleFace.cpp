/*
 * Runs a puzzle face from setup to the card shown after the puzzle. victoryDecision weighs the
 * score against the ideal, sets the time the card is due, starts the matching delayed routine and
 * lets puzzleEnd store the result at once. Because the box can turn during a delay, the routines
 * ask stillOnPuzzle after their wait before they touch cards or swipes. The flags puzzleFinished
 * and cardShown_ together with cardDueTime_ mark the stretch in which a tap may shorten that wait.
 * For a rebuild, carryOver packs the moves and display settings of the old face into JSON, and
 * takeOver plays them back on the new board.
 */
#include "puzzles/common/PuzzleFace.h"

#include "audio/SoundManager.h"
#include "box/BoxController.h"
#include "core/BoxEvents.h"
#include "core/CrossInput.h"
#include "core/FaceSize.h"
#include "core/Main.h"
#include "core/Prefabs.h"
#include "core/PuzzlePalettes.h"
#include "core/StorePreviewTour.h"
#include "faces/sky/WorldInstrument.h"
#include "input/SwipeController.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/render/ParticleSystem.h"
#include "platform/text/TextMesh.h"
#include "progress/SaveData.h"
#include "puzzles/common/PuzzleReplayContainer.h"
#include "puzzles/common/PuzzleScoreFader.h"
#include "puzzles/common/PuzzleScoreManager.h"
#include "puzzles/common/PuzzleVocabularyContainer.h"
#include "puzzles/common/PuzzleWinParticles.h"
#include "puzzles/common/ScoreIcon.h"
#include "puzzles/common/SolutionButton.h"
#include "puzzles/rules/PuzzleScoring.h"
#include "text/LocalizationHandler.h"
#include "text/StringTables.h"
#include "text/TextFadeController.h"

namespace qt {

void PuzzleFace::init() {
  startTime = std::chrono::system_clock::now();
  loadPuzzle();
}

// Fallback for a puzzle kind without loading of its own: it logs and leaves the face without a
// level.
void PuzzleFace::loadPuzzle() { Log::info("[PuzzleFace] This puzzle kind loads no level yet."); }

// With a wait of 0 the card is due immediately, so skipToCard finds no time left to cut.
void PuzzleFace::puzzleVictory() { victoryDecision(0); }

void PuzzleFace::createTutorialText(const std::string& key) {
  SceneObject* text = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().puzzleTutorialText);
  // Stored before the null check, so a failed creation also replaces the reference to an earlier
  // text.
  tutorialText = text;
  if (!text) {
    Log::error("[PuzzleFace] The tutorial text template is missing.");
    return;
  }
  // A replay keeps its colours and shows the text at once instead of fading it in again.
  const bool fadeIn = PuzzlePalettes::Instance().resetColors;
  if (auto* fade = text->getComponentInChildren<TextFadeController>(true)) {
    fade->setupManually(LocalizationHandler::Instance().returnContent(key),
                        {.autoWidth = true, .customPosition = true, .fadeIn = fadeIn, .fadeInWait = fadeIn});
    // Its top edge just under the score row, so a longer translation grows
    // down towards the board, not into the row.
    const float row =
        FaceSize::Instance().isIPhoneX() ? PuzzleScoreManager::iconHeight_iPhoneX : PuzzleScoreManager::iconHeight;
    // Measured after setupManually, because the height depends on the text just put in.
    TextMesh* mesh = fade->textMesh();
    const float height = mesh ? mesh->preferredSize().y : 0.0f;
    // The offset is the middle of the text, hence the half height. If row minus the gap is 5 and
    // the text is 2 high, the offset is 4: the top edge lies at 5 and the bottom edge at 3.
    fade->offset.y = row - TUTORIAL_TEXT_BELOW_ROW - height / 2;
    // tutorialTextBottom reads the offset, not the transform, so the two must hold the same place.
    fade->transform().setLocalPosition(fade->offset);
    fade->labelKey = key;
  }
}

// The lower edge of the tutorial text, worked out from the offset createTutorialText left behind.
// Without a text it returns the height where the text's top edge would be, so a layout based on it
// gets the free space back.
float PuzzleFace::tutorialTextBottom() const {
  const float row =
      FaceSize::Instance().isIPhoneX() ? PuzzleScoreManager::iconHeight_iPhoneX : PuzzleScoreManager::iconHeight;
  SceneObject* text = tutorialText.get();
  TextFadeController* fade = text ? text->getComponentInChildren<TextFadeController>(true) : nullptr;
  TextMesh* mesh = fade ? fade->textMesh() : nullptr;
  if (!mesh) return row - TUTORIAL_TEXT_BELOW_ROW;
  return fade->offset.y - mesh->preferredSize().y / 2;
}

void PuzzleFace::deleteTutorialText() {
  if (SceneObject* text = tutorialText.get()) scene().destroy(text);
  // Cleared along with the object, so tutorialTextBottom falls back to the score row and a second
  // call does nothing.
  tutorialText.reset();
}

void PuzzleFace::createTutAfterPuzzle(const std::string& content) {
  SceneObject* text = BoxController::Instance().localCenterPrefabReference(Prefabs::Instance().textFadeTutAfterPuzzle);
  if (!text) {
    Log::error("[PuzzleFace] The after-puzzle text template is missing.");
    return;
  }
  if (auto* fade = text->getComponentInChildren<TextFadeController>(true))
    fade->setupManually(content, {.autoWidth = true, .customPosition = true, .fadeInWait = true});
}

void PuzzleFace::puzzleEnd(Element::Progress thisPuzzleProgress) {
  // From here on rebuild() answers Never and onLateUpdate starts to react to taps.
  puzzleFinished = true;
  deleteTutorialText();
  SaveData& save = SaveData::runtime;
  // Stored now, so the result survives a swipe during the closing animation.
  save.upgradeCurrentElementProgress(thisPuzzleProgress);
  if (!save.isSky()) save.setNextElementsUnlocked(Main::Instance().getWorldEditor());
  if (solutionButton) solutionButton->setInvisible();
}

// Ends the puzzle and tells the caller which progress was reached. The routine gets the same wait
// that sets cardDueTime_: at time 100 with a wait of 3 the card is due at 103, and skipToCard
// counts from that value.
Element::Progress PuzzleFace::victoryDecision(float waitTime) {
  cardDueTime_ = Time::time() + waitTime;
  if (!puzzleScorePerfects(getCurrentPuzzleScore(), getIdealPuzzleScore())) {
    startRoutine(TransitToReplay(waitTime));
    puzzleEnd(Element::Progress::Completed);
    return Element::Progress::Completed;
  }
  startRoutine(TransitToVocabulary(waitTime));
  puzzleEnd(Element::Progress::Perfected);
  return Element::Progress::Perfected;
}

void PuzzleFace::onLateUpdate() {
  // A new press: the release that ended the puzzle came in an earlier frame.
  if (puzzleFinished && !cardShown_ && cardDueTime_ >= 0 && CrossInput::IsTapDown()) skipToCard();
}

void PuzzleFace::skipToCard() {
  if (cardShown_ || cardDueTime_ < 0 || BoxEvents::Instance().faceChanging()) return;
  const double left = cardDueTime_ - Time::time();
  if (left <= 0) return;
  Log::info("[PuzzleFace] A tap skips " + std::to_string(left) + " s to the card.");
  hurryRoutines(left);
  // A further tap before the card appears now finds nothing left and cannot hurry the routines
  // twice.
  cardDueTime_ = Time::time();
}

std::string PuzzleFace::replayExplanation() const {
  return PuzzleReplayContainer::explanationText(getIdealPuzzleScore());
}

// Replaying is done with the left swipe, so permitting a replay means permitting that swipe.
void PuzzleFace::SetReplay(bool b) { SwipeController::Instance().leftSwipe().setAllowed(b); }

void PuzzleFace::SetEncourageReplay(bool b) {
  SwipeController& swipes = SwipeController::Instance();
  Swipe& left = swipes.leftSwipe();
  if (b) {
    swipes.playSwipeGlow(left, 0.25f);
    // ShowPerfectedParticles reads this later and then points to the left edge instead of onwards.
    puzzleMustBeReplayed = true;
    return;
  }
  // The glow of this one swipe only; the attempt stays marked as not perfectible.
  left.popup = false;
  left.startedPopup = false;
  left.popupAnimation = 0;
}

// To be asked after each wait, since the box may have begun to turn or moved to another face type
// meanwhile. The routine's name serves the log line alone.
bool PuzzleFace::stillOnPuzzle(const char* routine) {
  if (BoxEvents::Instance().faceChanging() ||
      BoxController::Instance().newFaceType() != FaceSelector::FaceType::Puzzle) {
    Log::info(std::string("[PuzzleFace] ") + routine + " gives up: the box is turning or has left the puzzle.");
    return false;
  }
  return true;
}

// Whether the closing text should send the player to the top instead of on to the next puzzle. The
// sky counts as done, while a finished world that is being replayed does not, so there the right
// swipe is still offered.
bool PuzzleFace::worldDoneForClosing() {
  SaveData& save = SaveData::runtime;
  if (save.isSky()) return true;
  return save.isWorldFinished(save.CurrentUniverse(), save.CurrentWorld()) &&
         !save.isReplayingWorld(Main::Instance().getWorldEditor());
}

// Plays nothing itself: it raises a flag once the wait is over and the puzzle is still in view.
Routine PuzzleFace::PlayPuzzleSuccessAudio(float waitTime) {
  co_await waitSeconds(waitTime);
  if (!stillOnPuzzle("PlayPuzzleSuccessAudio")) co_return;
  puzzleSuccessAudio = true;
}

Routine PuzzleFace::TransitToVocabulary(float waitTime) {
  co_await waitSeconds(waitTime);
  if (!stillOnPuzzle("TransitToVocabulary")) co_return;
  // Set before the card is created, so tap skipping ends here even if the template turns out to be
  // missing.
  cardShown_ = true;
  SaveData& save = SaveData::runtime;
  const bool sky = save.isSky();
  if (sky)
    showInstrumentCard();
  else
    showVocabularyCard();

  const LocalizationHandler& texts = LocalizationHandler::Instance();
  SwipeController& swipes = SwipeController::Instance();
  // The closing text is put together from parts: the sky gets this sentence alone, other places
  // get one more that names the next swipe.
  std::string after = texts.returnContent("tutorial_puzzle_done");
  if (!sky) {
    if (worldDoneForClosing()) {
      after += " " + texts.returnContent("tutorial_puzzle_to_top");
    } else {
      after += " " + texts.returnContent("tutorial_swipe_left");
      swipes.rightSwipe().setAllowed(true);
    }
  }
  createTutAfterPuzzle(after);
  // Reached even when the card could not be made, because the show methods return only from
  // themselves. The player therefore still has a way off the face.
  swipes.topSwipe().setAllowed(true);
}

void PuzzleFace::showInstrumentCard() {
  auto* card = BoxController::Instance().returnComponentOfNewPrefab<WorldInstrumentContainer>(
      Prefabs::Instance().worldInstrumentContainer, {0, 0, 0}, true);
  if (!card) {
    Log::error("[PuzzleFace] The instrument card template is missing.");
    return;
  }
  card->setup(SaveData::runtime.CurrentElement());
  card->overrideActivate(true, 0.5f);
  card->audioPlayInvoke(1.2f);
}

// A missing keyword, empty or "-", is logged but does not stop the card: it appears with empty
// kana and translation.
void PuzzleFace::showVocabularyCard() {
  const std::string keyword = Main::Instance().getElement().contentKeyword;
  std::string kana, translation;
  if (keyword != "-" && !keyword.empty()) {
    const LocalizationHandler& texts = LocalizationHandler::Instance();
    // Both strings come from one key. The kana is asked for in Japanese explicitly, the
    // translation in the language chosen for vocabulary.
    kana = texts.returnContent(keyword, Language::Japanese);
    translation = texts.returnContent(keyword, LocalizationHandler::GetJapaneseVocabularyLanguage());
  } else {
    Log::error("[PuzzleFace] Vocabulary key is (" + keyword + ")");
  }
  auto* card = BoxController::Instance().returnComponentOfNewPrefab<PuzzleVocabularyContainer>(
      Prefabs::Instance().puzzleVocabularyContainer, Vector3::zero(), true);
  if (!card) {
    Log::error("[PuzzleFace] The vocabulary card template is missing.");
    return;
  }
  card->setupKana(kana);
  card->createRomajiFromKana(kana);
  card->setupTranslation(translation);
  card->audioSetup(keyword);
  card->audioPlayInvoke(0.7f);
}

// The closing for a puzzle won above its ideal score. The top swipe is opened in each case, the
// right swipe only when the world is unfinished and this is not the sky.
Routine PuzzleFace::TransitToReplay(float waitTime) {
  co_await waitSeconds(waitTime);
  if (!stillOnPuzzle("TransitToReplay")) co_return;
  cardShown_ = true;
  if (auto* card = BoxController::Instance().returnComponentOfNewPrefab<PuzzleReplayContainer>(
          Prefabs::Instance().puzzleReplayContainer, Vector3::zero(), true))
    card->setup(getIdealPuzzleScore(), getCurrentPuzzleScore(), replayExplanation());
  else
    Log::error("[PuzzleFace] The replay card template is missing.");

  SaveData& save = SaveData::runtime;
  const LocalizationHandler& texts = LocalizationHandler::Instance();
  SwipeController& swipes = SwipeController::Instance();
  if (save.isWorldFinished(save.CurrentUniverse(), save.CurrentWorld()) || save.isSky()) {
    createTutAfterPuzzle(texts.returnContent("tutorial_puzzle_to_top"));
  } else {
    createTutAfterPuzzle(texts.returnContent("tutorial_puzzle_completed"));
    swipes.rightSwipe().setAllowed(true);
  }
  swipes.topSwipe().setAllowed(true);
}

Routine PuzzleFace::ShowPerfectedParticles(float waitTime) {
  co_await waitSeconds(waitTime);
  Main& main = Main::Instance();
  BoxController& box = BoxController::Instance();
  // Store previews walk on to their next location whatever the box is doing.
  if (main.gameMode == GameMode::StorePreviews && StorePreviewTour::Instance().previewIndex() <= 1)
    if (const auto location = StorePreviewTour::Instance().returnPreviewBlackLocation()) box.loadElement(*location);
  if (!stillOnPuzzle("ShowPerfectedParticles")) co_return;

  const Prefabs& prefabs = Prefabs::Instance();
  if (puzzleMustBeReplayed) {
    // Half the box width to the left of the centre is the left edge: a width of 9 gives x = -4.5.
    // This branch leaves before the ambient sound starts.
    box.localCenterPrefab(prefabs.puzzleParticlesLeft, Vector3(-0.5f * FaceSize::Instance().boxWidth(), 0, -0.1f));
    co_return;
  }
  SaveData& save = SaveData::runtime;
  SwipeController& swipes = SwipeController::Instance();
  // An unfinished world points right, a world finished just now points to the top. If neither test
  // holds, as in a world finished earlier, there is no glow and no particles, but the ambient
  // sound still plays.
  if (!save.isWorldFinished(save.CurrentUniverse(), save.CurrentWorld()) && !save.isSky()) {
    swipes.playSwipeGlow(swipes.rightSwipe(), 0.25f);
    box.localCenterPrefab(prefabs.puzzleWinParticlesRight, Vector3(0.5f * FaceSize::Instance().boxWidth(), 0, -0.1f));
  } else if (save.isCurrentWorldJustFinished()) {
    swipes.playSwipeGlow(swipes.topSwipe(), 0.25f);
    box.localCenterPrefab(prefabs.puzzleWinParticlesTop, Vector3(0, 0.5f * FaceSize::boxHeight + 0.1f, -0.1f));
  }
  SoundManager::Instance().ambientPlay("ParticlesAmbient");
}

void PuzzleFace::writeState(Json& face) const {
  face["idealScore"] = getIdealPuzzleScore();
  face["currentScore"] = getCurrentPuzzleScore();
  face["finished"] = puzzleFinished;
  Json moves = Json::array();
  // The same form carryOver writes, so a reported move can be read back with moveFromJson.
  for (const PuzzleMove& m : moves_) moves.push_back(moveToJson(m));
  face["moves"] = moves;
  writeCommonState(face);
}

// ---- moves

Json PuzzleFace::moveToJson(const PuzzleMove& move) {
  // Each kind of move has its own keys, and moveFromJson tells the kinds apart by them. A new kind
  // needs its own branch before the last line, where std::get throws for anything but a PathMove.
  if (const auto* line = std::get_if<LineMove>(&move)) return {{"from", line->from}, {"to", line->to}};
  if (const auto* drop = std::get_if<DropMove>(&move)) return {{"trees", drop->trees}};
  return {{"triangles", std::get<PathMove>(move).triangles}};
}

// Strict on purpose of the key count: {"from": 1, "to": 2} is a line, but with a third key it is
// refused. The contains tests must come first, since indexing a const object by an absent key is
// undefined.
std::optional<PuzzleMove> PuzzleFace::moveFromJson(const Json& value) {
  // One item that is not an integer, even 2.0, rejects the whole list. An empty array passes as an
  // empty list.
  const auto ints = [](const Json& list) -> std::optional<std::vector<int>> {
    if (!list.is_array()) return std::nullopt;
    std::vector<int> out;
    for (const Json& v : list) {
      if (!v.is_number_integer()) return std::nullopt;
      out.push_back(v.get<int>());
    }
    return out;
  };
  if (!value.is_object()) return std::nullopt;
  if (value.size() == 2 && value.contains("from") && value.contains("to") && value["from"].is_number_integer() &&
      value["to"].is_number_integer())
    return LineMove{value["from"].get<int>(), value["to"].get<int>()};
  if (value.size() == 1 && value.contains("trees"))
    if (auto trees = ints(value["trees"])) return DropMove{*trees};
  if (value.size() == 1 && value.contains("triangles"))
    if (auto triangles = ints(value["triangles"])) return PathMove{*triangles};
  return std::nullopt;
}

// A finished face must stay: its pending routines and due time are not part of what carryOver
// saves. During a drag the rebuild is put off, as a half-drawn move is not among the stored moves.
Face::Rebuild PuzzleFace::rebuild() const {
  if (puzzleFinished) return Rebuild::Never;
  return isDragging() ? Rebuild::Later : Rebuild::Now;
}

// Changes shared state as well as reading it, so call it once per rebuild: a second call would
// record resetColors as false whatever it was before.
Json PuzzleFace::carryOver() {
  Json moves = Json::array();
  for (const PuzzleMove& m : moves_) moves.push_back(moveToJson(m));
  PuzzlePalettes& palettes = PuzzlePalettes::Instance();
  Json carried = {{"moves", moves},
                  {"hintVisible", solutionButton && solutionButton->isVisible()},
                  {"resetColors", palettes.resetColors}};
  palettes.resetColors = false;  // what a replay of this puzzle keeps
  return carried;
}

void PuzzleFace::takeOver(const Json& carried) {
  // Anything but an object leaves the board, the hint button and the palette setting untouched.
  if (!carried.is_object()) return;
  const Json moves = carried.contains("moves") && carried["moves"].is_array() ? carried["moves"] : Json::array();
  // Marks the moves below as replayed rather than drawn by the player. It must be lowered again on
  // every way out of the loop, which is why a failure breaks instead of returning.
  replayingMoves_ = true;
  for (size_t i = 0; i < moves.size(); ++i) {
    const std::optional<PuzzleMove> move = moveFromJson(moves[i]);
    // Later moves build on earlier ones, so the first that fails ends the replay. If the third of
    // five is refused, the first two stay, the log names move 3 of 5, and the hint and colours are
    // still restored.
    if (!move || !applyMove(*move)) {
      Log::error("[PuzzleFace] Move " + std::to_string(i + 1) + " of " + std::to_string(moves.size()) +
                 " does not fit the rebuilt board (" + json::compact(moves[i]) + "); the moves after it are dropped.");
      break;
    }
  }
  replayingMoves_ = false;
  // The replayed lines hid the hint as lines off its path do; it was as it was.
  if (solutionButton && carried.contains("hintVisible")) {
    if (carried["hintVisible"] == true)
      solutionButton->setVisible();
    else
      solutionButton->setInvisible();
  }
  const Json reset = carried.contains("resetColors") ? carried["resetColors"] : Json(true);
  // Only a stored false turns it off; a missing or non-boolean value counts as true.
  PuzzlePalettes::Instance().resetColors = !reset.is_boolean() || reset.get<bool>();
}

void PuzzleFace::writeCommonState(Json& face) const {
  Json icons = {{"allowed", 0}, {"filled", 0}, {"overflow", 0}};
  if (const auto* row = getComponent<PuzzleScoreManager>()) {
    int filled = 0;
    // Filled icons are counted among the allowed ones: five allowed with three of them
    // AllowedPerfect give allowed 5 and filled 3. A null entry still counts as allowed.
    for (const ScoreIcon* icon : row->icons_allowed)
      if (icon && icon->status == ScoreIcon::Status::AllowedPerfect) ++filled;
    icons = {{"allowed", row->icons_allowed.size()}, {"filled", filled}, {"overflow", row->icons_overflow.size()}};
  }
  face["scoreIcons"] = icons;

  const SceneObject& self = gameObject();
  // The first card found wins, in the order replay, vocabulary, instrument. With no card the key
  // is written as null, not left out, so a reader can rely on it being there.
  if (self.getComponentInChildren<PuzzleReplayContainer>(true))
    face["card"] = "replay";
  else if (self.getComponentInChildren<PuzzleVocabularyContainer>(true))
    face["card"] = "vocabulary";
  else if (const auto* instrument = self.getComponentInChildren<WorldInstrumentContainer>(true)) {
    face["card"] = "instrument";
    face["instrumentCard"] = {{"picture", instrument->picture},
                              {"clip", instrument->audioClip},
                              {"scale", instrument->discScale()},
                              {"plays", instrument->playCount}};
  } else
    face["card"] = nullptr;

  // The panel behind the replay or vocabulary card, how far it has dissolved in.
  if (const auto* panel = self.getComponentInChildren<PuzzleScoreFader>(true))
    face["cardPanel"] = {{"cutoff", panel->cutoff}, {"drawn", panel->drawnFraction()}};
  else
    face["cardPanel"] = nullptr;

  // An emitter that runs at rate 0 is reported as not emitting, while the particles it still has
  // are counted.
  if (const auto* closing = self.getComponentInChildren<PuzzleWinParticles>(true); closing && closing->emitter)
    face["closingParticles"] = {{"side", closing->side},
                                {"emitting", closing->emitter->isEmitting() && closing->emitter->rateOverTime > 0},
                                {"particles", closing->emitter->particleCount()}};
  else
    face["closingParticles"] = nullptr;

  if (solutionButton) {
    const Vector3 p = solutionButton->transform().localPosition();
    face["hintButton"] = {{"visible", solutionButton->isVisible()}, {"position", {p.x, p.y}}};
  } else {
    face["hintButton"] = nullptr;
  }
}

}  // namespace qt
