/*
 * Turns a model level and board into the game's own types and reduces a comparison of two running
 * boards to one string, so a test can expect "" and see the differences when it fails. A test
 * builds both sides from one level, plays the same line on each and calls difference afterwards.
 * For single lines, judgeReachable asks whether a release can pick the target before it asks the
 * rules, and accepted and name turn the verdict into a yes or no and into words for the failure
 * message.
 */
#pragma once
// Both sides of the comparison in one place: the game's board built from the
// game's parser, and a description of where it differs from the model.
#include <optional>
#include <sstream>
#include <string>

#include "puzzles/black/rules/BlackBoard.h"
#include "puzzles/black/rules/BlackLevel.h"
#include "tests/oracle_black/BlackOracle.h"

namespace oracle_black {

inline qt::BlackLevel toGame(const Level& level) {
  qt::BlackLevel g;
  g.idealPuzzleScore = level.ideal;
  // Moons and dancers keep their order, so index i means the same moon on both sides; dancers,
  // lines and verdicts all refer to moons by index.
  for (const Moon& m : level.moons)
    g.moons.push_back({qt::Vector2(static_cast<float>(m.x), static_cast<float>(m.y)), m.drops});
  for (const Dancer& d : level.dancers) g.dancers.push_back({d.a, d.b, d.drops});
  return g;
}

inline qt::BlackBoardSettings toGame(const Board& b) {
  qt::BlackBoardSettings s;
  s.boxWidth = static_cast<float>(b.boxWidth);
  s.boxHeight = static_cast<float>(b.boxHeight);
  s.snapRadius = static_cast<float>(b.snapRadius);
  return s;
}

// Empty when the game's board holds what the model holds.
inline std::string difference(const qt::BlackBoard& g, const State& s) {
  std::ostringstream out;
  const auto& moons = g.moons();
  // Unequal counts return at once, because the loop below uses the game's index on the model's
  // vectors. Lines and dancers instead stop at the shorter side and still report what they share.
  if (moons.size() != s.moons.size()) {
    out << "moon count " << moons.size() << " vs " << s.moons.size();
    return out.str();
  }
  for (size_t i = 0; i < moons.size(); ++i) {
    const qt::BlackMoonState& m = moons[i];
    // toGame narrows coordinates to float, so 0.1 comes back about 1.5e-9 off; the tolerance
    // absorbs that.
    if (std::abs(m.position.x - s.moons[i].x) > 1e-4 || std::abs(m.position.y - s.moons[i].y) > 1e-4)
      out << "moon " << i << " position; ";
    if (std::abs(m.starScale - s.moons[i].radius) > 1e-4) out << "moon " << i << " radius; ";
    if (m.dropCount != s.count[i]) out << "moon " << i << " drops " << m.dropCount << " vs " << s.count[i] << "; ";
    if (m.connectionIn != s.in[i]) out << "moon " << i << " in; ";
    if (m.connectionOut != s.out[i]) out << "moon " << i << " out; ";
  }
  if (g.lines().size() != s.lines.size()) out << "lines " << g.lines().size() << " vs " << s.lines.size() << "; ";
  for (size_t i = 0; i < g.lines().size() && i < s.lines.size(); ++i) {
    const qt::BlackLineState& l = g.lines()[i];
    const Line& o = s.lines[i];
    if (l.startStar != o.from || l.endStar != o.to) out << "line " << i << " moons; ";
    if (std::abs(l.start.x - o.sx) > 1e-4 || std::abs(l.start.y - o.sy) > 1e-4 || std::abs(l.end.x - o.ex) > 1e-4 ||
        std::abs(l.end.y - o.ey) > 1e-4)
      out << "line " << i << " ends (" << l.start.x << "," << l.start.y << ")-(" << l.end.x << "," << l.end.y
          << ") vs (" << o.sx << "," << o.sy << ")-(" << o.ex << "," << o.ey << "); ";
  }
  if (g.dancers().size() != s.dancers.size()) out << "dancer count; ";
  for (size_t i = 0; i < g.dancers().size() && i < s.dancers.size(); ++i) {
    // The two flags have opposite senses, so equal values are the mismatch.
    if (g.dancers()[i].killed == s.dancers[i].alive) out << "dancer " << i << " alive; ";
    if (!g.dancers()[i].killed && g.dancers()[i].atStartMoon != s.dancers[i].atA) out << "dancer " << i << " side; ";
  }
  if (g.won() != s.won) out << "won " << g.won() << " vs " << s.won << "; ";
  const int score = s.won ? s.finalScore : s.linesDrawn;
  if (g.currentPuzzleScore() != score) out << "score " << g.currentPuzzleScore() << " vs " << score << "; ";
  return out.str();
}

inline const char* name(Verdict v) {
  switch (v) {
    case Verdict::Made:
      return "made";
    case Verdict::NotPressable:
      return "not pressable";
    case Verdict::SameMoon:
      return "same moon";
    case Verdict::NoRelease:
      return "no release picks it";
    case Verdict::Crosses:
      return "crosses";
    case Verdict::PassesMoon:
      return "passes moon";
    case Verdict::TargetClosed:
      return "target closed";
    case Verdict::TooFewDrops:
      return "too few drops";
    case Verdict::Won:
      return "won";
  }
  return "?";
}

// The model's verdict for a line that must also be pickable by a release.
inline Verdict judgeReachable(const State& s, int from, int to) {
  // The ocean can be a target but not a start: with ocean() at 3, from runs 0 to 2 and to runs 0
  // to 3.
  if (from < 0 || from >= s.ocean() || to < 0 || to > s.ocean()) return Verdict::NotPressable;
  if (from == to) return Verdict::SameMoon;
  if (!reachable(s, s.board, from, to)) return Verdict::NoRelease;
  return judge(s, from, to);
}

// The winning line has its own verdict, so testing for Made alone would count it as refused.
inline bool accepted(Verdict v) { return v == Verdict::Made || v == Verdict::Won; }

}  // namespace oracle_black
