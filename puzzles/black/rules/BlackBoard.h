#pragma once
// The black puzzle's rules as plain data: moons holding drops, the lines drawn
// between them, dancers, tutorial lines and the score. The face mirrors its
// scene objects from this state and asks it every rule question; the solver
// and the tests drive it directly.
//
// Drop counts move when a transport starts, not when drops arrive, so the
// board never needs to know which drops are still in flight: a moon's
// dropCount is what it holds plus what is on its way to it.
#include <optional>
#include <vector>

#include "platform/Math.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "puzzles/rules/PuzzleMove.h"

namespace qt {

enum class BlackMoonType { None = 0, Start = 1, Transit = 2, Additional = 3 };

struct BlackMoonState {
  int index = 0;
  Vector2 position;
  int dropCount = 0;
  float starScale = 0.0f;  // radius of the body; 0 for the ocean
  bool isOcean = false;
  bool connectionIn = false;   // a permanent line ends here
  bool connectionOut = false;  // a permanent line leaves here; for the ocean: closed
  bool disabledStatus = false;
  BlackMoonType moonType = BlackMoonType::None;
};

struct BlackLineState {
  int startStar = 0;
  int endStar = 0;  // snapped moon while dragging, end moon once permanent
  Vector2 start;    // on the start moon's rim (or its centre while invalid)
  Vector2 end;
  bool dropped = false;
  bool intersectingMoon = false;  // this frame's validity test failed
};

struct BlackDancerState {
  int startMoon = 0;
  int endMoon = 0;
  int dropCount = 0;
  bool atStartMoon = true;
  bool killed = false;
  int getCurrentMoon() const { return atStartMoon ? startMoon : endMoon; }
  int getOtherMoon() const { return atStartMoon ? endMoon : startMoon; }
};

struct BlackTutorialLineState {
  int id = 0;  // position in the level's tutorialLines
  int startMoon = 0;
  int endMoon = 0;  // the ocean's index for an end outside the moons
};

struct BlackBoardSettings {
  float boxWidth = 9.0f;
  float boxHeight = 16.0f;
  float moonObjectScale = 1.0f;  // scale of the moon template's own object
  float snapRadius = 1.3f;       // MOON_SNAPRADIUS; MOON_SNAPRADIUS_STOREPREVIEWS in store previews
};

struct BlackDancerToggle {
  int dancer = 0;
  int from = 0;
  int to = 0;
  int count = 0;
};

// What one accepted line did, in the order it happened, for the face to show.
struct BlackLineReport {
  bool accepted = false;
  int startMoon = 0;
  int endMoon = 0;
  std::vector<int> removedTutorialLines;  // ids, in removal order
  int movedDrops = 0;                     // drops sent from the start moon, in flight ones included
  bool becameStartMoon = false;           // the start moon counts for the score
  std::vector<int> killedDancers;
  bool oceanOpened = false;  // the ocean opened with this line (the island rises)
  bool victory = false;
  std::vector<BlackDancerToggle> toggles;
  bool dancingDropsSound = false;
  // Victory only: moons disabled at victory that became start moons, and the result.
  std::vector<int> victoryStartMoons;
  bool perfected = false;
  // puzzleCanBeSolvedPerfected after the line, and the line it found blocking (or -1).
  bool perfectible = true;
  int blockingLine = -1;
};

class BlackBoard {
 public:
  static constexpr float MOON_COLLISIONRADIUS = 0.25f;
  static constexpr float MOON_SNAPRADIUS = 1.3f;
  static constexpr float MOON_SNAPRADIUS_STOREPREVIEWS = 0.75f;
  // x: y limit below which a release goes to the ocean; y: half width of that region.
  static constexpr Vector2 MOUNTAIN_SNAPRECT{-4.5f, 1.75f};

  // Body radius of a moon with `dropCount` drops (the body grows with its drops).
  static float moonStarScale(int dropCount, float moonObjectScale);

  // Builds the board as the face's load does: narrowing, ocean, dancer drops,
  // tutorial lines and the ocean opening at load.
  static BlackBoard fromLevel(const BlackLevel& level, const BlackBoardSettings& settings = {});

  // Below MOUNTAIN_SNAPRECT.x and within its half width: a release here goes to the ocean.
  static bool inOceanRegion(const Vector2& p);

  // ---- the static tests; every boundary is decided by BlackGeometry's predicates
  // The moon a release at releasePos finds: the ocean in its region, else the
  // nearest moon closer than snapRadius (a tie keeps the earlier moon).
  static bool LineTouchesMoon(const Vector2& releasePos, int& endStar, const std::vector<BlackMoonState>& starList,
                              const BlackLineState& currentLine, float snapRadius);
  // currentLine may be null (perfectibility). The first crossed line's index goes to crossedLine.
  static bool LineTouchesOtherLines(const Vector2& p1Start, const Vector2& p1End,
                                    const std::vector<BlackLineState>& lineList, BlackLineState* currentLine,
                                    int* crossedLine = nullptr);
  // Whether the segment passes closer than MOON_COLLISIONRADIUS to a moon other
  // than its start, its end and the ocean.
  static bool LinePassesOtherMoon(const Vector2& p1Start, const Vector2& p1End,
                                  const std::vector<BlackMoonState>& moonList, int startMoon, int ocean, int endMoon);
  // The caller sets snap = true before the call. The tested segment runs from
  // the start moon's rim facing the found moon to that moon's centre, whatever
  // the line drew before; it goes to currentLine.start and .end. A release
  // that finds no moon tests the free line from the rim towards releasePos.
  static bool LineCanDrop(int ocean, const Vector2& releasePos, int& endMoon,
                          const std::vector<BlackMoonState>& moonList, const std::vector<BlackLineState>& lineList,
                          BlackLineState& currentLine, bool& snap, float snapRadius, int* crossedLine = nullptr);

  // Where a line's start sits: on the start moon's rim, facing `towards`.
  static Vector2 LineStartPoint(const BlackMoonState& startMoon, const Vector2& towards, float towardsRadius);

  // ---- playing
  // A line as the drag creates it: from the start moon's centre.
  BlackLineState beginLine(int startMoon) const;
  // Where a snapped line's start sits: on the start moon's rim, facing the end moon.
  Vector2 lineStartPoint(int startMoon, int endMoon) const;
  // A release point that finds moon `to` for a line from `from` (the ocean's
  // index: the ocean), or none when no release can: every point of the face
  // nearer to another moon, outside the snap radius, or inside the ocean's
  // region. The snap rules are asked again, so the point is one the game takes.
  std::optional<Vector2> releasePointFor(int from, int to) const;
  bool lineCanDrop(BlackLineState& currentLine, const Vector2& releasePos, int& endMoon, bool& snap,
                   int* crossedLine = nullptr) const;
  // The release: validity, then the permanent line and the perfectibility
  // check. It ends a drag under way.
  BlackLineReport lineDragEnd(BlackLineState& currentLine, const Vector2& releasePos);
  // A release of a line from `from` that finds moon `to` (releasePointFor).
  BlackLineReport tryLine(int from, int to);
  // Whether tryLine(from, to) would be accepted, without changing the board.
  bool lineIsValid(int from, int to) const;
  // The move as data: the line let go where the game's snapping finds `to`.
  BlackLineReport apply(const LineMove& move) { return tryLine(move.from, move.to); }

  // ---- the drag: one place knows that a line is being drawn, and from where
  // The finger took a line from `moon`; refused on a won board, from the
  // ocean or a moon that does not exist.
  bool dragStart(int moon);
  bool isDragging() const { return dragMoon_ >= 0; }
  int dragMoon() const { return dragMoon_; }
  // The drag ends without a release (the line could not be drawn).
  void dragCancel() { dragMoon_ = -1; }
  // Makes the line permanent without testing it (the face calls this only after LineCanDrop).
  BlackLineReport convertCurrentToPermanentLine(BlackLineState currentLine, int endMoon);

  bool puzzleCanBeSolvedPerfected(int* blockingLine = nullptr) const;
  // The closing phase: the start moons beyond the ideal score, from the last
  // backwards, become Additional. Answers their indices.
  std::vector<int> markAdditionalStartMoons();

  // moonsWithDrops and startingStars over the moons except the ocean.
  void feedbackPuzzleStats(int& moonsWithDrops, int& startingStars) const;

  // ---- state
  const std::vector<BlackMoonState>& moons() const { return moonList_; }
  const std::vector<BlackLineState>& lines() const { return lineList_; }
  const std::vector<BlackDancerState>& dancers() const { return dancerList_; }
  const std::vector<BlackTutorialLineState>& tutorialLines() const { return tutorialLineList_; }
  const std::vector<int>& startMoons() const { return startMoonList_; }
  int oceanIndex() const { return static_cast<int>(moonList_.size()) - 1; }
  // A board with no moons (a level that failed to load) has a closed ocean.
  const BlackMoonState& ocean() const;
  bool oceanIsOpen() const { return !ocean().connectionOut; }
  int currentPuzzleScore() const { return currentPuzzleScore_; }
  int idealPuzzleScore() const { return idealPuzzleScore_; }
  bool won() const { return won_; }
  const BlackBoardSettings& settings() const { return settings_; }

 private:
  bool releaseOnMoon(int from, int to, BlackLineState& line) const;
  BlackLineReport acceptLine(const BlackLineState& currentLine, int endMoon);
  void removeTutorialLines(int startMoon, int endMoon, std::vector<int>& removed);
  void requestTransportCurrentLine(int startMoon, int endMoon, BlackLineReport& report);
  void disableInteraction(int moon);
  void checkDancerKills(int startMoon, std::vector<int>& killed);
  void openOcean(bool& openedNow);
  void puzzleVictory(BlackLineReport& report);

  BlackBoardSettings settings_;
  std::vector<BlackMoonState> moonList_;  // authored moons, then the ocean
  std::vector<BlackDancerState> dancerList_;
  std::vector<BlackLineState> lineList_;
  std::vector<BlackTutorialLineState> tutorialLineList_;
  std::vector<int> startMoonList_;
  int currentPuzzleScore_ = 0;  // lines during play, start moons after victory
  int idealPuzzleScore_ = 1;
  bool oceanRaised_ = false;
  bool won_ = false;
  int dragMoon_ = -1;  // the moon a drag started from; -1 without one
};

}  // namespace qt
