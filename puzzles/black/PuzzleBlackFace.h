#pragma once
// The black puzzle face: a night sky of moons holding drops. The player drags
// a line from a moon to another; a valid line becomes permanent and the
// moon's drops fly along it. The face is a view of its one BlackBoard: it asks
// the board every rule question and plays the reports of what happened; drop
// counts, connections, start moons and the score are the board's alone.
#include <vector>

#include "platform/Json.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "puzzles/black/PuzzleBlackEditor.h"
#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/common/PuzzleFace.h"

namespace qt {

class PuzzleBlackMoon;
class PuzzleBlackDancer;
class PuzzleBlackLine;
class PuzzleBlackTutorialLine;
class PuzzleBlackDrop;
class PuzzleBlackWaves;
class PuzzleScoreManager;
class SceneObject;
class SolutionButtonBlack;

class PuzzleBlackFace : public PuzzleFace {
 public:
  static constexpr float DELAY_DANCINGDROPSSOUND = 1.25f;
  static constexpr float WAIT_KILLICONS = 1.0f;
  static constexpr float WAIT_KILLLINES = 0.6f;
  static constexpr float WAIT_TRANSITTOSCORE = 1.8f;
  static constexpr float WAIT_PLAYPUZZLESUCCESSAUDIO = 2.7f;
  static constexpr float WAIT_KILLSCORE = 4.0f;
  static constexpr float WAIT_SHOWPERFECTEDPARTICLES = 6.0f;
  static constexpr bool LINES_ANIMATETHICKNESS = true;
  static constexpr float MOON_COLLISIONRADIUS = BlackBoard::MOON_COLLISIONRADIUS;
  static constexpr float MOON_SNAPRADIUS = BlackBoard::MOON_SNAPRADIUS;
  static constexpr Vector2 MOUNTAIN_SNAPRECT = BlackBoard::MOUNTAIN_SNAPRECT;

  std::vector<PuzzleBlackMoon*> moonList;
  std::vector<PuzzleBlackDancer*> dancerList;
  std::vector<PuzzleBlackLine*> lineList;
  std::vector<PuzzleBlackTutorialLine*> tutorialLineList;
  PuzzleBlackLine* currentLine = nullptr;
  PuzzleBlackMoon* ocean = nullptr;
  PuzzleScoreManager* scoreManager = nullptr;
  PuzzleBlackEditor* editor = nullptr;
  PuzzleBlackWaves* waves = nullptr;
  SceneObject* moonHolder = nullptr;
  bool dancingDropsBack = true;
  // Moon views by index; the start moons, their order and every count are the board's.

  void loadPuzzle() override;
  void puzzleVictory() override;

  void lineDragStart(PuzzleBlackMoon* startStar);
  void lineDragEnd();
  // The contract: the board knows the drag; a LineMove plays as its release.
  bool isDragging() const override { return board.isDragging(); }
  bool applyMove(const PuzzleMove& move) override;
  void makeStartMoonLinesThin();
  void makeStartMoonLinesThick(float thickness, const Color& lineStartColor);
  void requestTransport(const std::vector<PuzzleBlackDrop*>& drops, PuzzleBlackMoon* startMoon,
                        PuzzleBlackMoon* endMoon);
  void requestTransport(PuzzleBlackDrop* drop, PuzzleBlackMoon* startMoon, PuzzleBlackMoon* endMoon);
  bool puzzleCanBeSolvedPerfected();

  // The board's test of a line from `startMoon` with the pointer at
  // `pointer`, as the drag draws it; a crossed permanent line flashes red.
  bool testDrag(int startMoon, const Vector3& pointer, BlackLineState& line, int& endMoon, bool& snap);

  static std::vector<Color> GetColorPalette(int count);
  // The pointer in face coordinates.
  static Vector3 pointerPosition();

  const BlackBoard& getBoard() const { return board; }
  // The score is the board's: lines during play, start moons once won.
  int getCurrentPuzzleScore() const override { return board.currentPuzzleScore(); }
  int getIdealPuzzleScore() const override { return board.idealPuzzleScore(); }
  SolutionButtonBlack* getSolutionButton() const { return solutionButtonBlack; }
  // The face's part of a --state snapshot.
  void writeState(Json& face) const override;

 protected:
  void onUpdate() override;
  void onDestroy() override;

 private:
  void createMoons(int elementIndex);
  void createDancers(int elementIndex);
  void createDrops(int elementIndex);
  void createTutorialLines(int elementIndex);
  // The line being drawn, from `startStar`; false without its template.
  bool createCurrentLine(PuzzleBlackMoon* startStar);
  // What a release did, live or applied: the line stays or goes.
  void showRelease(const BlackLineReport& report);
  void convertCurrentToPermanentLine(const BlackLineReport& report);
  void deleteTutorialLines(const std::vector<int>& ids);
  void feedbackPuzzleStats(int& moonsWithDrops, int& startingStars) const {
    board.feedbackPuzzleStats(moonsWithDrops, startingStars);
  }
  void flashCrossed(int line);

  Routine KillLines(float waitTime);
  Routine TransitToScore(float waitTime);
  Routine KillScore(float waitTime);
  Routine PlayDancingDropsSound(float waitTime);
  bool stillHere(const char* routine) const;

  BlackBoard board;
  SolutionButtonBlack* solutionButtonBlack = nullptr;
  std::vector<int> tutorialLineIds;  // board id of each entry of tutorialLineList
};

}  // namespace qt
