#include "puzzles/black/rules/BlackBoard.h"

#include <algorithm>
#include <cmath>

#include "puzzles/black/rules/BlackGeometry.h"
#include "puzzles/rules/PuzzleScoring.h"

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
    board.tutorialLineList_.push_back(
        {static_cast<int>(i), authored.startStar, endIsMoon ? authored.endStar : moonCount});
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
  if (starList.empty()) return false;
  if (inOceanRegion(releasePos)) {
    endStar = static_cast<int>(starList.size()) - 1;
    return endStar != currentLine.startStar;
  }
  int nearest = -1;
  double nearestDistance = 0;
  for (const BlackMoonState& moon : starList) {
    const double distance = Vector2::distance(releasePos, moon.position);
    if (!blackgeometry::closerThan(distance, snapRadius)) continue;
    // Only a clearly nearer moon takes over, so the earlier moon keeps a tie.
    if (nearest < 0 || blackgeometry::clearlyNearer(distance, nearestDistance)) {
      nearestDistance = distance;
      nearest = moon.index;
    }
  }
  if (nearest < 0) return false;
  endStar = nearest;
  return nearest != currentLine.startStar;
}

bool BlackBoard::inOceanRegion(const Vector2& p) {
  return p.y < MOUNTAIN_SNAPRECT.x && p.x > -MOUNTAIN_SNAPRECT.y && p.x < MOUNTAIN_SNAPRECT.y;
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
    if (blackgeometry::segmentsCross(p1Start, p1End, s, e)) {
      if (currentLine != nullptr) currentLine->intersectingMoon = true;
      if (crossedLine != nullptr) *crossedLine = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

Vector2 BlackBoard::LineStartPoint(const BlackMoonState& startMoon, const Vector2& towards, float towardsRadius) {
  const Vector2 s = startMoon.position;
  const Vector2 b = towards + (s - towards).normalized() * (towardsRadius - LINE_RIMINSET);
  return s + (b - s).normalized() * (startMoon.starScale - LINE_RIMINSET);
}

bool BlackBoard::LineCanDrop(int ocean, const Vector2& releasePos, int& endMoon,
                             const std::vector<BlackMoonState>& moonList, const std::vector<BlackLineState>& lineList,
                             BlackLineState& currentLine, bool& snap, float snapRadius, int* crossedLine) {
  const bool touches = LineTouchesMoon(releasePos, endMoon, moonList, currentLine, snapRadius);
  if (moonList.empty()) return false;
  const BlackMoonState& start = moonList[static_cast<size_t>(currentLine.startStar)];
  const BlackMoonState& target = moonList[static_cast<size_t>(endMoon)];
  // The segment depends only on the two moons once the line snaps, so the
  // drag, the release and the solver test the same line.
  Vector2 p1End = releasePos;
  Vector2 p1Start = LineStartPoint(start, releasePos, 0.0f);
  if (touches) {
    p1End = target.position;
    p1Start = LineStartPoint(start, target.position, target.starScale);
  } else {
    snap = false;
  }
  currentLine.start = p1Start;
  currentLine.end = p1End;
  bool result = touches && !LineTouchesOtherLines(p1Start, p1End, lineList, &currentLine, crossedLine);

  if (LinePassesOtherMoon(p1Start, p1End, moonList, currentLine.startStar, ocean, endMoon)) {
    currentLine.intersectingMoon = true;
    result = false;
  }

  // A target must not have sent its drops on (the closed ocean counts as
  // such) and must hold at least as many drops as the start moon.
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
    const double distance = blackgeometry::distanceToSegment(moon.position, p1Start, p1End);
    if (blackgeometry::closerThan(distance, MOON_COLLISIONRADIUS)) return true;
  }
  return false;
}

const BlackMoonState& BlackBoard::ocean() const {
  static const BlackMoonState closed = [] {
    BlackMoonState state;
    state.isOcean = true;
    state.connectionOut = true;
    return state;
  }();
  return moonList_.empty() ? closed : moonList_.back();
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
  const BlackMoonState& end = moonList_[static_cast<size_t>(endMoon)];
  return LineStartPoint(moonList_[static_cast<size_t>(startMoon)], end.position, end.starScale);
}

bool BlackBoard::lineCanDrop(BlackLineState& currentLine, const Vector2& releasePos, int& endMoon, bool& snap,
                             int* crossedLine) const {
  return LineCanDrop(oceanIndex(), releasePos, endMoon, moonList_, lineList_, currentLine, snap, settings_.snapRadius,
                     crossedLine);
}

bool BlackBoard::dragStart(int moon) {
  if (won_ || moon < 0 || moon >= oceanIndex()) return false;
  dragMoon_ = moon;
  return true;
}

BlackLineReport BlackBoard::lineDragEnd(BlackLineState& currentLine, const Vector2& releasePos) {
  dragMoon_ = -1;
  BlackLineReport refused;
  refused.startMoon = currentLine.startStar;
  if (won_) return refused;
  bool snap = true;
  int endMoon = currentLine.startStar;
  if (!lineCanDrop(currentLine, releasePos, endMoon, snap)) return refused;
  // The release decides the end moon, for the tutorial lines and the hints too.
  currentLine.endStar = endMoon;
  return acceptLine(currentLine, endMoon);
}

namespace {

// A convex polygon of candidate release points, cut down by half-planes.
using Polygon = std::vector<Vector2>;

// Keeps the part where dot(normal, p) <= limit.
Polygon clip(const Polygon& polygon, const Vector2& normal, float limit) {
  Polygon out;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2& a = polygon[i];
    const Vector2& b = polygon[(i + 1) % n];
    const float da = Vector2::dot(normal, a) - limit;
    const float db = Vector2::dot(normal, b) - limit;
    if (da <= 0) out.push_back(a);
    if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
  }
  return out;
}

bool inside(const Polygon& polygon, const Vector2& p) {
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    const Vector2 edge = polygon[(i + 1) % n] - polygon[i];
    const Vector2 to = p - polygon[i];
    if (edge.x * to.y - edge.y * to.x < 0) return false;  // counter-clockwise: inside is on the left
  }
  return true;
}

// The point of the polygon nearest to p, then points ever further in towards
// its centre, so that a release on a shared border does not fall to the
// neighbour. One fixed step is not enough: beside a close neighbour the
// distances to the two moons part only slowly off their border.
std::vector<Vector2> nearestPoints(const Polygon& polygon, const Vector2& p) {
  // A part squeezed to a point or an edge is where the target wins a tie (it
  // is the earlier moon); the snapping takes a release there, so try it.
  if (polygon.size() < 3) return polygon;
  if (inside(polygon, p)) return {p};
  Vector2 best = polygon[0];
  float bestDistance = Vector2::distance(p, best);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vector2 a = polygon[i];
    const Vector2 ab = polygon[(i + 1) % polygon.size()] - a;
    const float len2 = ab.sqrMagnitude();
    const float t = len2 > 0 ? mathf::clamp01(Vector2::dot(p - a, ab) / len2) : 0.0f;
    const Vector2 c = a + ab * t;
    if (const float d = Vector2::distance(p, c); d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  Vector2 centre;
  for (const Vector2& v : polygon) centre = centre + v;
  centre = centre * (1.0f / static_cast<float>(polygon.size()));
  const Vector2 inward = (centre - best).normalized() * static_cast<float>(blackgeometry::TOLERANCE * 20);
  std::vector<Vector2> out{best, best + inward};
  for (float f : {1e-3f, 3e-3f, 1e-2f, 3e-2f, 0.1f, 0.3f}) out.push_back(best + (centre - best) * f);
  return out;
}

}  // namespace

std::optional<Vector2> BlackBoard::releasePointFor(int from, int to) const {
  const int moonCount = static_cast<int>(moonList_.size());
  if (from < 0 || from >= moonCount || to < 0 || to >= moonCount || to == from) return std::nullopt;
  BlackLineState probe = beginLine(from);
  const auto finds = [&](const Vector2& p) {
    int found = from;
    return LineTouchesMoon(p, found, moonList_, probe, settings_.snapRadius) && found == to;
  };
  const BlackMoonState& target = moonList_[static_cast<size_t>(to)];
  std::vector<Vector2> candidates{target.position};
  if (to == oceanIndex()) candidates.push_back({0.0f, MOUNTAIN_SNAPRECT.x - 1.0f});

  // Where moon `to` is the nearest: cut a square around it by the bisector of
  // every other moon, then look outside the ocean's region (above it, left or
  // right of it) for the point nearest to its centre.
  const float reach = settings_.snapRadius + 1.0f;
  const Vector2 c = target.position;
  Polygon cell{
      {c.x - reach, c.y - reach}, {c.x + reach, c.y - reach}, {c.x + reach, c.y + reach}, {c.x - reach, c.y + reach}};
  for (const BlackMoonState& other : moonList_) {
    if (other.index == to) continue;
    const Vector2 normal = (other.position - c) * 2.0f;
    if (normal.sqrMagnitude() == 0) continue;  // on the same spot: the list order decides below
    cell = clip(cell, normal, other.position.sqrMagnitude() - c.sqrMagnitude());
  }
  const float top = MOUNTAIN_SNAPRECT.x;
  const float half = MOUNTAIN_SNAPRECT.y;
  for (const Polygon& part : {clip(cell, {0, -1}, -top), clip(cell, {1, 0}, -half), clip(cell, {-1, 0}, -half)})
    for (const Vector2& p : nearestPoints(part, c)) candidates.push_back(p);
  // A corner of the cell that only touches the region's edge (a tie the
  // target wins as the earlier moon) can fall just inside it in float: put it
  // on the edge.
  // A corner or an edge of the cell that only touches the region's edge (a
  // tie the target wins as the earlier moon) can fall just inside it in
  // float: put its point nearest the target, and points from there along the
  // edge (the nearest may tie with a third moon), on the region's edge.
  for (size_t i = 0; i < cell.size(); ++i) {
    const Vector2 a = cell[i];
    const Vector2 b = cell[(i + 1) % cell.size()];
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    const Vector2 q = a + ab * (len2 > 0 ? mathf::clamp01(Vector2::dot(c - a, ab) / len2) : 0.0f);
    std::vector<Vector2> along{a, q};
    for (float f : {1e-3f, 1e-2f, 0.1f, 0.3f}) {
      along.push_back(q + (a - q) * f);
      along.push_back(q + (b - q) * f);
    }
    for (const Vector2& v : along) {
      const auto near = [](float x, float edge) { return std::fabs(x - edge) < 1e-3f; };
      if (near(v.y, top)) candidates.push_back({v.x, top});
      if (near(v.x, half)) candidates.push_back({half, v.y});
      if (near(v.x, -half)) candidates.push_back({-half, v.y});
    }
  }

  for (const Vector2& p : candidates)
    if (finds(p)) return p;
  return std::nullopt;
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
  const std::optional<Vector2> release = releasePointFor(from, to);
  if (!release) return false;
  line = beginLine(from);
  bool snap = true;
  int endMoon = from;
  if (!lineCanDrop(line, *release, endMoon, snap) || endMoon != to) return false;
  line.endStar = to;
  return true;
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
  report.perfected = puzzleScorePerfects(currentPuzzleScore_, idealPuzzleScore_);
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
