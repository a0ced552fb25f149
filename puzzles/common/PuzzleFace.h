#pragma once
// What the three puzzle faces share: the start, the tutorial text, the score
// pair, recording the result, the closing sequence after victory and the
// replay cue on the left swipe. The kinds decide when a puzzle ends and what
// the score counts.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "box/Face.h"
#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "progress/Element.h"
#include "puzzles/rules/PuzzleMove.h"

namespace qt {

class SolutionButton;
class SceneObject;

class PuzzleFace : public Face {
 public:
  // The lower edge of the tutorial text, or of the score row when there is
  // none: the board stays below it.
  float tutorialTextBottom() const;
  // Gap between the score row's centre and the tutorial text's top edge.
  static constexpr float TUTORIAL_TEXT_BELOW_ROW = 0.4f;

  std::chrono::system_clock::time_point startTime;
  Ref<SceneObject> tutorialText;
  SolutionButton* solutionButton = nullptr;

  void init() override;
  // Each kind builds its level here. The base only logs, so a kind without a
  // loader still gives a playable (empty) face.
  virtual void loadPuzzle();
  // Each kind's end of the puzzle. The base applies the common victory
  // decision without waits.
  virtual void puzzleVictory();
  // The score pair and whether the puzzle is over; each kind adds its board.
  void writeState(Json& face) const override;

  // A kind whose rules keep the score answers from them instead of the fields.
  virtual int getCurrentPuzzleScore() const { return currentPuzzleScore; }
  virtual int getIdealPuzzleScore() const { return idealPuzzleScore; }
  // The replay card's line: how good the level can be done. Black and green
  // count start points; a kind that counts something else says so.
  virtual std::string replayExplanation() const;
  bool isPuzzleFinished() const { return puzzleFinished; }
  bool isPuzzleMustBeReplayed() const { return puzzleMustBeReplayed; }
  bool isPuzzleSuccessAudio() const { return puzzleSuccessAudio; }

  // A tap after the puzzle has ended brings the card at once, with the
  // closing steps due before it.
  void skipToCard();

  // ---- the contract every kind serves
  // A drag is under way on the board (the board keeps it).
  virtual bool isDragging() const { return false; }
  // Plays a move as a finger's release would and shows the board's report as
  // after a drag; false (nothing changes) when the board refuses it or the
  // move is of another kind.
  virtual bool applyMove(const PuzzleMove& move) {
    (void)move;
    return false;
  }
  // Every move the board took, in order: a rebuilt face applies them again.
  const std::vector<PuzzleMove>& moves() const { return moves_; }
  // Plain JSON for a move and back (black {"from","to"}, green {"trees"},
  // red {"triangles"}); a value of no kind's shape gives nothing.
  static Json moveToJson(const PuzzleMove& move);
  static std::optional<PuzzleMove> moveFromJson(const Json& value);

  // A puzzle in play is rebuilt at a new size by applying its moves again;
  // not while a finger draws (later) nor once it has ended (its closing
  // sequence runs on the face it has). The rebuilt face is the same puzzle
  // again: its colours stay, its text shows at once, its hint button stays
  // as it was.
  Rebuild rebuild() const override;
  Json carryOver() override;
  void takeOver(const Json& carried) override;

  // What every puzzle face shows a player, for a --state snapshot: the score
  // icons (filled, overflow), the card shown after the puzzle ("replay",
  // "vocabulary" or none) and the hint button.
  void writeCommonState(Json& face) const;

 protected:
  int currentPuzzleScore = 0;
  int idealPuzzleScore = 0;
  bool puzzleMustBeReplayed = false;
  bool puzzleSuccessAudio = false;
  int puzzleSuccessMoonIndex = 0;
  bool puzzleFinished = false;
  float currentPuzzleSuccessAudioDelay = 0.5f;
  Vector2 puzzleSuccessAudioDelay{0.14f, 0.17f};

  void createTutorialText(const std::string& key);
  // Only Completed or Perfected.
  void puzzleEnd(Element::Progress thisPuzzleProgress);
  // The common shape of every victory: a score above the ideal completes and
  // shows the replay card after `waitTime`, otherwise (a tie included) it
  // perfects and shows the vocabulary card. Returns the progress recorded.
  Element::Progress victoryDecision(float waitTime);
  void SetReplay(bool b);
  void SetEncourageReplay(bool b);

  // Waiting routines, started by the kind's puzzleVictory with startRoutine.
  Routine TransitToVocabulary(float waitTime);
  Routine PlayPuzzleSuccessAudio(float waitTime);
  Routine TransitToReplay(float waitTime);
  Routine ShowPerfectedParticles(float waitTime);

  void onLateUpdate() override;

  // A kind adds every move its board took, at the moment it took it.
  void recordMove(PuzzleMove move) { moves_.push_back(std::move(move)); }
  // The moves of a rebuild are being applied: the face shows them without
  // their sounds.
  bool replayingMoves() const { return replayingMoves_; }

 private:
  std::vector<PuzzleMove> moves_;
  bool replayingMoves_ = false;

  double cardDueTime_ = -1;  // frame time at which the card is due; -1 before the end
  bool cardShown_ = false;

  void deleteTutorialText();
  void createTutAfterPuzzle(const std::string& content);
  // After a wait: false (with a log line) when the box is turning or no longer
  // shows a puzzle face.
  static bool stillOnPuzzle(const char* routine);
  // The world counts as done for the closing texts: finished and not being
  // replayed, or the sky.
  static bool worldDoneForClosing();
  void showVocabularyCard();
  void showInstrumentCard();
};

}  // namespace qt
