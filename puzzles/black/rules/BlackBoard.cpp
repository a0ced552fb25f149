#include "puzzles/black/rules/BlackBoard.h"

#include <algorithm>
#include <cmath>

#include "core/Custom.h"

namespace qt {
namespace {

// The drag puts a valid line's start this far inside the start moon's rim.
constexpr float LINE_RIMINSET = 0.05f;

}  // namespace

float BlackBoard::moonStarScale(int dropCount, float moonObjectScale) {
  return moonObjectScale * (static_cast<float>(dropCount) / 30.0f + 0.2f);
}

BlackBoard BlackBoard::fromLevel(const BlackLevel& level, const BlackBoardSettings& settings) {
  BlackBoard board;
  board.settings_ = settings;
  board.idealPuzzleScore_ = level.idealPuzzleScore;

  // Wide levels are squeezed in x on narrow screens; y and sizes stay.
  float widest = 0.0f;
  for (const BlackLevelMoon& moon : level.moons) widest = std::max(widest, std::fabs(moon.position.x));
  const bool narrow = (widest + 0.8f) / (settings.boxWidth * 0.5f) > 1.0f;
  const float adjustedScale = mathf::clamp(settings.boxWidth / 9.0f, 0.5f, 1.0f);

  const int moonCount = static_cast<int>(level.moons.size());
  for (int i = 0; i < moonCount; ++i) {
    const BlackLevelMoon& authored = level.moons[static_cast<size_t>(i)];
    BlackMoonState moon;
    moon.index = i;
    moon.position = {narrow ? authored.position.x * adjustedScale : authored.position.x, authored.position.y};
    moon.dropCount = authored.dropCount;
    moon.starScale = moonStarScale(authored.dropCount, settings.moonObjectScale);
    board.moonList_.push_back(moon);
  }
  BlackMoonState ocean;
  ocean.index = moonCount;
  ocean.position = {0.0f, -(settings.boxHeight * 0.5f - 1.0f)};
  ocean.isOcean = true;
  ocean.connectionOut = true;  // closed until at most one moon holds drops
  board.moonList_.push_back(ocean);

  // A dancer's drops start at its start moon and count there; the body size
  // stays that of the moon's own drops.
  for (const BlackLevelDancer& authored : level.dancers) {
    BlackDancerState dancer;
    dancer.startMoon = authored.startMoon;
    dancer.endMoon = authored.endMoon;
    dancer.dropCount = authored.dropCount;
    board.dancerList_.push_back(dancer);
    board.moonList_[static_cast<size_t>(authored.startMoon)].dropCount += authored.dropCount;
  }

  for (size_t i = 0; i < level.tutorialLines.size(); ++i) {
    const BlackLevelTutorialLine& authored = level.tutorialLines[i];
    if (authored.startStar < 0 || authored.startStar >= moonCount) continue;
    const bool endIsMoon = authored.endStar >= 0 && authored.endStar < moonCount;
    board.tutorialLineList_.push_back({static_cast<int>(i), authored.startStar, endIsMoon ? authored.endStar : moonCount});
  }

  int moonsWithDrops = 0;
  int startingStars = 0;
  board.feedbackPuzzleStats(moonsWithDrops, startingStars);
  if (moonsWithDrops <= 1) {
    bool openedNow = false;
    board.openOcean(openedNow);
  }
  return board;
}

bool BlackBoard::LineTouchesMoon(const Vector2& releasePos, int& endStar, const std::vector<BlackMoonState>& starList,
                                 const BlackLineState& currentLine, float snapRadius) {
  endStar = currentLine.startStar;
  if (releasePos.y < MOUNTAIN_SNAPRECT.x && releasePos.x > -MOUNTAIN_SNAPRECT.y && releasePos.x < MOUNTAIN_SNAPRECT.y) {
    endStar = static_cast<int>(starList.size()) - 1;
    return endStar != currentLine.startStar;
  }
  int nearest = -1;
  float nearestDistance = snapRadius;
  for (const BlackMoonState& moon : starList) {
    const float distance = Vector2::distance(releasePos, moon.position);
    // Strictly nearer only, so the earlier moon keeps a tie.
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = moon.index;
    }
  }
  if (nearest < 0) return false;
  endStar = nearest;
  return nearest != currentLine.startStar;
}

bool BlackBoard::LineTouchesOtherLines(const Vector2& p1Start, const Vector2& p1End,
                                       const std::vector<BlackLineState>& lineList, BlackLineState* currentLine,
                                       int* crossedLine) {
  for (size_t i = 0; i < lineList.size(); ++i) {
    const BlackLineState& line = lineList[i];
    // Lines may meet head to tail.
    if (currentLine != nullptr && line.endStar == currentLine->startStar) continue;
    // Pulling the end back lets lines end at the same moon.
    const Vector2 s = line.start;
    const Vector2 e = line.end + (s - line.end).normalized() * MOON_COLLISIONRADIUS;
    if (Custom::SegmentIntersection(p1Start, p1End, s, e)) {
      if (currentLine != nullptr) currentLine->intersectingMoon = true;
      if (crossedLine != nullptr) *crossedLine = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

bool BlackBoard::LineCanDrop(int ocean, const Vector2& releasePos, int& endMoon,
                             const std::vector<BlackMoonState>& moonList, const std::vector<BlackLineState>& lineList,
                             BlackLineState& currentLine, bool& snap, float snapRadius, int* crossedLine) {
  const bool touches = LineTouchesMoon(releasePos, endMoon, moonList, currentLine, snapRadius);
  const Vector2 p1Start = currentLine.start;
  Vector2 p1End = releasePos;
  if (touches) {
    p1End = moonList[static_cast<size_t>(endMoon)].position;
  } else {
    snap = false;
  }
  bool result = touches && !LineTouchesOtherLines(p1Start, p1End, lineList, &currentLine, crossedLine);

  if (LinePassesOtherMoon(p1Start, p1End, moonList, currentLine.startStar, ocean, endMoon)) {
    currentLine.intersectingMoon = true;
    result = false;
  }

  // A target must not have sent its drops on (the closed ocean counts as
  // such) and must hold at least as many drops as the start moon.
  const BlackMoonState& target = moonList[static_cast<size_t>(endMoon)];
  const BlackMoonState& start = moonList[static_cast<size_t>(currentLine.startStar)];
  if (target.connectionOut || (endMoon != ocean && target.dropCount < start.dropCount)) {
    currentLine.intersectingMoon = true;
    return false;
  }
  return result;
}

bool BlackBoard::LinePassesOtherMoon(const Vector2& p1Start, const Vector2& p1End,
                                     const std::vector<BlackMoonState>& moonList, int startMoon, int ocean,
                                     int endMoon) {
  for (const BlackMoonState& moon : moonList) {
    if (moon.index == startMoon || moon.index == ocean || moon.index == endMoon) continue;
    const Vector2 closest = Custom::GetClosestPointOnLineSegment(p1Start, p1End, moon.position);
    if (Vector2::distance(moon.position, closest) < MOON_COLLISIONRADIUS) return true;
  }
  return false;
}

BlackLineState BlackBoard::beginLine(int startMoon) const {
  BlackLineState line;
  line.startStar = startMoon;
  line.endStar = startMoon;
  line.start = moonList_[static_cast<size_t>(startMoon)].position;
  line.end = line.start;
  return line;
}

Vector2 BlackBoard::lineStartPoint(int startMoon, int endMoon) const {
  const BlackMoonState& start = moonList_[static_cast<size_t>(startMoon)];
  const BlackMoonState& end = moonList_[static_cast<size_t>(endMoon)];
  const Vector2 s = start.position;
  const Vector2 e = end.position;
  const Vector2 b = e + (s - e).normalized() * (end.starScale - LINE_RIMINSET);
  return s + (b - s).normalized() * (start.starScale - LINE_RIMINSET);
}

bool BlackBoard::lineCanDrop(BlackLineState& currentLine, const Vector2& releasePos, int& endMoon, bool& snap,
                             int* crossedLine) const {
  return LineCanDrop(oceanIndex(), releasePos, endMoon, moonList_, lineList_, currentLine, snap, settings_.snapRadius,
                     crossedLine);
}

BlackLineReport BlackBoard::lineDragEnd(BlackLineState& currentLine, const Vector2& releasePos) {
  BlackLineReport refused;
  refused.startMoon = currentLine.startStar;
  if (won_) return refused;
  bool snap = true;
  int endMoon = currentLine.startStar;
  if (!lineCanDrop(currentLine, releasePos, endMoon, snap)) return refused;
  return acceptLine(currentLine, endMoon);
}

bool BlackBoard::lineIsValid(int from, int to) const {
  BlackLineState line;
  return releaseOnMoon(from, to, line);
}

BlackLineReport BlackBoard::tryLine(int from, int to) {
  BlackLineState line;
  if (!releaseOnMoon(from, to, line)) {
    BlackLineReport refused;
    refused.startMoon = from;
    refused.endMoon = to;
    return refused;
  }
  return acceptLine(line, to);
}

bool BlackBoard::releaseOnMoon(int from, int to, BlackLineState& line) const {
  const int moonCount = static_cast<int>(moonList_.size());
  if (won_ || from < 0 || from >= oceanIndex() || to < 0 || to >= moonCount) return false;
  // A moon that has sent its drops cannot start a drag.
  if (moonList_[static_cast<size_t>(from)].connectionOut) return false;
  line = beginLine(from);
  line.endStar = to;
  line.start = lineStartPoint(from, to);
  bool snap = true;
  int endMoon = from;
  return lineCanDrop(line, moonList_[static_cast<size_t>(to)].position, endMoon, snap) && endMoon == to;
}

BlackLineReport BlackBoard::acceptLine(const BlackLineState& currentLine, int endMoon) {
  BlackLineReport report = convertCurrentToPermanentLine(currentLine, endMoon);
  report.perfectible = puzzleCanBeSolvedPerfected(&report.blockingLine);
  return report;
}

BlackLineReport BlackBoard::convertCurrentToPermanentLine(BlackLineState currentLine, int endMoon) {
  BlackLineReport report;
  report.accepted = true;
  report.startMoon = currentLine.startStar;
  report.endMoon = endMoon;
  const int startMoon = currentLine.startStar;

  currentPuzzleScore_ += 1;
  // The tutorial lines use the moon the line snapped to in its last drawn frame.
  removeTutorialLines(startMoon, currentLine.endStar, report.removedTutorialLines);

  currentLine.endStar = endMoon;
  currentLine.dropped = true;
  currentLine.end = moonList_[static_cast<size_t>(endMoon)].position;
  moonList_[static_cast<size_t>(startMoon)].connectionOut = true;
  moonList_[static_cast<size_t>(endMoon)].connectionIn = true;
  lineList_.push_back(currentLine);

  requestTransportCurrentLine(startMoon, endMoon, report);
  checkDancerKills(startMoon, report.killedDancers);

  int moonsWithDrops = 0;
  int startingStars = 0;
  feedbackPuzzleStats(moonsWithDrops, startingStars);
  if (moonsWithDrops <= 1) openOcean(report.oceanOpened);

  if (endMoon == oceanIndex() && moonsWithDrops == 0) {
    currentPuzzleScore_ = startingStars;
    puzzleVictory(report);
    return report;
  }

  for (size_t i = 0; i < dancerList_.size(); ++i) {
    BlackDancerState& dancer = dancerList_[i];
    if (dancer.killed) continue;
    const int from = dancer.getCurrentMoon();
    const int to = dancer.getOtherMoon();
    // All of a living dancer's drops rest at or fly to its current moon, so
    // they all leave it together.
    moonList_[static_cast<size_t>(from)].dropCount -= dancer.dropCount;
    moonList_[static_cast<size_t>(to)].dropCount += dancer.dropCount;
    dancer.atStartMoon = !dancer.atStartMoon;
    report.toggles.push_back({static_cast<int>(i), from, to, dancer.dropCount});
  }
  report.dancingDropsSound = !report.toggles.empty();
  return report;
}

void BlackBoard::removeTutorialLines(int startMoon, int endMoon, std::vector<int>& removed) {
  for (size_t i = tutorialLineList_.size(); i-- > 0;) {
    const BlackTutorialLineState& tutorial = tutorialLineList_[i];
    const bool sameStart = tutorial.startMoon == startMoon;
    const bool reversed = tutorial.startMoon == endMoon && tutorial.endMoon == startMoon;
    if (sameStart || reversed) {
      removed.push_back(tutorial.id);
      tutorialLineList_.erase(tutorialLineList_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void BlackBoard::requestTransportCurrentLine(int startMoon, int endMoon, BlackLineReport& report) {
  // Resting drops leave and drops still flying in are sent on: either way the
  // whole count moves at once.
  BlackMoonState& start = moonList_[static_cast<size_t>(startMoon)];
  report.movedDrops = start.dropCount;
  moonList_[static_cast<size_t>(endMoon)].dropCount += start.dropCount;
  start.dropCount = 0;
  disableInteraction(startMoon);
  report.becameStartMoon = start.moonType == BlackMoonType::Start;
}

void BlackBoard::disableInteraction(int moon) {
  BlackMoonState& state = moonList_[static_cast<size_t>(moon)];
  if (state.disabledStatus) return;
  if (state.connectionIn) {
    state.moonType = BlackMoonType::Transit;
  } else {
    state.moonType = BlackMoonType::Start;
    startMoonList_.push_back(moon);
  }
  state.disabledStatus = true;
}

void BlackBoard::checkDancerKills(int startMoon, std::vector<int>& killed) {
  for (size_t i = 0; i < dancerList_.size(); ++i) {
    BlackDancerState& dancer = dancerList_[i];
    if (dancer.killed) continue;
    if (dancer.getCurrentMoon() == startMoon || dancer.getOtherMoon() == startMoon || dancer.dropCount == 0) {
      dancer.killed = true;
      killed.push_back(static_cast<int>(i));
    }
  }
}

void BlackBoard::openOcean(bool& openedNow) {
  openedNow = !oceanRaised_;
  oceanRaised_ = true;
  moonList_.back().connectionOut = false;
}

void BlackBoard::feedbackPuzzleStats(int& moonsWithDrops, int& startingStars) const {
  moonsWithDrops = 0;
  startingStars = 0;
  for (const BlackMoonState& moon : moonList_) {
    if (moon.isOcean) continue;
    if (moon.dropCount > 0) ++moonsWithDrops;
    if (moon.dropCount == 0 && !moon.connectionIn) ++startingStars;
  }
}

void BlackBoard::puzzleVictory(BlackLineReport& report) {
  won_ = true;
  report.victory = true;
  const BlackLineState& last = lineList_.back();
  for (const BlackMoonState& moon : moonList_) {
    if (moon.isOcean || moon.disabledStatus) continue;
    disableInteraction(moon.index);
    if (moon.moonType == BlackMoonType::Start) report.victoryStartMoons.push_back(moon.index);
  }
  removeTutorialLines(last.startStar, last.endStar, report.removedTutorialLines);
  report.perfected = currentPuzzleScore_ <= idealPuzzleScore_;
}

bool BlackBoard::puzzleCanBeSolvedPerfected(int* blockingLine) const {
  if (static_cast<int>(startMoonList_.size()) > idealPuzzleScore_) return false;
  int freeMoon = -1;
  int freeCount = 0;
  for (const BlackMoonState& moon : moonList_) {
    if (moon.isOcean || moon.connectionOut) continue;
    freeMoon = moon.index;
    ++freeCount;
  }
  if (freeCount != 1) return true;
  return !LineTouchesOtherLines(moonList_[static_cast<size_t>(freeMoon)].position, ocean().position, lineList_, nullptr,
                                blockingLine);
}

std::vector<int> BlackBoard::markAdditionalStartMoons() {
  std::vector<int> marked;
  int additional = currentPuzzleScore_ - idealPuzzleScore_;
  for (size_t i = startMoonList_.size(); i-- > 0 && additional > 0; --additional) {
    const int moon = startMoonList_[i];
    moonList_[static_cast<size_t>(moon)].moonType = BlackMoonType::Additional;
    marked.push_back(moon);
  }
  return marked;
}

}  // namespace qt
